/*
 * Hands out DressDataNew's encryption settings, so both holders read one source.
 */
#include "home/dress_data.h"

#include "home/dress_data_new.h"

engine::ValueStoreSettings DressData::EncryptSettings() { return DressDataNew::EncryptSettings(); }

// Damaged streams: each one is refused with a reason, never a crash, within bounded memory.
#include <gtest/gtest.h>

#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_writer.h"
#include "tests/engine/store_nrbf/nrbf_stream_builder.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"

using namespace engine;
using nrbf_test::StreamBuilder;

#include "framework/multil_language.h"

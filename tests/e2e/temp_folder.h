#pragma once
// The end-to-end tests' temporary folder is the shared test helper.
#include "tests/support/temp_dir.h"

using TempFolder = test_support::TempDir;

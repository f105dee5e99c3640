#include "framework/base_panel.h"

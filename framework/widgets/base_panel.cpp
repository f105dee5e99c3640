#include "framework/widgets/base_panel.h"

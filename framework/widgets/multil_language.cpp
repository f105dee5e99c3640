#include "framework/widgets/multil_language.h"

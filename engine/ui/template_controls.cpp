// Template component types of the composite controls (toggles, sliders, scroll views, clips).
#include "engine/ui/template_library.h"

namespace engine {

void RegisterControlComponents(TemplateLibrary&) {}

} // namespace engine

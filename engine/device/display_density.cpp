/*
 * Reports the density SDL measures for display 0, falling back to the configured value, with
 * negatives raised to 0.
 */
#include "engine/device/display_density.h"

#include "engine/core/log.h"

#include <SDL.h>

namespace engine {

float DisplayDpi(DisplayKind kind, float headlessDpi) {
    if (headlessDpi < 0) headlessDpi = 0;
    if (kind == DisplayKind::Headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) return headlessDpi;
    float diagonal = 0;
    // Written as !(diagonal > 0) so that a NaN is turned down along with zero and negative values.
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) {
        Log::Once(LogLevel::Warning, "display-dpi", std::string("display density unknown, using the setting: ") +
                                                        SDL_GetError());
        return headlessDpi;
    }
    return diagonal;
}

} // namespace engine

#pragma once
// Screen density in dots per inch, for the tablet test. In a window it is SDL's answer for the first
// display; headless (or when SDL cannot tell) the configured value.
namespace engine {

enum class DisplayKind { Window, Headless };

// Never negative; 0 only when the configured value is 0.
float DisplayDpi(DisplayKind kind, float headlessDpi);

} // namespace engine

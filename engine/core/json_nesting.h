#pragma once
// A cheap pre-check before parsing JSON from outside: deep nesting costs the parser memory and the
// recursive walks over the result their stack, so such text is refused before it is parsed.
#include <string_view>

namespace engine {

// Whether JSON text nests arrays and objects deeper than the limit. Strings and comments (// and
// /* */, which the settings files allow) are skipped; brackets are counted, not matched.
bool JsonNestsDeeperThan(std::string_view text, int limit);

} // namespace engine

/*
 * Filters one non-recursive pass over a folder, then sorts the names because directory iteration
 * has no fixed order.
 */
#include "engine/store/player_files.h"

#include <algorithm>

namespace engine {

std::vector<std::string> ListPlayerFiles(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // A failed open or step sets ec and ends the loop; names gathered so far are still returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (IsTempFileName(name)) continue;
        // The size test comes first so the subtraction cannot wrap.
        if (!extension.empty() &&
            (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine

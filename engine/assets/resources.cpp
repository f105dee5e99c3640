/*
 * Turns relative names into paths under a root folder and reads whole files from there. Exists and
 * Read both go through Resolve, which lets a name pass only after IsPlainRelativePath has checked
 * it, so a new lookup should do the same. Failures come back as values: nullopt, false or a filled
 * error text.
 */
#include "engine/assets/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

ResourceRoot::ResourceRoot(std::filesystem::path root) : m_root(std::move(root)) {}

bool ResourceRoot::IsPlainRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') {
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty part: "ui/" has size 3, the part "ui" ends
    // at 2, start becomes 3 and the last part is empty, so the path is refused.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResourceRoot::Resolve(std::string_view relative) const {
    if (!IsPlainRelativePath(relative)) {
        return std::nullopt;
    }
    return m_root / std::filesystem::path(std::string(relative));
}

bool ResourceRoot::Exists(std::string_view relative) const {
    const auto path = Resolve(relative);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

ResourceResult ResourceRoot::Read(std::string_view relative) const {
    ResourceResult result;
    result.path = std::string(relative);
    const auto path = Resolve(relative);
    if (!path) {
        result.error = "not a plain relative resource path";
        return result;
    }
    // From here messages name the full path; a refused name is reported as it was given.
    result.path = path->string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        result.error = "no such resource";
        return result;
    }
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // A file that did not open fails here. An empty file sets the fail bit on content only, so it
    // still gives Ok with empty data.
    if (!file.good() && !file.eof()) {
        result.error = "cannot be read";
        return result;
    }
    result.data = std::move(content).str();
    return result;
}

} // namespace engine

#pragma once
// Read-only access to a folder of built-in resources (resources/) or packaged data by relative
// path. Paths are exact and case-sensitive ("ui/StartPanel.json"); a path that would leave the root
// (absolute, "..", "." or empty parts, backslashes) is refused, whatever it came from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The outcome of reading a resource: its bytes, or the path and the reason it could not be read.
struct ResourceResult {
    std::string path;
    std::string error; // empty when ok
    std::string data;  // the file's bytes (binary-safe)
    bool Ok() const { return error.empty(); }
    std::string Describe() const { return path + ": " + error; }
};

class ResourceRoot {
public:
    explicit ResourceRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return m_root; }

    // The file for a relative path, or nullopt when the path is not a plain relative one.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    ResourceResult Read(std::string_view relative) const;

    // True when relative is a plain path below a root: non-empty parts separated by '/', none of
    // them "." or "..", no backslash or NUL, not absolute.
    static bool IsPlainRelativePath(std::string_view relative);

private:
    std::filesystem::path m_root;
};

} // namespace engine

#pragma once
// A fresh folder under the system temp folder, removed with everything in it when the object dies.
#include <filesystem>
#include <string_view>

namespace test_support {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "dressup-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace test_support

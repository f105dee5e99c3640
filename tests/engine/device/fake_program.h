#pragma once
// Writes a small shell script standing in for an outside program (opener, file chooser) in tests.
#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path WriteFakeProgram(const std::filesystem::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

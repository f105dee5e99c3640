#pragma once
// Shared by the SDK tests: a fresh data folder per test and readers of the JSON-line records.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace sdk_test {

class DataDir {
public:
    DataDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("dressup_sdk_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~DataDir() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line parsed; a line that is not JSON fails the test and is left out.
inline std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& path) {
    std::vector<nlohmann::json> records;
    for (const auto& line : ReadLines(path)) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << "not JSON: " << line;
        if (!json.is_discarded()) records.push_back(std::move(json));
    }
    return records;
}

inline std::vector<nlohmann::json> RecordsOfKind(const std::filesystem::path& path, const std::string& kind) {
    std::vector<nlohmann::json> result;
    for (auto& record : ReadRecords(path))
        if (record["kind"] == kind) result.push_back(record);
    return result;
}

// Polls until the condition holds or two seconds have passed.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace sdk_test

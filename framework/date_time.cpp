/*
 * Turns calendar dates into text and back, and moves or orders them by whole days. Day arithmetic
 * and the check for impossible dates go through std::chrono's calendar types, while the clock
 * fields are plain integers that pass through unchanged.
 */
#include "framework/date_time.h"

#include <chrono>
#include <cstdio>

namespace WQ {

namespace {

std::chrono::year_month_day CalendarDate(int y, int m, int d) {
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                       std::chrono::day{static_cast<unsigned>(d)}};
}

} // namespace

std::string DateTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string copy(text);
    DateTime value;
    // %n stores the count of characters read once everything before it has matched, so -1 marks a
    // failed scan. Comparing it with the full length rejects trailing text and, since -1 differs
    // from 0, empty text.
    int used = -1;
    const int length = static_cast<int>(copy.size());
    std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%n", &value.year, &value.month, &value.day, &value.hour,
                &value.minute, &value.second, &used);
    if (used != length) {
        value = DateTime{};
        used = -1;
        std::sscanf(copy.c_str(), "%d-%d-%d%n", &value.year, &value.month, &value.day, &used);
        if (used != length) return std::nullopt;
    }
    // The range tests run before CalendarDate because chrono's month and day cannot hold arbitrary
    // integers. ok() then rejects dates such as 2023-02-30.
    if (value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31 ||
        !CalendarDate(value.year, value.month, value.day).ok() || value.hour < 0 || value.hour > 23 ||
        value.minute < 0 || value.minute > 59 || value.second < 0 || value.second > 60) {
        return std::nullopt;
    }
    return value;
}

DateTime DateTime::AddDays(int days) const {
    // Counting in days handles month ends: 2024-02-28 plus 2 gives 2024-03-01.
    const std::chrono::sys_days start{CalendarDate(year, month, day)};
    const std::chrono::year_month_day moved{start + std::chrono::days{days}};
    DateTime result = *this;
    result.year = static_cast<int>(moved.year());
    result.month = static_cast<int>(static_cast<unsigned>(moved.month()));
    result.day = static_cast<int>(static_cast<unsigned>(moved.day()));
    return result;
}

int DateTime::CompareDate(const DateTime& other) const {
    if (year != other.year) return year < other.year ? -1 : 1;
    if (month != other.month) return month < other.month ? -1 : 1;
    if (day != other.day) return day < other.day ? -1 : 1;
    return 0;
}

} // namespace WQ

#pragma once
// A local calendar date and time of day, as the game's day markers and logs use it.
#include <optional>
#include <string>
#include <string_view>

namespace WQ {

struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "yyyy-MM-dd HH:mm:ss", the form written to preferences.
    std::string ToString() const;
    // Reads the form of ToString (the time part may be missing). Nothing for any other text or an
    // impossible date.
    static std::optional<DateTime> Parse(std::string_view text);

    // The same time of day, days later (or earlier when negative), across month and year ends.
    DateTime AddDays(int days) const;
    // Whole-date comparison: <0, 0 or >0 as this date lies before, on or after the other's date.
    int CompareDate(const DateTime& other) const;

    bool operator==(const DateTime&) const = default;
};

} // namespace WQ

#pragma once
// A calendar date-time without a time zone: the clock hands out local and UTC values of it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // "YYYY-MM-DD HH:MM:SS", zero-padded.
    std::string Format() const;
    // "YYYY-MM-DD".
    std::string FormatDate() const;
    // Parses exactly "YYYY-MM-DD HH:MM:SS" (surrounding spaces allowed). Returns nullopt on any
    // other shape or an impossible date (month 13, 30 February, hour 24).
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 of the same zone (the fields read as if they were UTC).
    int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(int64_t seconds);
    // Whole days since 1970-01-01 (negative before); handy for "a new day began" checks.
    int64_t EpochDay() const;

    DateTime AddSeconds(int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // The date at 00:00:00.
    DateTime StartOfDay() const { return {year, month, day, 0, 0, 0}; }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

} // namespace engine

#pragma once
// Calendar helpers: the day-change test and its marker, kept as a local date-time text per key in
// the preferences ("ShopGoldFreeDay", "DailyTaskDay", ...).
#include <string_view>

namespace WQ {

class Helper {
public:
    // True when the key's stored date lies on an earlier calendar day than today. A key never
    // stored is a new day: yesterday is stored and true returned (it stays true until SetNewDay).
    // Whole dates are compared, so a stored date later than today (the clock was set back) is not a
    // new day. A stored text that is not a date counts as a new day.
    static bool IsNewDay(std::string_view key);
    // Marks today: stores the current local date and time under the key.
    static void SetNewDay(std::string_view key);
};

} // namespace WQ

#include "framework/helper.h"

#include "framework/date_time.h"
#include "framework/services.h"

namespace WQ {

bool Helper::IsNewDay(std::string_view key) {
    IPreferences& preferences = Services::Preferences();
    const DateTime now = Services::Dates().LocalNow();
    const std::string yesterday = now.AddDays(-1).ToString();
    if (!preferences.HasKey(key)) {
        preferences.SetString(key, yesterday);
        return true;
    }
    const std::optional<DateTime> stored = DateTime::Parse(preferences.GetString(key, yesterday));
    if (!stored) return true;
    return stored->CompareDate(now) < 0;
}

void Helper::SetNewDay(std::string_view key) {
    Services::Preferences().SetString(key, Services::Dates().LocalNow().ToString());
}

} // namespace WQ

/*
 * Tells by a stored date-time text whether a key's day has passed; apart from seeding a missing
 * key, the test changes nothing, so callers end the new day with SetNewDay.
 */
#include "framework/helper.h"

#include "engine/core/date_time.h"
#include "framework/services.h"

namespace WQ {

bool Helper::IsNewDay(std::string_view key) {
    IPreferences& preferences = Services::Preferences();
    const engine::DateTime now = Services::Dates().LocalNow();
    const std::string yesterday = now.AddDays(-1).Format();
    if (!preferences.HasKey(key)) {
        preferences.SetString(key, yesterday);
        return true;
    }
    const std::optional<engine::DateTime> stored = engine::DateTime::Parse(preferences.GetString(key, yesterday));
    if (!stored) return true;
    // Day numbers are compared, not elapsed hours: stored at 23:59 and asked at 00:01, the answer
    // is true after two minutes.
    return stored->EpochDay() < now.EpochDay();
}

void Helper::SetNewDay(std::string_view key) {
    Services::Preferences().SetString(key, Services::Dates().LocalNow().Format());
}

} // namespace WQ

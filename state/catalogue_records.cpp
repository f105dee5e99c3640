/*
 * Fills a capsule row from JSON: the flat columns first, then the nested "group" list. A missing
 * or null "group" leaves hasGroup false, while an empty array sets it true with no variants.
 */
#include "state/catalogue_records.h"

#include <nlohmann/json.hpp>

#include "state/feature_records.h"

void GachaTable::FromJson(const nlohmann::json& object) {
    TableRecord::FromJson(object);
    auto found = object.find("group");
    if (found == object.end() || found->is_null()) return;
    if (!found->is_array()) throw WQ::RecordFieldError("field \"group\" is not an array");
    hasGroup = true;
    for (const auto& entry : *found) {
        if (!entry.is_object()) throw WQ::RecordFieldError("field \"group\" holds an entry that is not an object");
        GachaGroup variant;
        ReadColumns(entry, variant);
        group.push_back(std::move(variant));
    }
}

/*
 * Fills table records from JSON objects through typed Read overloads. A derived record's FromJson
 * calls the base for ID and stringID, then reads its own fields. A missing or null field leaves
 * the member as it was, so its initial value serves as the default, while a value of the wrong
 * kind throws RecordFieldError.
 */
#include "framework/tables/json_base.h"

#include <cstdint>

namespace WQ {

namespace {

[[noreturn]] void WrongType(const char* name, const char* expected) {
    throw RecordFieldError(std::string("field \"") + name + "\" is not " + expected);
}

// Gives null for an absent field and for a JSON null alike, so the overloads need one test. The
// pointer leads into object and must not outlive it.
const nlohmann::json* Field(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

} // namespace

void JsonBase::FromJson(const nlohmann::json& object) {
    Read(object, "ID", ID);
    Read(object, "stringID", stringID);
}

void JsonBase::Read(const nlohmann::json& object, const char* name, int& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    if (field->is_number_integer()) {
        const auto number = field->get<long long>();
        // Fetched as 64 bits so that the range can be tested before narrowing: 3000000000 throws
        // here instead of turning into some other int.
        if (number < INT32_MIN || number > INT32_MAX) WrongType(name, "a 32-bit integer");
        value = static_cast<int>(number);
    } else if (field->is_number_float() && field->get<double>() == static_cast<int>(field->get<double>())) {
        // Whole-valued floats are accepted: 2.0 equals its cast and gives 2, while 2.5 is cut to
        // 2, differs and throws.
        value = static_cast<int>(field->get<double>());
    } else {
        WrongType(name, "an integer");
    }
}

void JsonBase::Read(const nlohmann::json& object, const char* name, float& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    // Integers pass as well, so 1 gives 1.0, but a quoted "1" throws.
    if (!field->is_number()) WrongType(name, "a number");
    value = field->get<float>();
}

void JsonBase::Read(const nlohmann::json& object, const char* name, bool& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    // Flags may also be written as integers: 0 is false and other integers are true. A float such
    // as 1.0 throws.
    if (field->is_boolean()) value = field->get<bool>();
    else if (field->is_number_integer()) value = field->get<long long>() != 0;
    else WrongType(name, "a boolean");
}

void JsonBase::Read(const nlohmann::json& object, const char* name, std::string& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    if (field->is_string()) value = field->get<std::string>();
    else if (field->is_number_integer()) value = std::to_string(field->get<long long>());
    else WrongType(name, "a text");
}

void JsonBase::Read(const nlohmann::json& object, const char* name, std::vector<int>& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    if (!field->is_array()) WrongType(name, "an array of integers");
    // Gathered aside and moved in at the end, so a bad item leaves the member's old list whole. An
    // empty array does replace that list, unlike a missing field.
    std::vector<int> result;
    for (const auto& item : *field) {
        // Stricter than the single int: 2.0 in a list throws.
        if (!item.is_number_integer()) WrongType(name, "an array of integers");
        result.push_back(item.get<int>());
    }
    value = std::move(result);
}

void JsonBase::Read(const nlohmann::json& object, const char* name, std::vector<std::string>& value) {
    const nlohmann::json* field = Field(object, name);
    if (!field) return;
    if (!field->is_array()) WrongType(name, "an array of texts");
    std::vector<std::string> result;
    for (const auto& item : *field) {
        // Integers are not turned into texts here, unlike in the single text: ["a", 1] throws.
        if (!item.is_string()) WrongType(name, "an array of texts");
        result.push_back(item.get<std::string>());
    }
    value = std::move(result);
}

void LanguageInfoJsonObject::FromJson(const nlohmann::json& object) {
    // Without the base call ID and stringID would keep their initial values, and no error would
    // tell.
    JsonBase::FromJson(object);
    Read(object, "jsonName", jsonName);
}

void LanguageJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "text", text);
}

void GlobalJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "param1", param1);
}

void AdvertisementJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    // Names are matched exactly, case included; a misspelt one counts as missing and silently
    // leaves the default.
    Read(object, "Video_number", Video_number);
    Read(object, "Probability", Probability);
    Read(object, "Link", Link);
}

void GroupItem::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "suitId", suitId);
}

} // namespace WQ

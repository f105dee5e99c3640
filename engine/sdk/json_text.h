#pragma once
// Minimal JSON writing for the SDK records: one record is one line, so every string is escaped
// (control characters included) and never breaks the line. Text that is not valid UTF-8 is
// written with U+FFFD in place of the bad bytes, so a line always parses.
#include <string>
#include <string_view>

#include "engine/sdk/sdk_types.h"

namespace engine::sdk {

void AppendJsonString(std::string& out, std::string_view text);
// Doubles are written in their shortest exact form; NaN and infinities, which JSON lacks, as null.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, std::int64_t value);
void AppendJsonValue(std::string& out, const PropertyValue& value);
// An object of the properties; a name given twice is written once, with its last value.
void AppendJsonObject(std::string& out, const Properties& properties);

} // namespace engine::sdk

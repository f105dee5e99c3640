/*
 * Holds the non-template parts of argument conversion: the string case and the mismatch message.
 */
#include "framework/panels/panel_args.h"

namespace WQ {

// any_cast matches only the exact stored type, so a string_view or a char* fits neither test and
// gives nullopt.
std::optional<std::string> PanelArg<std::string>::From(const std::any& element) {
    if (const auto* text = std::any_cast<std::string>(&element)) return *text;
    if (const auto* text = std::any_cast<const char*>(&element)) return std::string(*text ? *text : "");
    return std::nullopt;
}

namespace panel_detail {

std::string WrongArgument(std::size_t position, const std::type_info& given, const std::string& expected) {
    return "argument [" + std::to_string(position) + "] is " + TypeNameOf(given) + ", expected " + expected;
}

} // namespace panel_detail

} // namespace WQ

/*
 * Turns type_info into readable text, falling back to the mangled name when demangling fails.
 */
#include "framework/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace WQ {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc; name already holds a copy, and free accepts null.
    std::free(demangled);
    return name;
}

std::string TypeNameOf(const std::type_info& type) {
    if (type == typeid(bool)) return "bool";
    if (type == typeid(int)) return "int";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    // Matched by type because the demangled form would be the long basic_string template name.
    if (type == typeid(std::string)) return "string";
    return DemangledName(type);
}

} // namespace WQ

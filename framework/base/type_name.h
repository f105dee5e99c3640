#pragma once
// Type names for messages about wiring mistakes (event keys, panel arguments).
#include <string>
#include <typeinfo>

namespace WQ {

// The demangled C++ name of the type ("std::vector<int, std::allocator<int> >").
std::string DemangledName(const std::type_info& type);
// A short name for the common value types ("bool", "int", "float", "double", "string"), else the
// demangled name.
std::string TypeNameOf(const std::type_info& type);

} // namespace WQ

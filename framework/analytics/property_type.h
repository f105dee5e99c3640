#pragma once

namespace WQ {

// How a user property is sent: set only if it has no value yet, set, or add the number to it.
enum class PropertyType {
    Once = 0,
    Replace = 1,
    Add = 2,
};

} // namespace WQ

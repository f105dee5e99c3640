#pragma once
// The base of every save record: the save id is the number in the file name.
#include <string>
#include <string_view>

namespace WQ {

class LocalData {
public:
    virtual ~LocalData() = default;
    int SaveID = 0;

    // The full name of the module that save files name for the record classes.
    static const std::string& ModuleName();

    bool operator==(const LocalData&) const = default;
};

} // namespace WQ

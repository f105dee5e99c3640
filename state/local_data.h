#pragma once
// The base of every save record: the save id is the number in the file name.
#include <string>
#include <string_view>
#include <tuple>

#include "engine/store/nrbf_fields.h"

namespace WQ {

class LocalData {
public:
    virtual ~LocalData() = default;
    int SaveID = 0;

    // The full name of the module that save files name for the record classes.
    static const std::string& ModuleName();

    bool operator==(const LocalData&) const = default;

    // The members every record inherits.
    static constexpr auto BaseFields() { return std::make_tuple(engine::NrbfField{"SaveID", &LocalData::SaveID}); }

protected:
    // A record's field table: its own fields, then the inherited ones, as the module's formatter
    // orders the members of a derived class.
    template <class... Own>
    static constexpr auto WithBaseFields(Own... own) {
        return std::tuple_cat(std::make_tuple(own...), BaseFields());
    }
};

} // namespace WQ

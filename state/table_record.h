#pragma once
// Catalogue rows that state their columns once: a row class lists them in Fields() (name and
// member, in the table's order), and reading a table line, and the JSON view of a row, come from
// that list. A column's kind follows from the member's type: the JsonBase kinds (int, float, bool,
// text, lists of ints and texts), 16-bit integers (range checked) and enums (read as integers).
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/tables/json_base.h"

namespace WQ {

// One column: its name in the table and the member it fills.
template <class Owner, class T>
struct TableField {
    const char* name;
    T Owner::*member;
};
template <class Owner, class T>
TableField(const char*, T Owner::*) -> TableField<Owner, T>;

template <class Row>
class TableRecord : public JsonBase {
public:
    // The key columns, then every column of Fields().
    void FromJson(const nlohmann::json& object) override {
        JsonBase::FromJson(object);
        ReadColumns(object, static_cast<Row&>(*this));
    }

    // ID and the columns, in table order.
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json out = {{"ID", ID}};
        const Row& row = static_cast<const Row&>(*this);
        std::apply([&](const auto&... field) { ((out[field.name] = row.*field.member), ...); }, Row::Fields());
        return out;
    }

protected:
    using JsonBase::Read;

    // Reads every column of R's Fields() that the object has into the value.
    template <class R>
    static void ReadColumns(const nlohmann::json& object, R& value) {
        std::apply([&](const auto&... field) { (Column(object, field.name, value.*field.member), ...); }, R::Fields());
    }

private:
    template <class T>
    static void Column(const nlohmann::json& object, const char* name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int number = static_cast<int>(value);
            Read(object, name, number);
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            int number = value;
            Read(object, name, number);
            if (number < INT16_MIN || number > INT16_MAX) {
                throw RecordFieldError(std::string("field \"") + name + "\" is not a 16-bit integer");
            }
            value = static_cast<std::int16_t>(number);
        } else {
            Read(object, name, value);
        }
    }
};

} // namespace WQ

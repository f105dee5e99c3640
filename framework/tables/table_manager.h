#pragma once
// Config tables: built-in text resources "Table/<name>", one JSON object per line. The text is split
// at line feeds; the first and the last piece are skipped (a heading line and a closing line, or the
// empty piece after a final line feed), every piece between is one record. A carriage return, a
// trailing comma after the object (tables written as a JSON array) and blank lines are tolerated.
//
// Errors (a missing resource, a line that is not a JSON object, a field of the wrong type, a
// duplicate key) throw TableError naming the table, the line and the reason; the records read
// before the error stay in the target.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/json_base.h"
#include "framework/base/single_ton.h"

namespace WQ {

class TableError : public std::runtime_error {
public:
    TableError(std::string path, int line, std::string reason);
    const std::string& Path() const { return m_path; }
    int Line() const { return m_line; } // 1-based line of the text; 0 for the whole table
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    int m_line;
    std::string m_reason;
};

class TableManager : public SingleTon<TableManager> {
public:
    // Records keyed by their `ID`, added to the caller's map.
    template <class T>
    static void LoadTable(std::string_view path, std::map<int, T>& target) {
        ReadRecords(path, [&](const nlohmann::json& object, int line) {
            T record = MakeRecord<T>(path, object, line);
            const int key = record.ID;
            if (!target.emplace(key, std::move(record)).second) {
                throw TableError(std::string(path), line, "duplicate key ID " + std::to_string(key));
            }
        });
    }

    // Records keyed by their `stringID`.
    template <class T, class Compare>
    static void LoadTable(std::string_view path, std::map<std::string, T, Compare>& target) {
        ReadRecords(path, [&](const nlohmann::json& object, int line) {
            T record = MakeRecord<T>(path, object, line);
            std::string key = record.stringID;
            if (!target.emplace(key, std::move(record)).second) {
                throw TableError(std::string(path), line, "duplicate key stringID \"" + key + "\"");
            }
        });
    }

    // Records appended in file order.
    template <class T>
    static void LoadTable(std::string_view path, std::vector<T>& target) {
        ReadRecords(path,
                    [&](const nlohmann::json& object, int line) { target.push_back(MakeRecord<T>(path, object, line)); });
    }

    // Parses a table's text (the resource's content) record by record; `path` names it in errors.
    static void ParseRecords(std::string_view path, std::string_view text,
                             const std::function<void(const nlohmann::json& object, int line)>& onRecord);

private:
    friend class WQ::SingleTon<TableManager>;
    TableManager() = default;

    static void ReadRecords(std::string_view path,
                            const std::function<void(const nlohmann::json& object, int line)>& onRecord);

    template <class T>
    static T MakeRecord(std::string_view path, const nlohmann::json& object, int line) {
        T record;
        try {
            record.FromJson(object);
        } catch (const RecordFieldError& error) {
            throw TableError(std::string(path), line, error.what());
        }
        return record;
    }
};

} // namespace WQ

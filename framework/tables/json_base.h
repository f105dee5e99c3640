#pragma once
// Config-table records. Every record derives from JsonBase and reads its fields from one JSON object
// (field names in exact case). A field the object lacks keeps its default; a field of the wrong type
// is an error naming the field.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace WQ {

// A field of a record with the wrong type (the table loader adds the table and line).
class RecordFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonBase {
public:
    virtual ~JsonBase() = default;

    int ID = 0;           // key of tables read into an int-keyed map
    std::string stringID; // key of tables read into a text-keyed map

    // Reads the record from one table line's object. Overrides call the base first.
    virtual void FromJson(const nlohmann::json& object);

protected:
    // Each reads `name` into `value` when the object has it; throws RecordFieldError on a wrong type.
    static void Read(const nlohmann::json& object, const char* name, int& value);
    static void Read(const nlohmann::json& object, const char* name, float& value);
    static void Read(const nlohmann::json& object, const char* name, bool& value);
    static void Read(const nlohmann::json& object, const char* name, std::string& value);
    static void Read(const nlohmann::json& object, const char* name, std::vector<int>& value);
    static void Read(const nlohmann::json& object, const char* name, std::vector<std::string>& value);
};

// A row of the language list "Table/default_language": ID = language number + 1.
class LanguageInfoJsonObject : public JsonBase {
public:
    std::string jsonName; // name of the language's text table under "Table/"
    void FromJson(const nlohmann::json& object) override;
};

// A row of a language's text table: ID = text id.
class LanguageJsonObject : public JsonBase {
public:
    std::string text;
    void FromJson(const nlohmann::json& object) override;
};

// A named global parameter of "Table/global": stringID = the name, param1 = the value; lists inside
// the value are separated by '#'.
class GlobalJsonObject : public JsonBase {
public:
    std::string param1;
    void FromJson(const nlohmann::json& object) override;
};

// A house-ad clip of "Table/Advertisement".
class AdvertisementJsonObject : public JsonBase {
public:
    std::string Video_number; // the clip's resource name under "Res/Video/"
    int Probability = 0;      // the clip's weight in the random pick
    std::string Link;         // the address opened when the video is tapped
    void FromJson(const nlohmann::json& object) override;
};

// A record type that no table loads; kept for the data format's completeness.
class GroupItem : public JsonBase {
public:
    std::vector<int> suitId;
    void FromJson(const nlohmann::json& object) override;
};

} // namespace WQ

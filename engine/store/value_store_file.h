#pragma once
// The value store's file format ("values.json" in the data folder):
//
//   {
//     "format": "dressup-values", "version": 1,
//     "kdf": { "name": "pbkdf2-sha256", "iterations": 200000, "salt": "<base64, 16 bytes>" },
//     "entries": {
//       "abkey": { "plain": 1 },
//       "PoseDataDictKey": { "aes256gcm": "<base64 of IV, ciphertext, tag>" }
//     }
//   }
//
// An entry holds its value as JSON ("plain") or the AES-256-GCM sealed JSON text of the value
// ("aes256gcm"), with the entry's key as authenticated data. The key is derived from the password
// and the file's salt. Object members keep their order, so dictionaries read back in the order in
// which they were saved.
//
// The reader checks the file's structure only; an entry it cannot classify is kept as it is and
// reported when it is loaded.
#include "engine/core/json_nesting.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using ValueJson = nlohmann::ordered_json;

struct ValueStoreDocument {
    static constexpr int DefaultIterations = 200000;
    std::string salt; // raw bytes; empty until the first encrypted entry needs one
    int iterations = DefaultIterations;
    ValueJson entries = ValueJson::object();
};

struct ValueStoreParse {
    bool ok = false;
    std::string error;
    ValueStoreDocument document;
};

// Largest file and deepest nesting the reader accepts (deeper JSON could exhaust the stack).
constexpr std::size_t ValueStoreMaxFileSize = 64u << 20;
constexpr int ValueStoreMaxDepth = 256;

ValueStoreParse ParseValueStoreFile(std::string_view bytes);
std::string SerializeValueStoreFile(const ValueStoreDocument& document);

// The form of one entry object.
enum class ValueEntryForm { Plain, Encrypted, Unknown };
ValueEntryForm ClassifyValueEntry(const ValueJson& entry);

} // namespace engine

/*
 * Converts the raw bytes of a value store file into a ValueStoreDocument and back. Parsing goes
 * from general to specific: size and nesting limits, JSON syntax, format and version, the optional
 * key derivation block, then the entries. The first check that fails ends it with a reason.
 * Entries pass through unexamined, and ClassifyValueEntry judges one at a time by its shape.
 */
#include "engine/store/value_store_file.h"

#include "engine/store/value_crypto.h"

namespace engine {
namespace {

constexpr std::string_view FormatName = "dressup-values";
constexpr int FormatVersion = 1;
constexpr int MaxIterations = 10'000'000;

// Builds a fresh result, so a failure after the salt was read returns a default document, not a
// half-filled one.
ValueStoreParse Fail(std::string reason) {
    ValueStoreParse parse;
    parse.error = std::move(reason);
    return parse;
}

} // namespace

ValueEntryForm ClassifyValueEntry(const ValueJson& entry) {
    // Exactly one member is required, so an entry with both "plain" and "aes256gcm" is Unknown.
    if (!entry.is_object() || entry.size() != 1) return ValueEntryForm::Unknown;
    if (entry.contains("plain")) return ValueEntryForm::Plain;
    if (auto it = entry.find("aes256gcm"); it != entry.end() && it->is_string()) return ValueEntryForm::Encrypted;
    return ValueEntryForm::Unknown;
}

ValueStoreParse ParseValueStoreFile(std::string_view bytes) {
    if (bytes.size() > ValueStoreMaxFileSize) return Fail("file too large");
    if (JsonNestsDeeperThan(bytes, ValueStoreMaxDepth)) return Fail("values nested too deep");
    // The last argument turns exceptions off; bad syntax gives a discarded value instead.
    ValueJson root = ValueJson::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) return Fail("not valid JSON (damaged or cut short)");
    if (!root.is_object()) return Fail("not a JSON object");

    auto format = root.find("format");
    // The type test must come before get_ref, which throws on a value of another type.
    if (format == root.end() || !format->is_string() || format->get_ref<const std::string&>() != FormatName)
        return Fail("not a value store file");
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != FormatVersion)
        return Fail("unsupported version");

    ValueStoreParse parse;
    auto kdf = root.find("kdf");
    // A file without "kdf" is accepted and keeps the empty salt and the default iteration count.
    if (kdf != root.end()) {
        if (!kdf->is_object()) return Fail("\"kdf\" is not an object");
        auto name = kdf->find("name");
        auto iterations = kdf->find("iterations");
        auto salt = kdf->find("salt");
        if (name == kdf->end() || !name->is_string() || name->get_ref<const std::string&>() != "pbkdf2-sha256")
            return Fail("unknown key derivation");
        // Compared as 64 bits before the cast to int below: 4294967297 narrowed first would become
        // 1 and pass.
        if (iterations == kdf->end() || !iterations->is_number_integer() || iterations->get<std::int64_t>() < 1 ||
            iterations->get<std::int64_t>() > MaxIterations)
            return Fail("bad key derivation iterations");
        if (salt == kdf->end() || !salt->is_string()) return Fail("no salt");
        auto saltBytes = value_crypto::Base64Decode(salt->get_ref<const std::string&>());
        if (!saltBytes || saltBytes->size() < value_crypto::SaltSize) return Fail("bad salt");
        parse.document.iterations = static_cast<int>(iterations->get<std::int64_t>());
        parse.document.salt = std::move(*saltBytes);
    }

    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) return Fail("no \"entries\" object");
    parse.document.entries = std::move(*entries);
    parse.ok = true;
    return parse;
}

std::string SerializeValueStoreFile(const ValueStoreDocument& document) {
    ValueJson root = ValueJson::object();
    root["format"] = FormatName;
    root["version"] = FormatVersion;
    // Without a salt the iteration count is not written either, so it reads back as
    // DefaultIterations.
    if (!document.salt.empty())
        root["kdf"] = {{"name", "pbkdf2-sha256"},
                       {"iterations", document.iterations},
                       {"salt", value_crypto::Base64Encode(document.salt)}};
    root["entries"] = document.entries;
    // Invalid UTF-8 in texts is replaced rather than thrown on; values come from our own code.
    return root.dump(1, ' ', false, ValueJson::error_handler_t::replace);
}

} // namespace engine

// Fuzzes the value store's file reader with arbitrary bytes: it must reject or accept without
// crashing, whatever it accepts must write back to a file it accepts again, and opening the
// entries it holds must fail cleanly.
#include "engine/store/value_crypto.h"
#include "engine/store/value_store_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    static const value_crypto::Key s_key = *value_crypto::DeriveKey("fuzz", std::string(16, 's'), 1);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ValueStoreParse parse = ParseValueStoreFile(bytes);
    if (!parse.ok) return 0;

    for (const auto& [key, entry] : parse.document.entries.items()) {
        if (ClassifyValueEntry(entry) != ValueEntryForm::Encrypted) continue;
        auto sealed = value_crypto::Base64Decode(entry.at("aes256gcm").get_ref<const std::string&>());
        if (sealed) (void)value_crypto::Open(s_key, *sealed, key);
    }

    ValueStoreParse again = ParseValueStoreFile(SerializeValueStoreFile(parse.document));
    if (!again.ok) std::abort();
    return 0;
}

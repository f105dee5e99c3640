/*
 * Checks the value store's JSON text format, base64 and encryption in memory, without files. Each
 * writing call is paired with its reading call, and fixed bad inputs pin down what the readers
 * must refuse. Refusal comes back as a result to test, with a reason in the case of the JSON
 * reader.
 */
#include "engine/store/value_crypto.h"
#include "engine/store/value_store_file.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ValueStoreFile, ReaderRejectsMalformedFilesWithAReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Where a later check is meant, the rest of the text is valid, so the reason can come from
    // that check alone. The salt "AAAA" is proper base64 but gives only three bytes. The last text
    // is well-formed JSON whose 100000 levels could exhaust the stack of a recursive parser.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"format\": \"dressup-values\", \"version\": 1, \"entries\": {\"a\": {\"plain\"", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"{\"format\": \"other\", \"version\": 1, \"entries\": {}}", "not a value store file"},
        {"{\"format\": \"dressup-values\", \"version\": 2, \"entries\": {}}", "unsupported version"},
        {"{\"format\": \"dressup-values\", \"version\": 1}", "no \"entries\""},
        {"{\"format\": \"dressup-values\", \"version\": 1, \"entries\": {}, \"kdf\": {\"name\": \"pbkdf2-sha256\", "
         "\"iterations\": 0, \"salt\": \"AAAAAAAAAAAAAAAAAAAAAA==\"}}",
         "iterations"},
        {"{\"format\": \"dressup-values\", \"version\": 1, \"entries\": {}, \"kdf\": {\"name\": \"pbkdf2-sha256\", "
         "\"iterations\": 5, \"salt\": \"AAAA\"}}",
         "bad salt"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested too deep"},
    };
    for (const auto& c : cases) {
        ValueStoreParse parse = ParseValueStoreFile(c.text);
        EXPECT_FALSE(parse.ok) << c.text.substr(0, 80);
        EXPECT_NE(parse.error.find(c.reason), std::string::npos) << parse.error;
    }
}

TEST(ValueStoreFile, WriterOutputReadsBack) {
    ValueStoreDocument document;
    document.salt = std::string(16, '\x07');
    document.iterations = 1234;
    document.entries["z"] = {{"plain", {{"b", 1}, {"a", 2}}}};
    // The reader takes this as it stands: sealed text is carried along, not opened, at this level.
    document.entries["a"] = {{"aes256gcm", "AAAA"}};
    ValueStoreParse parse = ParseValueStoreFile(SerializeValueStoreFile(document));
    ASSERT_TRUE(parse.ok) << parse.error;
    EXPECT_EQ(parse.document.salt, document.salt);
    EXPECT_EQ(parse.document.iterations, 1234);
    EXPECT_EQ(parse.document.entries, document.entries);
    // "z" was added before "a", so finding it first shows that entries keep insertion order
    // instead of being sorted.
    EXPECT_EQ(parse.document.entries.begin().key(), "z");
}

TEST(ValueCrypto, Base64IsStrictAndRoundTrips) {
    using value_crypto::Base64Decode;
    using value_crypto::Base64Encode;
    // Lengths 0 to 3 cover no output, two padding signs, one and none; the last text adds a zero
    // byte and high bytes.
    for (std::string bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                              std::string("\0\xff\x10\x80", 4)})
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
    // "Zh==" would decode to the same byte as "Zg==" if the unused low bits were ignored, so one
    // value would have two spellings.
    for (const char* bad : {"Zm9", "Zm9v YmFy", "Zg=a", "Zh==", "====", "Z===", "Zm9v\n"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(ValueCrypto, SealedTextOpensOnlyWithTheSameKeyAndContext) {
    auto key = value_crypto::DeriveKey("pw", std::string(16, 's'), 10);
    auto other = value_crypto::DeriveKey("pw2", std::string(16, 's'), 10);
    ASSERT_TRUE(key && other);
    auto sealed = value_crypto::Seal(*key, "{\"a\":1}", "entry");
    ASSERT_TRUE(sealed);
    EXPECT_NE(*value_crypto::Seal(*key, "{\"a\":1}", "entry"), *sealed) << "a fresh IV each time";
    EXPECT_EQ(value_crypto::Open(*key, *sealed, "entry"), "{\"a\":1}");
    EXPECT_FALSE(value_crypto::Open(*other, *sealed, "entry"));
    // The context is bound into the seal, so text moved to another entry does not open there.
    EXPECT_FALSE(value_crypto::Open(*key, *sealed, "another entry"));
    EXPECT_FALSE(value_crypto::Open(*key, sealed->substr(0, 20), "entry"));
    std::string flipped = *sealed;
    // One changed bit is enough to fail authentication.
    flipped.back() ^= 1;
    EXPECT_FALSE(value_crypto::Open(*key, flipped, "entry"));
}

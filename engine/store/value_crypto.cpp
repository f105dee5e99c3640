/*
 * Holds the byte-level steps of a sealed store entry as free functions that share no state. Going
 * in, DeriveKey makes a Key from password and salt, Seal turns text into one blob of IV,
 * ciphertext and tag, and Base64Encode makes that blob fit for JSON. Coming out, Base64Decode and
 * Open undo this, and need the same key and context. Functions that return an optional give
 * nullopt on failure and hand out no partial result.
 */
#include "engine/store/value_crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace engine::value_crypto {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// OpenSSL takes lengths as int, so callers check here before they cast. The limit is 1073741823
// bytes, half the int range, which keeps the casts from turning negative.
bool FitsInt(std::size_t size) { return size <= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2); }

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for '=' as well, so Base64Decode rejects padding that stands where it may not.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise
        // sign-extend and overwrite its neighbours' bits. "Man" gives v = 0x4D616E, split into 19,
        // 22, 5 and 46, which is "TWFu".
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=": "M" becomes "TQ=="
    // and "Ma" becomes "TWE=".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt; // data after padding
            values[j] = DecodeChar(c);
            if (values[j] < 0) return std::nullopt;
        }
        // "TQ==" gives v = 0x4D0000 and passes, while "TR==" gives 0x4D1000 and fails, so each
        // byte string has exactly one accepted text.
        const unsigned v = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        // Canonical form only: the bits that padding drops must be zero.
        if ((padding == 1 && (v & 0xff) != 0) || (padding == 2 && (v & 0xffff) != 0)) return std::nullopt;
        out[length++] = static_cast<char>((v >> 16) & 0xff);
        if (padding < 2) out[length++] = static_cast<char>((v >> 8) & 0xff);
        if (padding < 1) out[length++] = static_cast<char>(v & 0xff);
    }
    out.resize(length);
    return out;
}

std::optional<std::string> RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        return std::nullopt;
    return bytes;
}

std::optional<Key> DeriveKey(std::string_view password, std::string_view salt, int iterations) {
    if (iterations < 1 || !FitsInt(password.size()) || !FitsInt(salt.size())) return std::nullopt;
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
        return std::nullopt;
    return key;
}

std::optional<std::string> Seal(const Key& key, std::string_view plaintext, std::string_view context) {
    if (!FitsInt(plaintext.size()) || !FitsInt(context.size())) return std::nullopt;
    // GCM breaks down when an IV repeats under one key, so each call draws a new one, even for an
    // unchanged plaintext.
    auto iv = RandomBytes(IvSize);
    CipherContext cipher(EVP_CIPHER_CTX_new());
    if (!iv || !cipher) return std::nullopt;
    // Five bytes of plaintext make 12 + 5 + 16 = 33 bytes. The IV already stands at the front, so
    // the init call reads it from data.
    std::string out = *iv;
    out.resize(IvSize + plaintext.size() + TagSize);
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    int length = 0;
    if (EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), data) != 1) return std::nullopt;
    // A null output buffer marks the input as authenticated data, which GCM must get before the
    // plaintext.
    if (!context.empty() &&
        EVP_EncryptUpdate(cipher.get(), nullptr, &length, Bytes(context), static_cast<int>(context.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptUpdate(cipher.get(), data + IvSize, &length, Bytes(plaintext), static_cast<int>(plaintext.size())) !=
        1)
        return std::nullopt;
    int finalLength = 0;
    // Must come before the tag is read, because this call completes it; GCM adds no bytes here.
    if (EVP_EncryptFinal_ex(cipher.get(), data + IvSize + length, &finalLength) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, TagSize, data + IvSize + plaintext.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> Open(const Key& key, std::string_view sealed, std::string_view context) {
    // The shortest blob is 28 bytes, an empty plaintext; anything less would make the subtraction
    // below wrap around.
    if (sealed.size() < IvSize + TagSize || !FitsInt(sealed.size()) || !FitsInt(context.size())) return std::nullopt;
    const std::size_t textSize = sealed.size() - IvSize - TagSize;
    CipherContext cipher(EVP_CIPHER_CTX_new());
    if (!cipher) return std::nullopt;
    std::string out(textSize, '\0');
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    int length = 0;
    if (EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), Bytes(sealed)) != 1)
        return std::nullopt;
    if (!context.empty() &&
        EVP_DecryptUpdate(cipher.get(), nullptr, &length, Bytes(context), static_cast<int>(context.size())) != 1)
        return std::nullopt;
    // The output is unverified until the final call succeeds, so nothing of it may be returned
    // earlier.
    if (EVP_DecryptUpdate(cipher.get(), data, &length, Bytes(sealed) + IvSize, static_cast<int>(textSize)) != 1)
        return std::nullopt;
    std::string tag(sealed.substr(IvSize + textSize));
    if (EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1) return std::nullopt;
    int finalLength = 0;
    // Here the tag is checked against key, context and ciphertext; a mismatch drops the plaintext.
    if (EVP_DecryptFinal_ex(cipher.get(), data + length, &finalLength) != 1) return std::nullopt;
    return out;
}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

} // namespace engine::value_crypto

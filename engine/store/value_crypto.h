#pragma once
// Cryptography of the value store: base64, random bytes, PBKDF2-HMAC-SHA256 key derivation and
// AES-256-GCM sealing of one entry. Built on OpenSSL's libcrypto.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::value_crypto {

using Key = std::array<std::uint8_t, 32>;

constexpr std::size_t SaltSize = 16;
constexpr std::size_t IvSize = 12;
constexpr std::size_t TagSize = 16;

std::string Base64Encode(std::string_view bytes);
// Strict standard base64 (with padding, no whitespace); nullopt for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

// Cryptographically random bytes; nullopt only when the system's generator fails.
std::optional<std::string> RandomBytes(std::size_t count);

// PBKDF2-HMAC-SHA256 of the password with the salt. Deliberately slow: derive once and keep it.
std::optional<Key> DeriveKey(std::string_view password, std::string_view salt, int iterations);

// Seals the plaintext with a fresh random IV; `context` is authenticated but not stored (the entry's
// key, so an entry cannot be moved under another key). Returns IV + ciphertext + tag.
std::optional<std::string> Seal(const Key& key, std::string_view plaintext, std::string_view context);
// Opens what Seal made; nullopt when the key, the context or any byte is wrong.
std::optional<std::string> Open(const Key& key, std::string_view sealed, std::string_view context);

// SHA-256 of the bytes (32 raw bytes), to index caches without keeping a password.
std::string Sha256(std::string_view bytes);

} // namespace engine::value_crypto

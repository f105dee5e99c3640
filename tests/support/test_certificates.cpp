/*
 * Builds a two-level P-256 certificate chain with OpenSSL and writes it as PEM files. The
 * authority has to come first, because its subject becomes the server certificate's issuer name
 * and its key signs it. Keys, certificates and open files are held by unique_ptr, so they are
 * released when a failed check throws halfway.
 */
#include "tests/support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

struct KeyFree { void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); } };
struct CertFree { void operator()(X509* p) const { X509_free(p); } };
struct BioFree { void operator()(BIO* p) const { BIO_free(p); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

// OpenSSL reports success in different ways (a non-null pointer, 1, or a positive length), so
// callers reduce the result to a bool first.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what + " failed");
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The value uses OpenSSL's configuration syntax, such as "critical,CA:TRUE". X509_add_ext stores a
// copy (-1 appends it), so the extension made here still has to be freed.
void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Check(ext != nullptr, "extension");
    Check(X509_add_ext(cert, ext, -1) == 1, "add extension");
    X509_EXTENSION_free(ext);
}

// issuer == nullptr makes a self-signed authority.
CertPtr MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    CertPtr cert(X509_new());
    Check(cert != nullptr, "X509_new");
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // With the top bit clear, the serial fits eight bytes in DER without an extra zero byte to
    // mark it as positive.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour back lets a peer whose clock runs a little late accept the certificate; it
    // expires 30 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 30);
    Check(X509_set_pubkey(cert.get(), key) == 1, "set public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("dressup tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject must be filled in before it is
    // copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "set issuer");

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, signer, cert.get(), nullptr, nullptr, 0);
    // "hash" digests the certificate's public key, so the key must be set earlier. The authority's
    // identifier made here is what the server certificate's "keyid:always" later copies through
    // the signer in ctx.
    AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    if (authority) {
        AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
        // A client checks the address or host name it connected to against these entries, so both
        // ways of reaching the local server match.
        AddExtension(cert.get(), &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // The signature covers all the fields and extensions above, so signing comes last. X509_sign
    // returns the signature's length, hence the test for more than 0.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

// The certificate goes first and the one that signed it follows in the same file, the order a TLS
// server's chain file needs.
void WriteCert(const std::filesystem::path& path, X509* cert, X509* chained = nullptr) {
    BioPtr bio(BIO_new_file(path.c_str(), "w"));
    Check(bio != nullptr, "open certificate file");
    Check(PEM_write_bio_X509(bio.get(), cert) == 1, "write certificate");
    if (chained) Check(PEM_write_bio_X509(bio.get(), chained) == 1, "write chain");
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    BioPtr bio(BIO_new_file(path.c_str(), "w"));
    Check(bio != nullptr, "open key file");
    // The null cipher leaves the key unencrypted, so a server can load it without a passphrase.
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "write key");
}

} // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& dir, std::string_view prefix) {
    std::filesystem::create_directories(dir);
    const std::string p(prefix);
    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCert(caKey.get(), (p + " authority").c_str(), nullptr, nullptr, true);
    KeyPtr serverKey = MakeKey();
    CertPtr server = MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false);

    TestCertificates out{dir / (p + "-ca.pem"), dir / (p + "-server.pem"), dir / (p + "-server.key")};
    WriteCert(out.caFile, ca.get());
    WriteCert(out.certFile, server.get(), ca.get());
    WriteKey(out.keyFile, serverKey.get());
    return out;
}

} // namespace test_support

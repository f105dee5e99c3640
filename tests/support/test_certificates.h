#pragma once
// Certificates made at test time: a private certificate authority and a server certificate for
// 127.0.0.1 and localhost signed by it, written as PEM files into a folder.
#include <filesystem>
#include <string_view>

namespace test_support {

struct TestCertificates {
    std::filesystem::path caFile;   // the authority's certificate: what a client trusts
    std::filesystem::path certFile; // the server's certificate chain
    std::filesystem::path keyFile;  // the server's private key
};

// Makes a new authority and server certificate in dir (file names start with prefix).
// Each call makes a different authority, so a client trusting one refuses a server of another.
// Throws std::runtime_error when OpenSSL fails.
TestCertificates MakeTestCertificates(const std::filesystem::path& dir, std::string_view prefix = "test");

} // namespace test_support

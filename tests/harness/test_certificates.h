#pragma once
// Certificates made fresh for a test run, in a temporary folder: a test authority, a server
// certificate for 127.0.0.1 signed by it, and a self-signed one for the same address.

#include <filesystem>

namespace wm::test {

struct TestCertificates {
    std::filesystem::path folder;
    std::filesystem::path authority; // PEM of the test authority: what a client may trust
    std::filesystem::path signedCert, signedKey;
    std::filesystem::path selfSignedCert, selfSignedKey;

    // Made once per test program.
    static const TestCertificates& Get();
};

} // namespace wm::test

/*
 * Creates keys and certificates with OpenSSL and writes them as PEM files into a new temporary
 * folder. make() builds the authority first because its key signs the server certificate, then the
 * server's own and a self-signed one. Get() runs make() on its first call and keeps the paths, and
 * a second static deletes the folder when the program ends.
 */
#include "harness/test_certificates.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>

namespace wm::test {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("no key");
    return key;
}

void addExtension(X509* cert, X509V3_CTX& ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `subject`; self-signed when no issuer is given.
Cert newCert(EVP_PKEY* subject, const char* commonName, bool authority, X509* issuer,
             EVP_PKEY* issuerKey) {
    // Counts up across calls, so the authority, server and self-signed certificates get 1, 2 and
    // 3.
    static long serial = 1;
    Cert cert(X509_new(), X509_free);
    X509* x = cert.get();
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7 * 86400);
    X509_set_pubkey(x, subject);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the subject's own name is used, and below its own key signs, which makes
    // the certificate self-signed.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // The identifier is a hash of the public key, so the key has to be set before this.
    addExtension(x, ctx, NID_subject_key_identifier, "hash");
    if (authority) {
        addExtension(x, ctx, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x, ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(x, ctx, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x, ctx, NID_key_usage, "critical,digitalSignature");
        addExtension(x, ctx, NID_ext_key_usage, "serverAuth");
        // A client that connects by address looks for it here as an IP entry, not in the common
        // name.
        addExtension(x, ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // The signature covers every field and extension, so nothing may change after this.
    if (!X509_sign(x, issuerKey ? issuerKey : subject, EVP_sha256()))
        throw std::runtime_error("cannot sign");
    return cert;
}

void writeCert(const std::filesystem::path& file, X509* cert) {
    FILE* f = std::fopen(file.c_str(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

void writeKey(const std::filesystem::path& file, EVP_PKEY* key) {
    FILE* f = std::fopen(file.c_str(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

TestCertificates make() {
    TestCertificates c;
    std::string pattern = (std::filesystem::temp_directory_path() / "wm-certs-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so the folder name is final only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    c.folder = pattern;
    c.authority = c.folder / "authority.pem";
    c.signedCert = c.folder / "server.pem";
    c.signedKey = c.folder / "server.key";
    c.selfSignedCert = c.folder / "self-signed.pem";
    c.selfSignedKey = c.folder / "self-signed.key";

    Key caKey = newKey();
    Cert ca = newCert(caKey.get(), "Meadow Test Authority", true, nullptr, nullptr);
    Key serverKey = newKey();
    Cert server = newCert(serverKey.get(), "127.0.0.1", false, ca.get(), caKey.get());
    Key selfKey = newKey();
    Cert self = newCert(selfKey.get(), "127.0.0.1", false, nullptr, nullptr);

    writeCert(c.authority, ca.get());
    writeCert(c.signedCert, server.get());
    writeKey(c.signedKey, serverKey.get());
    writeCert(c.selfSignedCert, self.get());
    writeKey(c.selfSignedKey, selfKey.get());
    return c;
}

} // namespace

const TestCertificates& TestCertificates::Get() {
    static const TestCertificates certificates = make();
    // Statics are destroyed in reverse order, so this runs while `certificates` still holds the
    // folder path.
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(certificates.folder, ignored);
        }
    } cleanup;
    return certificates;
}

} // namespace wm::test

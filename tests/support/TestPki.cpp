/*
 * Builds a small certificate hierarchy with OpenSSL and writes it out as PEM files for TLS tests.
 * The constructor makes the trusted authority first, because both server certificates are signed
 * with its key, then an unrelated self-signed authority. Everything is created in memory before
 * the first file is written. A failed check throws, and the owning pointers then free the OpenSSL
 * objects made so far.
 */
#include "tests/support/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace test {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
    Key k(EVP_EC_gen("P-256"));
    Check(k != nullptr, "key generation");
    return k;
}

// Builds the extension from its text form, as in an OpenSSL configuration file; a leading
// "critical," in the value marks it critical. For a self-signed certificate the issuer is the
// certificate itself.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Signed by `issuer`/`issuerKey`, or self-signed when they are null.
Cert MakeCert(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
              bool authority, const std::string& altNames, long serial) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago until a day from now, so a slightly slow clock does not reject a
    // fresh certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24);
    // The certificate takes its own reference to the key; the caller keeps ownership of `key`.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // The subject must be filled in by now, since a self-signed certificate copies its own subject
    // as issuer.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // A server certificate may not sign others. Its accepted hosts come from `altNames`, which
        // must not be empty here; authorities ignore that argument.
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    }
    // Signing comes last because the signature covers all the fields above. X509_sign returns the
    // signature's size, or 0 on failure.
    Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    Check(f != nullptr, "open");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

// With no cipher and no passphrase given, the key is stored unencrypted and loads without a
// prompt.
void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    Check(f != nullptr, "open");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

}  // namespace

// `dir` must already exist, since the files are opened without creating folders. The authorities'
// private keys are not written and are gone when the constructor returns.
TestPki::TestPki(const std::filesystem::path& dir) {
    auto at = [&](const char* name) { return (dir / name).string(); };
    ca = at("ca.pem");
    server = at("server.pem");
    serverKey = at("server.key");
    misnamed = at("misnamed.pem");
    misnamedKey = at("misnamed.key");
    otherCa = at("other-ca.pem");

    Key caKey = NewKey();
    Cert caCert = MakeCert("Test Authority", caKey.get(), nullptr, nullptr, true, "", 1);
    Key serverK = NewKey();
    Cert serverCert = MakeCert("127.0.0.1", serverK.get(), caCert.get(), caKey.get(), false,
                               "IP:127.0.0.1,DNS:localhost", 2);
    Key misnamedK = NewKey();
    Cert misnamedCert = MakeCert("elsewhere.invalid", misnamedK.get(), caCert.get(), caKey.get(),
                                 false, "DNS:elsewhere.invalid", 3);
    Key otherKey = NewKey();
    Cert otherCert = MakeCert("Other Authority", otherKey.get(), nullptr, nullptr, true, "", 4);

    WriteCert(ca, caCert.get());
    WriteCert(server, serverCert.get());
    WriteKey(serverKey, serverK.get());
    WriteCert(misnamed, misnamedCert.get());
    WriteKey(misnamedKey, misnamedK.get());
    WriteCert(otherCa, otherCert.get());
}

}  // namespace test

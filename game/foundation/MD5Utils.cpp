/*
 * Hashes the input in one pass through OpenSSL's EVP interface and writes the digest as text; the
 * context is freed on every way out, a throw included.
 */
#include "game/foundation/MD5Utils.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::string MD5Utils::GetMD5Hash(std::string_view input) {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The checks stop at the first failure, so a null context is never used.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5Utils.GetMD5Hash: the digest is not available.");
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3A becomes "3a".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

/*
 * Encrypts a whole buffer in one go through OpenSSL's EVP calls, with the key's length choosing
 * the AES variant.
 */
#include "base/aes.h"

#include <openssl/evp.h>

#include <memory>

namespace base {
namespace {

constexpr std::size_t kBlockSize = 16;

const EVP_CIPHER* CipherFor(std::size_t keySize) {
    if (keySize == 16) return EVP_aes_128_ecb();
    if (keySize == 24) return EVP_aes_192_ecb();
    if (keySize == 32) return EVP_aes_256_ecb();
    throw Error("an AES key has 16, 24 or 32 bytes, not {}", keySize);
}

const unsigned char* Unsigned(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

std::string EncryptAesEcb(std::string_view bytes, std::string_view key) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string encrypted(bytes.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(encrypted.data());
    int body = 0;
    int padded = 0;
    if (!context ||
        !EVP_EncryptInit_ex(context.get(), CipherFor(key.size()), nullptr, Unsigned(key),
                            nullptr) ||
        !EVP_EncryptUpdate(context.get(), out, &body, Unsigned(bytes),
                           static_cast<int>(bytes.size())) ||
        !EVP_EncryptFinal_ex(context.get(), out + body, &padded)) {
        throw Error("AES encryption failed");
    }
    // Cuts the spare room down to what the two calls wrote.
    encrypted.resize(body + padded);
    return encrypted;
}

}  // namespace base

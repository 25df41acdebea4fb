/*
 * Computes digests and checksums and converts bytes to and from text. Hashing goes through OpenSSL
 * and returns raw bytes, which ToHex can make printable.
 */
#include "base/digest.h"

#include <openssl/evp.h>
#include <zlib.h>

namespace base {
namespace {

constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Digest(std::string_view bytes, const EVP_MD* algorithm) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, algorithm, nullptr)) {
        throw Error("the digest {} is not available", EVP_MD_get0_name(algorithm));
    }
    return {digest, digest + size};
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Digest(bytes, EVP_md5());
}

std::string Sha256(std::string_view bytes) {
    return Digest(bytes, EVP_sha256());
}

std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous) {
    // zlib restarts the checksum when given a null buffer, which an empty view may hold, so the
    // running value is returned untouched.
    if (bytes.empty()) return previous;
    return crc32_z(previous, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text;
}

std::string EncodeBase64(std::string_view bytes) {
    // Every started group of three bytes takes four characters: 4 bytes need 8. OpenSSL also
    // writes a closing zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

// OpenSSL's decoder accepts padding in the middle and does not say how many bytes it made.
std::string DecodeBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::size_t digit = kBase64Digits.find(c);
        // A digit after '=' is refused, so padding can stand only at the end.
        if (digit == std::string_view::npos || padding > 0) throw Error("the text is not Base64");
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        // The first digit of four yields no byte; the next three shift out 4, 2 and 0 spare bits.
        // For "TW", 19 and 22 make 1238, and 1238 >> 4 is 77, 'M'.
        if (++digits % 4 != 1) bytes += static_cast<char>(bits >> (4 - digits % 4) % 4 * 2);
    }
    // Padding is required: "TQ==" passes, while "TQ" and "T===" throw.
    if (padding > 2 || (digits + padding) % 4 != 0) throw Error("the Base64 text is cut short");
    return bytes;
}

}  // namespace base

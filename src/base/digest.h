#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

// Here and throughout, binary data travels as std::string and std::string_view.

namespace base {

/// The digests themselves: 16 and 32 bytes. ToHex prints them.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// `previous` continues the checksum of earlier bytes.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

std::string EncodeBase64(std::string_view bytes);

/// White space is skipped. Throws Error for anything else that is not padded Base64.
std::string DecodeBase64(std::string_view text);

}  // namespace base

#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace base {

/// AES in ECB mode with PKCS#7 padding, for formats that prescribe it: equal blocks show through,
/// so it keeps no secrets. Throws Error unless the key has 16, 24 or 32 bytes.
std::string EncryptAesEcb(std::string_view bytes, std::string_view key);

}  // namespace base

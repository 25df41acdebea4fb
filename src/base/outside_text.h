#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/namespaces.h"

// Checks of text that comes from outside: from the host, the server or other users.

namespace base {

/// The offset of the first byte that begins no well-formed character (an overlong form, half of a
/// surrogate pair, a cut sequence or a stray byte), or npos if there is none.
std::size_t FindInvalidUtf8(std::string_view text);

/// `text` with each such byte read as U+FFFD; the same text if it is well formed.
std::string MendUtf8(std::string_view text);

/// How many characters as a reader sees them `text` has (TextElements); it stops counting at
/// `atMost` + 1, so a long text costs no more than its first characters.
std::size_t CountTextElements(std::string_view text, std::size_t atMost = SIZE_MAX);

}  // namespace base

#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace base {

std::string Gzip(std::string_view bytes);

/// Throws Error if the data is not gzip, is cut short, or inflates to more than `limit` bytes.
std::string Gunzip(std::string_view compressed, std::size_t limit = 64 << 20);

}  // namespace base

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace test {

/// The field of `tag` that holds `bytes`, as a table's file writes it: the tag, the length as a
/// varint, then the bytes. For tests and benchmarks that write tables by hand.
inline std::string Delimited(char tag, std::string_view bytes) {
    std::string field(1, tag);
    std::size_t length = bytes.size();
    do {
        field += static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
    } while ((length >>= 7) != 0);
    return field.append(bytes);
}

}  // namespace test

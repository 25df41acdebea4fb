#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

/// A decoded picture for the host's pages: RGBA, not premultiplied, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// A PNG or a JPEG; none for anything else, or for one that cannot be read whole.
    static std::optional<Image> Decode(std::string_view bytes);
};

}  // namespace host

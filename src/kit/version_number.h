#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "base/namespaces.h"

namespace diorama {

/// A version such as 1.10.0, ordered by its numbers from the left.
struct VersionNumber {
    int Main = 0;
    int Code = 0;
    int Resource = 0;

    /// Parts after the third are ignored. Throws Error unless the first three are integers.
    static VersionNumber FromString(std::string_view text);

    /// False for an empty text, which sets no minimum.
    bool LessThan(std::string_view version) const {
        return !version.empty() && *this < FromString(version);
    }

    std::string ToString() const;

    auto operator<=>(const VersionNumber&) const = default;
};

}  // namespace diorama

/*
 * Parses a dotted version into its three numbers, or throws with the whole text in the message,
 * and prints it back.
 */
#include "kit/version_number.h"

#include "base/error.h"
#include "base/numbers.h"

namespace diorama {

VersionNumber VersionNumber::FromString(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '.');
    const auto part = [&](std::size_t index) {
        // A missing part counts as a bad number, so "1.10" throws.
        const auto number = index < parts.size() ? ParseNumber<int>(parts[index]) : std::nullopt;
        if (!number) throw Error("\"{}\" is not a version of three numbers", text);
        return *number;
    };
    return {part(0), part(1), part(2)};
}

std::string VersionNumber::ToString() const {
    return fmt::format("{0}.{1}.{2}", Main, Code, Resource);
}

}  // namespace diorama

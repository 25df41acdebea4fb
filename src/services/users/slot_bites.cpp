#include "services/users/slot_bites.h"

#include "base/numbers.h"

namespace diorama {

SlotBites SlotBites::FromString(std::string_view text) {
    constexpr std::size_t kHeadLength = 16;
    const auto parse = [](std::string_view half) { return ParseNumber<std::uint64_t>(half, 16); };

    // The tables spell the empty set "nosense", which is simply a head that does not parse.
    const auto tail = text.size() > kHeadLength ? parse(text.substr(kHeadLength)) : 0;
    return tail ? SlotBites{parse(text.substr(0, kHeadLength)).value_or(0), *tail} : Zero;
}

}  // namespace diorama

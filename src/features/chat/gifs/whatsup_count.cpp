/*
 * Converts between a count and its stored text: Format(5) gives "x5" and Read("x5") gives 5.
 */
#include "features/chat/gifs/whatsup_count.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"

namespace diorama {

std::optional<int> WhatsUpCount::Read(std::string_view text) {
    std::vector<std::string> pieces = Split(text, kPrefix[0]);
    // A text without an "x", even "7", reads as 1.
    if (pieces.size() == 1) pieces.emplace_back("1");
    const auto count = ParseNumber<int>(pieces[1]);
    if (!count) Log::Error("The WhatsUp counter \"{}\" is no count", text);
    return count;
}

std::string WhatsUpCount::Format(int count) {
    return fmt::format("{}{}", kPrefix, count);
}

}  // namespace diorama

#include "kit/json_utility.h"

namespace diorama {
namespace {

/// Takes one character off `text`, or a whole quoted string if one starts there.
std::string_view PopToken(std::string_view& text) {
    std::size_t length = 1;
    if (text.front() == '"') {
        while (length < text.size() && text[length] != '"') length += text[length] == '\\' ? 2 : 1;
        ++length;
    }
    const std::string_view token = text.substr(0, length);
    text.remove_prefix(token.size());
    return token;
}

}  // namespace

std::string JsonUtility::JsonStringFormat(std::string_view sourceJson) {
    std::string result;
    int indent = 0;
    const auto newLine = [&] {
        result += '\n';
        result.append(std::clamp(indent, 0, kMaxJsonDepth), '\t');
    };

    while (!sourceJson.empty()) {
        const std::string_view token = PopToken(sourceJson);
        if (token == "{" || token == "[") {
            result += token;
            ++indent;
            newLine();
            continue;
        }
        const bool closes = token == "}" || token == "]";
        if (closes) {
            --indent;
            newLine();
        }
        result += token;
        const bool comma = sourceJson.starts_with(',');
        if (comma) result += PopToken(sourceJson);
        if (closes || comma) newLine();
    }
    return result;
}

}  // namespace diorama

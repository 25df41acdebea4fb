/*
 * Turns a record into JSON and walks its fields; both text builders append to one string from
 * inside that walk.
 */
#include "kit/attribute_utility.h"

namespace diorama {

void AttributeUtility::GetKeyValueAction(RecordView record,
                                         const Action<const std::string&, const Json&>& action) {
    // Keeps null fields, which GetKeyValue prints as "null". The named local keeps the JSON alive
    // while the loop refers to it.
    const Json fields = record.Write(JsonMode::WithNulls);
    for (const auto& field : fields.items()) action(field.key(), field.value());
}

std::optional<std::string> AttributeUtility::GetKeyValue(RecordView record, std::string_view split,
                                                         std::string_view assign) {
    std::string text;
    GetKeyValueAction(record, [&](const std::string& key, const Json& value) {
        // The separator leads each field: with ";" and "=", a=1 and a null b give ";a=1;b=null".
        text +=
            fmt::format("{}{}{}{}", split, key, assign, value.is_null() ? "null" : TextOf(value));
    });
    return text.empty() ? std::nullopt : std::optional(text);
}

std::optional<std::string> AttributeUtility::GetKeyValueWithAttribute(
    RecordView record, std::span<const SummaryAttribute> marks, std::string_view split) {
    std::string text;
    GetKeyValueAction(record, [&](const std::string& key, const Json& value) {
        // Output follows the record's field order, not that of the marks.
        const auto mark = std::ranges::find(marks, key, &SummaryAttribute::key);
        if (mark != marks.end()) text += fmt::format("\n{}{}{}", mark->des, split, TextOf(value));
    });
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace diorama

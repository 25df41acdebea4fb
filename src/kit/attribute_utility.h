#pragma once

#include <span>

#include "base/delegate.h"
#include "base/record.h"

namespace diorama {

/// Marks a record's field for a summary, under a display name.
struct SummaryAttribute {
    std::string_view key;
    std::string_view des;
};

/// Lists a record's fields by name and value, for diagnostics. A list of no fields is none.
class AttributeUtility {
public:
    static void GetKeyValueAction(RecordView record,
                                  const Action<const std::string&, const Json&>& action);

    /// For each field: `split`, its key, `assign` and its value, which may be "null".
    static std::optional<std::string> GetKeyValue(RecordView record, std::string_view split,
                                                  std::string_view assign);

    /// For each marked field: a line feed, its display name, `split` and its value unless null.
    static std::optional<std::string> GetKeyValueWithAttribute(
        RecordView record, std::span<const SummaryAttribute> marks, std::string_view split);
};

}  // namespace diorama

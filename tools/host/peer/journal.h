#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "host/peer/json.h"

namespace host {

/// All that happened between the library and the host, one JSON object a record, in order.
/// docs/scenarios.md lists the kinds of record.
class Journal {
public:
    struct Entry {
        Json record;
        bool claimed = false;  ///< An expectation has used it up.
    };

    /// Told of each new record.
    std::function<void(const Json& record)> onRecord;

    /// The number that is stamped on new records.
    std::int64_t frame = 0;

    void Add(const Json& fields);

    const std::deque<Entry>& Entries() const { return entries_; }

    /// The records that match `pattern`, claimed or not.
    std::vector<Json> Find(const Json& pattern) const;

    /// Claims the first unclaimed record at or after `position` that matches, and moves `position`
    /// past it, or else to the end. Null if there is none.
    const Json* Claim(const Json& pattern, std::size_t& position);

    /// Claims the errors that nothing has claimed, and returns their texts.
    std::vector<std::string> TakeErrors();

private:
    std::deque<Entry> entries_;
};

}  // namespace host

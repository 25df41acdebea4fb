#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "host/peer/json.h"

namespace host {

/// All that happened between the library and the host, one JSON object a record, in order.
/// docs/scenarios.md lists the kinds of record.
///
/// A position is the number of records that came before it, counted from the first ever, so it
/// stays good when older records are forgotten. A player that runs for long forgets what no
/// expectation can reach any more: the journal lives in the library's process, and a record it
/// kept for ever would be counted as the library's heap.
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

    /// The position after the last record.
    std::size_t End() const { return forgotten_ + entries_.size(); }

    /// Lets go of the records before `position`. The text of each error among them that nothing
    /// has claimed is kept for `TakeErrors`.
    void Forget(std::size_t position);

    /// The records that match `pattern`, claimed or not, of those not forgotten.
    std::vector<Json> Find(const Json& pattern) const;

    /// Claims the first unclaimed record at or after `position` that matches, and moves `position`
    /// past it, or else to the end. Null if there is none.
    const Json* Claim(const Json& pattern, std::size_t& position);

    /// Claims the errors that nothing has claimed, forgotten or not, and returns their texts.
    std::vector<std::string> TakeErrors();

private:
    std::deque<Entry> entries_;
    std::size_t forgotten_ = 0;            ///< The position of the first record kept.
    std::vector<std::string> pastErrors_;  ///< Unclaimed, of the records forgotten.
};

}  // namespace host

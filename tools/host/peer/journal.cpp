/*
 * Keeps records in a queue whose first element has the position `forgotten_`, so a position turns
 * into an index by subtracting that. Expectations claim records through a position that they hold
 * themselves. Errors that are forgotten unclaimed move to `pastErrors_` as text, where TakeErrors
 * still finds them.
 */
#include "host/peer/journal.h"

#include <algorithm>
#include <utility>

namespace host {

void Journal::Add(const Json& fields) {
    Json& record = entries_.emplace_back().record;
    record["frame"] = frame;
    record.update(fields);
    if (onRecord) onRecord(record);
}

std::vector<Json> Journal::Find(const Json& pattern) const {
    std::vector<Json> found;
    for (const Entry& entry : entries_) {
        if (Matches(entry.record, pattern)) found.push_back(entry.record);
    }
    return found;
}

void Journal::Forget(std::size_t position) {
    const Json anyError = {{"error", "*"}};
    // With records 3 to 6 kept, Forget(5) drops 3 and 4; End() stays 7. A position past the end
    // just empties the queue.
    for (; forgotten_ < position && !entries_.empty(); ++forgotten_) {
        const Entry& entry = entries_.front();
        if (!entry.claimed && Matches(entry.record, anyError)) {
            pastErrors_.push_back(Text(entry.record, "error"));
        }
        entries_.pop_front();
    }
}

const Json* Journal::Claim(const Json& pattern, std::size_t& position) {
    // A position among forgotten records is moved up to the first one kept, or the index below
    // would wrap around.
    position = std::max(position, forgotten_);
    while (position < End()) {
        Entry& entry = entries_[position++ - forgotten_];
        if (entry.claimed || !Matches(entry.record, pattern)) continue;
        entry.claimed = true;
        return &entry.record;
    }
    return nullptr;
}

std::vector<std::string> Journal::TakeErrors() {
    const Json anyError = {{"error", "*"}};
    // Forgotten errors are older than those still kept, so they come first.
    std::vector<std::string> errors = std::exchange(pastErrors_, {});
    std::size_t position = forgotten_;
    while (const Json* record = Claim(anyError, position)) errors.push_back(Text(*record, "error"));
    return errors;
}

}  // namespace host

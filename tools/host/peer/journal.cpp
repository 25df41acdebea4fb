#include "host/peer/journal.h"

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

const Json* Journal::Claim(const Json& pattern, std::size_t& position) {
    while (position < entries_.size()) {
        Entry& entry = entries_[position++];
        if (entry.claimed || !Matches(entry.record, pattern)) continue;
        entry.claimed = true;
        return &entry.record;
    }
    return nullptr;
}

std::vector<std::string> Journal::TakeErrors() {
    const Json anyError = {{"error", "*"}};
    std::vector<std::string> errors;
    std::size_t position = 0;
    while (const Json* record = Claim(anyError, position)) errors.push_back(Text(*record, "error"));
    return errors;
}

}  // namespace host

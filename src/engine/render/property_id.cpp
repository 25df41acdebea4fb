/*
 * Turns names into small numbers through one table shared by the whole process. A name's number is
 * its place in the table's entries, so equal texts get equal ids, and Name is a plain index.
 */
#include "engine/render/property_id.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
    struct Entry {
        std::string name;
        PropertyId scaleOffset;
    };

    // Recursive because ScaleOffset makes a new PropertyId, which locks again, while it holds the
    // lock.
    std::recursive_mutex mutex;
    // A deque does not move its entries when it grows at the end, so the views in `indexes` and
    // the references that Name returns stay valid. Entry 0 is the empty name.
    std::deque<Entry> entries{Entry()};
    std::unordered_map<std::string_view, int> indexes{{"", 0}};
    std::uint64_t lookUps = 0;
};

// Ids are kept in constants, so the table only grows, and outlives any run of the library.
NameTable& Names() {
    static auto& table = *new NameTable;
    return table;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Names();
    const std::scoped_lock lock(table.mutex);
    ++table.lookUps;
    if (const auto known = table.indexes.find(name); known != table.indexes.end()) {
        index_ = known->second;
        return;
    }
    index_ = int(table.entries.size());
    // The key must view the stored copy, since the caller's text may be gone after this call.
    table.indexes.emplace(table.entries.emplace_back(std::string(name)).name, index_);
}

std::uint64_t PropertyId::LookUps() {
    const std::scoped_lock lock(Names().mutex);
    return Names().lookUps;
}

const std::string& PropertyId::Name() const {
    const std::scoped_lock lock(Names().mutex);
    return Names().entries[index_].name;
}

PropertyId PropertyId::ScaleOffset() const {
    const std::scoped_lock lock(Names().mutex);
    NameTable::Entry& entry = Names().entries[index_];
    if (!entry.scaleOffset) entry.scaleOffset = entry.name + "_ST";
    return entry.scaleOffset;
}

}  // namespace engine

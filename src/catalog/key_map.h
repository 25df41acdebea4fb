#pragma once

#include <functional>

#include "base/object.h"
#include "base/ordered_map.h"
#include "catalog/table_file.h"

namespace diorama {

/// A parsed table and its rows by key. Of two rows with one key, the first in the file counts.
template <class Table, class Key>
class KeyMap : public Object {
public:
    using Row = RowOf<Table>;
    using Rows = OrderedMap<Key, const Row*>;

    /// `keyOf` is a function of a row, or one of its accessors. Throws as ParseTable does.
    template <class KeyOf>
    KeyMap(const TableBytes& bytes, KeyOf keyOf) : table_(ParseTable<Table>(bytes)) {
        for (const Row& row : table_.data_list()) rows_.try_emplace(std::invoke(keyOf, row), &row);
    }

    /// In file order.
    const Rows& ByKey() const { return rows_; }

protected:
    /// Rows that were handed out stay valid.
    void ForgetKeys() { rows_.clear(); }

private:
    const Table table_;
    Rows rows_;
};

}  // namespace diorama

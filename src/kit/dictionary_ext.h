#pragma once

#include <optional>
#include <utility>

#include "base/ordered_map.h"

namespace diorama {

/// An ordered map whose `Add` replaces instead of failing. A replaced key keeps its place.
template <class Key, class Value, class Hash = std::hash<Key>>
class DictionaryExt : public OrderedMap<Key, Value, Hash> {
    using Map = OrderedMap<Key, Value, Hash>;

public:
    using Map::Map;

    /// Tells whether the key is new.
    bool Add(Map::KeyView key, Value value) { return !AddOrReplace(key, std::move(value)); }

    /// Returns the value that the key had, if any.
    std::optional<Value> AddOrReplace(Map::KeyView key, Value value) {
        if (Value* held = this->Find(key)) {
            return std::optional<Value>(std::in_place, std::exchange(*held, std::move(value)));
        }
        this->try_emplace(key, std::move(value));
        return std::nullopt;
    }
};

}  // namespace diorama

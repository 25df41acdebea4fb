#pragma once

#include "base/record.h"

namespace diorama {

/// An ordered map that a template stores as two parallel lists, "m_keys" and "m_values", so that
/// its keys need not be text.
template <class Key, class Value>
class SerializableDictionary : public OrderedMap<Key, Value> {
    using Map = OrderedMap<Key, Value>;

public:
    using Map::Map;

    /// Throws Error if the key is there already.
    void Add(Map::KeyView key, Value value) {
        if (!this->try_emplace(key, std::move(value)).second) {
            throw Error("the key is already in the dictionary");
        }
    }

    /// Replaces the content with these pairs. Of two with one key, the later counts.
    template <class Pairs>
    void CopyFrom(const Pairs& pairs) {
        SerializableDictionary copy;
        for (const auto& [key, value] : pairs) copy.insert_or_assign(key, value);
        *this = std::move(copy);
    }
};

}  // namespace diorama

/// Lists that are absent, or differ in length, leave the dictionary as it is.
template <class Key, class Value>
struct base::Codec<diorama::SerializableDictionary<Key, Value>> {
    using Dictionary = diorama::SerializableDictionary<Key, Value>;

    struct Lists {
        std::optional<std::vector<Key>> keys;
        std::optional<std::vector<Value>> values;
        FIELDS((keys, "m_keys"), (values, "m_values"))
    };

    static void Read(const Json& json, Dictionary& dictionary, ReadContext& context) {
        Lists lists;
        ReadJson(json, lists, context);
        if (!lists.keys || !lists.values || lists.keys->size() != lists.values->size()) return;
        dictionary.clear();
        for (std::size_t index = 0; index < lists.keys->size(); ++index) {
            dictionary.insert_or_assign((*lists.keys)[index], std::move((*lists.values)[index]));
        }
    }

    static Json Write(const Dictionary& dictionary, JsonMode mode) {
        Lists lists{std::vector<Key>(), std::vector<Value>()};
        for (const auto& [key, value] : dictionary) {
            lists.keys->push_back(key);
            lists.values->push_back(value);
        }
        return ToJson(lists, mode);
    }

    static void Remap(Dictionary& dictionary, const CopyMap& copies) {
        Codec<OrderedMap<Key, Value>>::Remap(dictionary, copies);
    }
};

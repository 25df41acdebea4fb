/*
 * Holds up to six type descriptors by address in a fixed array, so equality means the same
 * TypeInfo object.
 */
#pragma once

#include <algorithm>
#include <array>

#include "base/type_info.h"

namespace diorama {

/// A few types, each once, in the order given. Two sets are equal whatever their order.
class TypeSet {
public:
    template <class... Types>
    static TypeSet Of() {
        // Counts the types as listed: seven names fail to compile even if one is a repeat that Add
        // would drop.
        static_assert(sizeof...(Types) <= kCapacity);
        TypeSet set;
        (set.Add(TypeOf<Types>()), ...);
        return set;
    }

    const TypeInfo* const* begin() const { return types_.data(); }
    const TypeInfo* const* end() const { return begin() + size_; }
    bool empty() const { return size_ == 0; }

    bool Contains(const TypeInfo& type) const { return std::find(begin(), end(), &type) != end(); }

    bool operator==(const TypeSet& other) const {
        // Add admits no duplicates, so being a permutation is set equality; differing sizes
        // compare unequal.
        return std::is_permutation(begin(), end(), other.begin(), other.end());
    }

private:
    static constexpr std::size_t kCapacity = 6;

    void Add(const TypeInfo& type) {
        if (!Contains(type)) types_[size_++] = &type;
    }

    std::array<const TypeInfo*, kCapacity> types_{};
    std::size_t size_ = 0;
};

}  // namespace diorama

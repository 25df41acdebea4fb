#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "base/ref.h"

namespace diorama {

/// Objects in the order of their adding, except that the slot freed last is the next one filled.
/// An object keeps its slot number for as long as it stays. The first `inlineSlots` slots lie in
/// the list itself, so that a walk over a short list reads no other memory.
template <class T, std::size_t inlineSlots = 0>
class SlotList {
public:
    int Add(Ref<T> item) {
        int slot = lastFreed_;
        if (slot == kNone) {
            slot = static_cast<int>(slots_.size());
            slots_.emplace_back();
        } else {
            lastFreed_ = slots_[slot].freedBefore;
        }
        slots_[slot] = {std::move(item), additions_++};
        return slot;
    }

    /// Returns the object, so that the caller decides when it may die.
    Ref<T> Take(int slot) {
        slots_[slot].freedBefore = std::exchange(lastFreed_, slot);
        return std::move(slots_[slot].item);
    }

    void Clear() {
        lastFreed_ = kNone;
        Slots().swap(slots_);
    }

    /// Empty for a free slot.
    const Ref<T>& operator[](int slot) const { return slots_[slot].item; }
    int SlotCount() const { return static_cast<int>(slots_.size()); }

    /// Visits the objects that were there when the walk began and still are. `visit` may change
    /// the list as it likes; the object it is given is kept alive meanwhile.
    template <class F>
    void ForEach(F&& visit) const {
        const std::uint32_t additionsAtStart = additions_;
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            if (!slots_[slot].item.get() || slots_[slot].addition >= additionsAtStart) continue;
            const Ref<T> item = slots_[slot].item;
            visit(item);
        }
    }

private:
    static constexpr int kNone = -1;

    struct Slot {
        Ref<T> item;
        std::uint32_t addition = 0;
        int freedBefore = kNone;
    };

    using Slots = std::conditional_t<inlineSlots == 0, std::vector<Slot>,
                                     boost::container::small_vector<Slot, inlineSlots>>;

    Slots slots_;
    std::uint32_t additions_ = 0;
    int lastFreed_ = kNone;
};

}  // namespace diorama

#include "base/object.h"

#include <bit>
#include <memory>
#include <mutex>

#include "base/demangle.h"
#include "base/ref.h"

namespace base {

static_assert(sizeof(Object) == 2 * sizeof(void*), "the header that every object carries");

namespace {

/// The anchors of the objects that weak references point to, by object. Open addressing with
/// linear probing, at most half full, and deletion that shifts the entries after a freed one back,
/// so that a look-up never meets a tombstone. An object is in it from its first weak reference
/// until its destructor. Objects belong to one thread at a time, but the table is everyone's, so a
/// lock guards it.
class AnchorTable {
public:
    /// The object's anchor, with the table's own reference in its count.
    detail::Anchor& Find(const Object* object) {
        const std::lock_guard lock(mutex_);
        return *slots_[Probe(object)].anchor;
    }

    detail::Anchor& Add(const Object* object) {
        const std::lock_guard lock(mutex_);
        if (2 * (size_ + 1) > capacity_) Grow();
        const std::size_t index = Probe(object);
        slots_[index] = {object, new detail::Anchor{const_cast<Object*>(object), 1}};
        ++size_;
        return *slots_[index].anchor;
    }

    /// Removes the object's entry and hands over the table's reference to its anchor.
    detail::Anchor& Take(const Object* object) {
        const std::lock_guard lock(mutex_);
        std::size_t hole = Probe(object);
        detail::Anchor& anchor = *slots_[hole].anchor;
        --size_;
        // Each entry after the hole, up to the next empty slot, moves into it unless its home lies
        // cyclically after the hole and not after the entry itself.
        for (std::size_t index = Next(hole); slots_[index].object; index = Next(index)) {
            const std::size_t home = Home(slots_[index].object);
            if (((index - home) & mask_) >= ((index - hole) & mask_)) {
                slots_[hole] = slots_[index];
                hole = index;
            }
        }
        slots_[hole] = {};
        return anchor;
    }

private:
    struct Slot {
        const Object* object = nullptr;
        detail::Anchor* anchor = nullptr;
    };

    // The low four bits of an address are mostly zero; Fibonacci hashing spreads the rest.
    std::size_t Home(const Object* object) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(object) >> 4;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t Next(std::size_t index) const { return (index + 1) & mask_; }

    // The object's slot, or the empty one where it would go.
    std::size_t Probe(const Object* object) const {
        std::size_t index = Home(object);
        while (slots_[index].object && slots_[index].object != object) index = Next(index);
        return index;
    }

    void Grow() {
        const std::size_t capacity = capacity_ ? 2 * capacity_ : 1024;
        auto old = std::exchange(slots_, std::make_unique<Slot[]>(capacity));
        const std::size_t oldCapacity = std::exchange(capacity_, capacity);
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        for (std::size_t index = 0; index < oldCapacity; ++index) {
            if (old[index].object) slots_[Probe(old[index].object)] = old[index];
        }
    }

    std::mutex mutex_;
    std::unique_ptr<Slot[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

// Never destroyed, since objects may be freed while the process exits.
AnchorTable& Anchors() {
    static auto* const table = new AnchorTable;
    return *table;
}

}  // namespace

Object::~Object() {
    if (typeSlot_) --Type().liveCount_;
    if (!anchored_) return;
    detail::Anchor& anchor = Anchors().Take(this);
    anchor.object = nullptr;
    if (--anchor.references == 0) delete &anchor;
}

// Destructors run arbitrary code, which must neither find this object through a weak reference nor
// free it again by pinning it for a moment. Its anchor stays in the table until ~Object, so that a
// weak reference made meanwhile shares the cleared one.
void Object::Free() const {
    if (anchored_) Anchors().Find(this).object = nullptr;
    references_ = 1;
    delete this;
}

void Object::CountAs(const TypeInfo& type) {
    typeSlot_ = static_cast<std::uint16_t>(type.Id() + 1);
    ++type.liveCount_;
}

detail::Anchor* Object::RetainAnchor() const {
    detail::Anchor& anchor = anchored_ ? Anchors().Find(this) : Anchors().Add(this);
    anchored_ = true;
    ++anchor.references;
    return &anchor;
}

void detail::ThrowNullReference(const std::type_info& pointerType) {
    std::string name = Demangle(pointerType);
    name.pop_back();
    throw NullReferenceError("null reference to {}", name);
}

void detail::ThrowInvalidCast(const Object& object, const std::type_info& target) {
    throw InvalidCastError("{} is not a {}", Demangle(typeid(object)), Demangle(target));
}

}  // namespace base

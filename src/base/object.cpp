#include "base/object.h"

#include "base/demangle.h"
#include "base/ref.h"

namespace base {

static_assert(sizeof(Object) == 3 * sizeof(void*), "the header that every object carries");

Object::~Object() {
    if (typeSlot_) --Type().liveCount_;
    if (!anchor_) return;
    anchor_->object = nullptr;
    if (--anchor_->references == 0) delete anchor_;
}

// Destructors run arbitrary code, which must neither find this object through a weak reference nor
// free it again by pinning it for a moment.
void Object::Free() const {
    if (anchor_) anchor_->object = nullptr;
    references_ = 1;
    delete this;
}

void Object::CountAs(const TypeInfo& type) {
    typeSlot_ = static_cast<std::uint16_t>(type.Id() + 1);
    ++type.liveCount_;
}

detail::Anchor* Object::RetainAnchor() const {
    if (!anchor_) anchor_ = new detail::Anchor{const_cast<Object*>(this), 1};
    ++anchor_->references;
    return anchor_;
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

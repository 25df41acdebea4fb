#pragma once

#include <cstdint>

#include "base/type_info.h"

namespace base {

class FieldVisitor;

namespace detail {

/// What weak references share: it outlives the object and says whether that is still there.
struct Anchor {
    Object* object;
    std::uint32_t references;
};

}  // namespace detail

/// The base of everything with identity. Made by `New<T>()`, held by `Ref<T>` and `Weak<T>`, and
/// freed with its last `Ref`. The counts are not atomic: objects belong to the main thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The class that was given to `New`. Inside a constructor it is still `Object`.
    const TypeInfo& Type() const {
        return typeSlot_ ? TypeInfo::ById(typeSlot_ - 1) : TypeOf<Object>();
    }

    /// Whether the object has ended its life in the app. It can still be read, but references to
    /// it test false and delegates no longer call it.
    bool Expired() const { return expired_; }

    /// How many `Ref`s hold it: at 1, a pool that holds one knows that it is not in use.
    std::uint32_t ReferenceCount() const { return references_; }

    /// Lists the fields that JSON records, templates and cloning see. Overridden by FIELDS.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    void Expire() { expired_ = true; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    void Retain() const { ++references_; }
    void Release() const {
        if (--references_ == 0) Free();
    }
    void Free() const;
    void CountAs(const TypeInfo& type);
    detail::Anchor* RetainAnchor() const;

    // Starts at the one that New adopts, so a constructor may hand out references to its object.
    mutable std::uint32_t references_ = 1;
    // One more than the id of the class given to New, or 0 before that. Every object has these
    // four fields, so they fit one 16-byte header with the virtual table.
    std::uint16_t typeSlot_ = 0;
    bool expired_ = false;
    // Whether weak references to it share an anchor. Most objects never have one, and those that
    // have find it in a table, so that the header leaves the anchor's pointer out.
    mutable bool anchored_ = false;
};

}  // namespace base

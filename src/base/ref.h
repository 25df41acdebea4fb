#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

#include "base/error.h"
#include "base/object.h"

namespace base {

namespace detail {

[[noreturn]] void ThrowNullReference(const std::type_info& pointerType);
[[noreturn]] void ThrowInvalidCast(const Object& object, const std::type_info& target);

template <class T>
const Object* ObjectOf(T* pointer) {
    if constexpr (std::is_convertible_v<T*, const Object*>) {
        return pointer;
    } else {
        const auto* object = dynamic_cast<const Object*>(pointer);
        if (pointer && !object) throw InvalidCastError("only an Object can be referenced");
        return object;
    }
}

}  // namespace detail

/// An owning reference. `T` is an Object or an interface that one implements, and need only be
/// declared. Dereferencing an empty one throws NullReferenceError. One to an expired object can be
/// dereferenced, but tests false and equals nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    /// Shares an object that is already owned, so `this` can be passed wherever a Ref is wanted.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* pointer) : Ref(pointer, detail::ObjectOf(pointer)) {}

    Ref(const Ref& other) : Ref(other.pointer_, other.object_) {}
    Ref(Ref&& other) noexcept : pointer_(other.pointer_), object_(other.object_) {
        other.pointer_ = nullptr;
        other.object_ = nullptr;
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.pointer_, other.object_) {}

    ~Ref() {
        if (object_) object_->Release();
    }

    // The old object goes last, when this reference is whole again: its destructor may look here.
    Ref& operator=(Ref other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over an object fresh from `new`. For classes whose constructor `New` cannot reach.
    static Ref Adopt(T* fresh, const TypeInfo& type = TypeOf<T>()) {
        static_cast<Object*>(fresh)->CountAs(type);
        Ref adopted;
        adopted.pointer_ = fresh;
        adopted.object_ = fresh;
        return adopted;
    }

    T* operator->() const {
        if (!pointer_) [[unlikely]]
            detail::ThrowNullReference(typeid(T*));
        return pointer_;
    }
    T& operator*() const { return *operator->(); }

    /// The object, expired or not; null only if the reference is empty.
    T* get() const { return pointer_; }
    Object* AsObject() const { return const_cast<Object*>(object_); }

    explicit operator bool() const { return object_ && !object_->Expired(); }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const Ref& other) const { return object_ == other.object_; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return object_ == other.object_;
    }
    template <class U>
    bool operator==(U* other) const {
        return object_ == detail::ObjectOf(other);
    }

    /// The object as a `U`, or empty if it is none.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(AsObject());
        return target ? Ref<U>(target, object_) : Ref<U>();
    }

    /// The object as a `U`; throws InvalidCastError if it is none. Empty stays empty.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> target = As<U>();
        if (object_ && !target.object_) detail::ThrowInvalidCast(*object_, typeid(U));
        return target;
    }

    /// For hot paths where the type is known, such as a table keyed by it.
    template <class U>
    Ref<U> UncheckedCast() const {
        return Ref<U>(static_cast<U*>(pointer_), object_);
    }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    Ref(T* pointer, const Object* object) : pointer_(pointer), object_(object) {
        if (object_) object_->Retain();
    }

    T* pointer_ = nullptr;
    const Object* object_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

/// A reference that does not own: for back pointers and caches. It tests false once its object is
/// freed or expired. `weak->Call()` keeps the object for the length of the call, and throws
/// NullReferenceError if it has been freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(U* pointer) : Weak(pointer, detail::ObjectOf(pointer)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& ref) : Weak(ref.pointer_, ref.object_) {}

    Weak(const Weak& other) : pointer_(other.pointer_), anchor_(other.anchor_) {
        if (anchor_) ++anchor_->references;
    }
    Weak(Weak&& other) noexcept
        : pointer_(std::exchange(other.pointer_, nullptr)),
          anchor_(std::exchange(other.anchor_, nullptr)) {}

    ~Weak() {
        if (anchor_ && --anchor_->references == 0) delete anchor_;
    }

    Weak& operator=(Weak other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(anchor_, other.anchor_);
        return *this;
    }

    /// An owning reference, or an empty one if the object has been freed.
    Ref<T> Lock() const { return get() ? Ref<T>(pointer_, anchor_->object) : Ref<T>(); }

    template <class U>
        requires std::is_convertible_v<T*, U*>
    operator Ref<U>() const {
        return Lock();
    }

    Ref<T> operator->() const { return Lock(); }
    T* get() const { return anchor_ && anchor_->object ? pointer_ : nullptr; }

    explicit operator bool() const { return get() && !anchor_->object->Expired(); }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const Weak& other) const { return anchor_ == other.anchor_; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return (anchor_ ? anchor_->object : nullptr) == other.AsObject();
    }
    template <class U>
    bool operator==(U* other) const {
        return (anchor_ ? anchor_->object : nullptr) == detail::ObjectOf(other);
    }

private:
    Weak(T* pointer, const Object* object)
        : pointer_(pointer), anchor_(object ? object->RetainAnchor() : nullptr) {}

    T* pointer_ = nullptr;
    detail::Anchor* anchor_ = nullptr;
};

template <class T>
Weak(T*) -> Weak<T>;
template <class T>
Weak(Ref<T>) -> Weak<T>;

}  // namespace base

template <class T>
struct std::hash<base::Ref<T>> {
    std::size_t operator()(const base::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.AsObject());
    }
};

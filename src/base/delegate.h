#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "base/ref.h"

namespace base {

template <class Signature>
class Delegate;

/// A callback that can be compared, and that never calls a receiver that is gone.
///
///     {this, &Panel::OnClick}     equals any other of that receiver and method
///     &FreeFunction               equals any other of that function
///     {this, [this] { ... }}      a lambda that is called only while `this` lives
///     [=] { ... }                 a lambda that owns all it uses
///
/// A lambda equals only copies of its own delegate. The receiver is held weakly and kept for the
/// length of a call; once it is freed or expired, a call does nothing and returns `R()`.
template <class R, class... Args>
class Delegate<R(Args...)> {
    template <class F>
    static constexpr bool kIsCallable =
        !std::is_same_v<F, Delegate> && !std::is_member_pointer_v<F> &&
        std::is_invocable_r_v<R, F&, Args...>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Class, class Method>
        requires std::is_invocable_r_v<R, Method Class::*, T*, Args...>
    Delegate(T* receiver, Method Class::* method)
        : receiver_(ObjectOf(receiver)),
          target_(const_cast<Class*>(static_cast<const Class*>(receiver))),
          invoke_(&CallMethod<Class, Method>) {
        Store(method);
    }

    template <class F>
        requires kIsCallable<F>
    Delegate(F function) {
        if constexpr (std::is_pointer_v<F>) {
            if (!function) return;
            Store(function);
            invoke_ = &CallFunction<F>;
        } else {
            closure_ = std::make_shared<F>(std::move(function));
            invoke_ = &CallClosure<F>;
        }
    }

    template <class T, class F>
        requires kIsCallable<F>
    Delegate(T* receiver, F function) : Delegate(std::move(function)) {
        target_ = ObjectOf(receiver);
        receiver_ = ObjectOf(receiver);
    }

    template <class T, class F>
    Delegate(const Ref<T>& receiver, F function) : Delegate(&*receiver, std::move(function)) {}

    /// Throws NullReferenceError if the delegate is empty.
    R operator()(Args... args) const {
        if (!invoke_) [[unlikely]]
            detail::ThrowNullReference(typeid(Delegate*));
        if (Orphaned()) return R();
        const Ref<Object> pin = receiver_.Lock();
        return invoke_(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    /// Null if it has none, or that has been freed.
    const Object* Receiver() const { return receiver_.get(); }

    /// Whether it had a receiver, which is gone.
    bool Orphaned() const { return target_ && !receiver_; }

    bool operator==(const Delegate& other) const {
        return receiver_ == other.receiver_ && target_ == other.target_ && code_ == other.code_ &&
               closure_ == other.closure_;
    }

    /// An equal delegate that keeps no capture alive: to be compared, never called.
    Delegate Identity() const {
        Delegate identity = *this;
        identity.invoke_ = nullptr;
        if (closure_) {
            // The weak pointer reserves the closure's address, so no other can come to equal it.
            identity.closure_ = {std::make_shared<std::weak_ptr<void>>(closure_), closure_.get()};
        }
        return identity;
    }

private:
    template <class T>
    static Object* ObjectOf(T* receiver) {
        if (!receiver) detail::ThrowNullReference(typeid(T*));
        return const_cast<Object*>(detail::ObjectOf(receiver));
    }

    template <class Code>
    void Store(Code code) {
        static_assert(sizeof code <= sizeof code_);
        std::memcpy(code_.data(), &code, sizeof code);
    }

    template <class Code>
    Code Load() const {
        Code code;
        std::memcpy(&code, code_.data(), sizeof code);
        return code;
    }

    template <class Class, class Method>
    static R CallMethod(const Delegate& self, Args&&... args) {
        auto* target = static_cast<Class*>(self.target_);
        return static_cast<R>((target->*self.Load<Method Class::*>())(std::forward<Args>(args)...));
    }

    template <class F>
    static R CallFunction(const Delegate& self, Args&&... args) {
        return static_cast<R>(self.Load<F>()(std::forward<Args>(args)...));
    }

    template <class F>
    static R CallClosure(const Delegate& self, Args&&... args) {
        const std::shared_ptr<void> pin = self.closure_;  // It may overwrite its own delegate.
        return static_cast<R>((*static_cast<F*>(pin.get()))(std::forward<Args>(args)...));
    }

    Weak<Object> receiver_;
    void* target_ = nullptr;
    std::array<std::uintptr_t, 2> code_{};  // A pointer to a function or to a member function.
    std::shared_ptr<void> closure_;
    R (*invoke_)(const Delegate&, Args&&...) = nullptr;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace base

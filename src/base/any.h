#pragma once

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"

namespace base {

namespace detail {

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

}  // namespace detail

/// A value of any copyable type, or null. It is read as the exact type it was given as, with two
/// exceptions: all text is kept as std::string, and an object can be read as a `Ref` to any of its
/// bases or interfaces.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}

    template <class T>
        requires(!std::is_same_v<T, Any>)
    Any(T value) {
        if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, const char*>) {
            if (value) value_ = Ref<Object>(Ref(value).AsObject());
        } else if constexpr (detail::kIsRef<T>) {
            if (value.get()) value_ = Ref<Object>(value.AsObject());
        } else if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::string_view>) {
            value_ = std::string(value);
        } else {
            value_ = std::move(value);
        }
    }

    bool IsNull() const { return !value_.has_value(); }

    /// The value if it is a `T`.
    template <class T>
    std::optional<T> TryGet() const {
        if constexpr (detail::kIsRef<T>) {
            const auto* object = std::any_cast<Ref<Object>>(&value_);
            const T ref = object ? object->As<std::remove_pointer_t<decltype(T().get())>>() : T();
            return ref.get() ? std::optional(ref) : std::nullopt;
        } else {
            const T* value = std::any_cast<T>(&value_);
            return value ? std::optional<T>(std::in_place, *value) : std::nullopt;
        }
    }

    template <class T>
    bool Is() const {
        return TryGet<T>().has_value();
    }

    /// Throws InvalidCastError unless the value is a `T`. Null reads as an empty `Ref`.
    template <class T>
    T Get() const {
        if (auto value = TryGet<T>()) return std::move(*value);
        if constexpr (detail::kIsRef<T>) {
            if (IsNull()) return T();
        }
        ThrowNotA(typeid(T));
    }

private:
    [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

    std::any value_;
};

/// Untyped positional arguments, such as a builder's or an event's: `{model, true, "name"}`.
class Args : public std::vector<Any> {
public:
    Args() = default;
    Args(std::initializer_list<Any> values) : std::vector<Any>(values) {}

    /// Throws OutOfRangeError or InvalidCastError unless that argument is there and is a `T`.
    template <class T>
    T Get(int index) const {
        return At(*this, index).template Get<T>();
    }

    /// `fallback` if there is no such argument or it is null.
    template <class T>
    T GetOr(int index, T fallback = T()) const {
        const bool given = index < std::ssize(*this) && !At(*this, index).IsNull();
        return given ? Get<T>(index) : std::move(fallback);
    }
};

}  // namespace base

#pragma once

#include <cmath>
#include <concepts>
#include <optional>
#include <ranges>
#include <string>

#include "base/namespaces.h"

namespace diorama {

namespace detail {

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

}  // namespace detail

/// Whether storing `given` over `stored` changes nothing. Anything stored over null is a change,
/// even null. References compare by identity. A container, or a record without `==`, is always
/// another one.
template <class T>
bool IsSameValue(const T& stored, const T& given) {
    if constexpr (detail::kIsOptional<T>) {
        return stored && given && IsSameValue(*stored, *given);
    } else if constexpr (requires { stored.get() == nullptr; }) {
        return stored.get() && stored.get() == given.get();
    } else if constexpr (std::is_pointer_v<T>) {
        return stored && stored == given;
    } else if constexpr (std::is_floating_point_v<T>) {
        return stored == given || (std::isnan(stored) && std::isnan(given));
    } else if constexpr (std::ranges::range<T> && !std::is_same_v<T, std::string>) {
        return false;
    } else if constexpr (std::equality_comparable<T>) {
        return stored == given;
    } else {
        return false;
    }
}

/// A value that tells whether an assignment changed it. A text that was never set reads as empty
/// but counts as null, so the first assignment is a change even if it is of the empty text.
template <class T>
class TrackedValue {
public:
    TrackedValue() = default;
    explicit TrackedValue(T value) : value_(std::move(value)), unset_(false) {}

    const T& Get() const { return value_; }
    T& Edit() { return value_; }

    bool Set(T value) {
        if (!std::exchange(unset_, false) && IsSameValue(value_, value)) return false;
        value_ = std::move(value);
        return true;
    }

private:
    T value_{};
    bool unset_ = std::is_same_v<T, std::string>;
};

}  // namespace diorama

#pragma once

#include <optional>
#include <vector>

#include "base/ref.h"

namespace diorama {

/// A shared record that can be copied through a reference to one of its bases. Derive through
/// `Cloneable`. A record that nobody shares needs none of this: it is a value.
class DataCloneable : public Object {
public:
    DataCloneable() = default;
    DataCloneable(const DataCloneable&) : Object() {}

    virtual Ref<DataCloneable> Clone() const = 0;
};

/// Gives `Self` a Clone that copies member by member, so the copy shares what the original refers
/// to. A record that owns other shared records overrides it:
///
///     Ref<DataCloneable> Clone() const override {
///         auto copy = New<ColorInfo>(*this);
///         copy->firstColor = CloneIt(firstColor);
///         return copy;
///     }
template <class Self, class Base = DataCloneable>
class Cloneable : public Base {
public:
    using Base::Base;
    Ref<DataCloneable> Clone() const override { return New<Self>(static_cast<const Self&>(*this)); }
};

/// A copy of `value` with a clone in place of each shared record, through any nesting of optionals,
/// lists and maps. An empty reference stays empty, and so is a clone of some other class.
template <class T>
T CloneIt(T value) {
    if constexpr (requires { value.AsObject(); }) {
        using Record = std::remove_pointer_t<decltype(value.get())>;
        if (value.get()) value = value->Clone().template As<Record>();
    } else if constexpr (requires { value.has_value(); }) {
        if (value) *value = CloneIt(std::move(*value));
    } else if constexpr (requires { typename T::mapped_type; }) {
        for (auto& entry : value) entry.second = CloneIt(std::move(entry.second));
    } else if constexpr (requires {
                             requires std::same_as<T, std::vector<typename T::value_type>>;
                         }) {
        for (auto& item : value) item = CloneIt(std::move(item));
    }
    return value;
}

}  // namespace diorama

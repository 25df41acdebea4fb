#pragma once

#include "base/event.h"
#include "entity/tracked_value.h"

namespace diorama {

/// A value of a view model, whose callbacks write each change into the view.
template <class T>
class BindablePropertyBase {
public:
    BindablePropertyBase() = default;
    explicit BindablePropertyBase(T defaultValue) : value_(std::move(defaultValue)) {}

    void Register(Action<const T&> onValueChanged) { onValueChanged_ += std::move(onValueChanged); }
    void UnRegister(const Action<const T&>& onValueChanged) { onValueChanged_ -= onValueChanged; }
    void UnRegisterAll() { onValueChanged_.Clear(); }

    /// Stores the value and, if that is a change (see IsSameValue), calls the callbacks. The first
    /// that throws ends the call.
    void SetValue(const T& newValue) {
        if (value_.Set(newValue)) NotifyValueChanged(newValue);
    }

    void SetValueWithoutNotify(T newValue) { value_ = TrackedValue<T>(std::move(newValue)); }
    void NotifyValueChanged(const T& newValue) const { onValueChanged_(newValue); }

protected:
    const T& Value() const { return value_.Get(); }

private:
    TrackedValue<T> value_;
    Event<const T&> onValueChanged_;
};

template <class T>
class BindableProperty : public BindablePropertyBase<T> {
public:
    using BindablePropertyBase<T>::BindablePropertyBase;
    using BindablePropertyBase<T>::Value;
};

template <class T>
class WriteOnlyBindableProperty : public BindablePropertyBase<T> {
public:
    using BindablePropertyBase<T>::BindablePropertyBase;
};

}  // namespace diorama

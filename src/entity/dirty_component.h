#pragma once

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "entity/data_component.h"
#include "entity/tracked_value.h"

namespace diorama {

enum class DirtyType { None, Added, Removed, Dirty };
enum class ValueDirtyType { None, Initialize, Remove, Add, Update };

/// State whose changes are announced once a frame, after the update of the entity's root.
///
///     assetId->OnDirty += {this, [this](const auto&) { Reload(); }};
template <>
class CSODirtyComponent<> : public CSODataComponent<> {
public:
    using Notice = Event<const Ref<CSODirtyComponent>&>;

    Notice OnAdded;
    Notice OnRemoved;  ///< Raised while it is still attached; not when the entity is destroyed.
    Notice OnDirty;

    bool IsDirty() const { return dirty_; }

    /// Has the next dirty pass announce a change.
    void ForceDirty();
    /// Announces a change now, in place of the next pass.
    void ForceDirtyNotice();

protected:
    void ClearDirty() { dirty_ = false; }

    /// For the setters of a class with values of its own: stores, and flags a real change.
    template <class T>
    void Assign(TrackedValue<T>& field, std::type_identity_t<T> value) {
        if (field.Set(std::move(value))) ForceDirty();
    }

    /// "<class>:<value> , <value>", with the name of its type for a value that has no text.
    template <class... T>
    std::string Describe(const T&... values) const {
        std::string text = Type().Name();
        const char* separator = ":";
        ((text += std::exchange(separator, " , ") + TextOf(values)), ...);
        return text;
    }

private:
    friend class CObject;

    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return fmt::format("{}", value);
        } else {
            return TypeOf<T>().Name();
        }
    }

    /// The dirty pass: a failing subscriber is logged, and the others are still told.
    void AnnounceIfDirty();

    bool dirty_ = false;
};

template <class T>
class CSODirtyComponent<T> : public CSODirtyComponent<> {
public:
    /// Reports a part of the value at once, and apart from OnDirty.
    Event<ValueDirtyType, const T&> ValueNotify;

    const T& Value() const { return value_.Get(); }
    virtual void SetValue(T val) { Assign(value_, std::move(val)); }

    /// For a change in place, which nobody hears of unless ForceDirty follows.
    T& EditValue() { return value_.Edit(); }

    std::string ToString() const { return Describe(Value()); }

private:
    TrackedValue<T> value_;
};

template <class T1, class T2>
class CSODirtyComponent<T1, T2> : public CSODirtyComponent<> {
public:
    const T1& Value1() const { return value1_.Get(); }
    const T2& Value2() const { return value2_.Get(); }
    void SetValue1(T1 val) { Assign(value1_, std::move(val)); }
    void SetValue2(T2 val) { Assign(value2_, std::move(val)); }
    T1& EditValue1() { return value1_.Edit(); }
    T2& EditValue2() { return value2_.Edit(); }

    /// Leaving out the last value resets it.
    virtual void SetValue(T1 val1, T2 val2 = T2()) {
        SetValue1(std::move(val1));
        SetValue2(std::move(val2));
    }

    std::string ToString() const { return Describe(Value1(), Value2()); }

private:
    TrackedValue<T1> value1_;
    TrackedValue<T2> value2_;
};

template <class T1, class T2, class T3>
class CSODirtyComponent<T1, T2, T3> : public CSODirtyComponent<> {
public:
    const T1& Value1() const { return value1_.Get(); }
    const T2& Value2() const { return value2_.Get(); }
    const T3& Value3() const { return value3_.Get(); }
    void SetValue1(T1 val) { Assign(value1_, std::move(val)); }
    void SetValue2(T2 val) { Assign(value2_, std::move(val)); }
    void SetValue3(T3 val) { Assign(value3_, std::move(val)); }

    /// Leaving out the last value resets it.
    virtual void SetValue(T1 val1, T2 val2, T3 val3 = T3()) {
        SetValue1(std::move(val1));
        SetValue2(std::move(val2));
        SetValue3(std::move(val3));
    }

    std::string ToString() const { return Describe(Value1(), Value2(), Value3()); }

private:
    TrackedValue<T1> value1_;
    TrackedValue<T2> value2_;
    TrackedValue<T3> value3_;
};

/// A list whose element operations report at once through ValueNotify, and never set the flag.
template <class T>
class CSOListDirtyComponent : public CSODirtyComponent<std::vector<T>> {
public:
    virtual void Add(T t) { Insert(std::move(t), static_cast<int>(this->Value().size())); }

    virtual void AddRange(std::vector<T> items) {
        this->EditValue().insert(this->Value().end(), items.begin(), items.end());
        this->ValueNotify(ValueDirtyType::Add, items);
    }

    virtual void Insert(T t, int index) {
        auto& list = this->EditValue();
        if (index < 0 || index > std::ssize(list)) ThrowIndexOutOfRange(index, list.size());
        list.insert(list.begin() + index, t);
        this->ValueNotify(ValueDirtyType::Add, {std::move(t)});
    }

    /// Reports the removal even if there was no such element.
    virtual void Remove(T t) {
        if (const auto found = Find(t); found != this->Value().end())
            this->EditValue().erase(found);
        this->ValueNotify(ValueDirtyType::Remove, {std::move(t)});
    }

    /// Replaces the first element that equals `t`, if that is a change.
    virtual void Update(T t) {
        const auto found = Find(t);
        if (found == this->Value().end() || IsSameValue<T>(*found, t)) return;
        *found = t;
        this->ValueNotify(ValueDirtyType::Update, {std::move(t)});
    }

private:
    auto Find(const T& t) { return std::ranges::find(this->EditValue(), t); }
};

/// A map whose operations report by setting the flag.
template <class Key, class Value>
class CSODictionaryDirtyComponent : public CSODirtyComponent<OrderedMap<Key, Value>> {
public:
    /// Throws if the key is there already.
    virtual void Add(Key key, Value value) {
        if (!this->EditValue().try_emplace(key, std::move(value)).second) {
            throw Error("{} already holds that key", this->Type().Name());
        }
        this->ForceDirty();
    }

    virtual void Remove(Key key) {
        this->EditValue().erase(key);
        this->ForceDirty();
    }

    virtual void Update(Key key, Value value) {
        Value* stored = this->EditValue().Find(key);
        if (!stored) return Add(std::move(key), std::move(value));
        if (IsSameValue(*stored, value)) return;
        *stored = std::move(value);
        this->ForceDirty();
    }
};

/// A signal that carries a value. Reading takes the value, and with it the pending notice.
template <class T>
class CSOOnceComponent : public CSODirtyComponent<> {
public:
    explicit CSOOnceComponent(T defaultValue = T())
        : defaultValue_(defaultValue), oneTimeValue_(std::move(defaultValue)) {}

    T TakeOnceValue() {
        ClearDirty();
        return std::exchange(oneTimeValue_, defaultValue_);
    }

    void SetOnceValue(T value) {
        ForceDirty();
        oneTimeValue_ = std::move(value);
    }

private:
    T defaultValue_;
    T oneTimeValue_;
};

}  // namespace diorama

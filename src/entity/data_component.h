#pragma once

#include "entity/component.h"

namespace diorama {

/// Plain state of an entity; nobody is told when it changes. With no values it is a marker, or the
/// base of a class with fields of its own.
template <>
class CSODataComponent<> : public CSOBaseComponent {
private:
    friend class CObject;
    bool leaving_ = false;  // Its removal is being announced.
};

/// State that an entity shares with all its descendants. It gets OnAdd and no other hook, and
/// outlives the entity's destruction: so it refers to entities by `Weak`, never by `Ref`.
template <>
class CSOContextComponent<> : public CSODataComponent<> {};

namespace detail {

template <class Base, class... Values>
class PlainValues;

template <class Base, class T>
class PlainValues<Base, T> : public Base {
public:
    T Value{};

    virtual void SetValue(T val) { Value = std::move(val); }
};

template <class Base, class T1, class T2>
class PlainValues<Base, T1, T2> : public Base {
public:
    T1 Value1{};
    T2 Value2{};

    virtual void SetValue(T1 val) { Value1 = std::move(val); }

    void SetValue(T2 val)
        requires(std::is_same_v<Base, CSOContextComponent<>> && !std::is_same_v<T1, T2>)
    {
        Value2 = std::move(val);
    }
};

template <class Base, class T1, class T2, class T3>
class PlainValues<Base, T1, T2, T3> : public PlainValues<Base, T1, T2> {
public:
    T3 Value3{};
};

}  // namespace detail

/// Holds the public field `Value`, or `Value1` to `Value3`.
template <class... Values>
class CSODataComponent : public detail::PlainValues<CSODataComponent<>, Values...> {};

template <class... Values>
class CSOContextComponent : public detail::PlainValues<CSOContextComponent<>, Values...> {};

}  // namespace diorama

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/namespaces.h"

namespace base {

class Object;
template <class T>
class Ref;

/// A type as a value: a dense id, its names, a factory and a count of live instances. There is one
/// for each type, made by the first `TypeOf<T>()`, so two are the same type if they are one object.
class TypeInfo {
public:
    /// What only the compiler can do for a type.
    struct Traits {
        const std::type_info& native;
        Object* (*create)();
        void (*throwPointer)();
        bool (*catchesPointer)(void (*throwPointer)());
    };

    static const TypeInfo& Intern(const Traits& traits);

    /// The type whose Id() that is. Only ids of types that have been interned may be asked for.
    static const TypeInfo& ById(int id) { return *byId_[id]; }

    /// How many types there can be, so that an object stores its type in two bytes.
    static constexpr int kMostTypes = 65535;

    /// The type that REGISTER_TYPE made known under this short name, or null.
    static const TypeInfo* Find(std::string_view name);
    static bool Register(const TypeInfo& type);

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    bool operator==(const TypeInfo& other) const { return this == &other; }

    /// Counts from 0 in order of first use: fit to index a table, not to be stored.
    int Id() const { return id_; }
    const std::string& Name() const { return name_; }          ///< "Node"
    const std::string& FullName() const { return fullName_; }  ///< "engine::Node"

    /// Whether this is `other` or publicly derives from it.
    bool IsA(const TypeInfo& other) const;

    /// Whether this is an Object with a public default constructor. If not, Create throws.
    bool CanCreate() const { return traits_.create != nullptr; }
    Ref<Object> Create() const;

    int LiveCount() const { return liveCount_; }

private:
    friend class Object;
    enum class Answer : char { Unknown, No, Yes };

    TypeInfo(const Traits& traits, int id);

    // Written once for each id, before the type is handed out, and never moved: so it is read on
    // any thread without the lock that guards the interning.
    static const TypeInfo* byId_[kMostTypes];

    Traits traits_;
    int id_;
    std::string fullName_;
    std::string name_;
    mutable std::vector<Answer> isA_;  // By the other type's id.
    mutable int liveCount_ = 0;
};

/// The number of live objects of each type that has any, by full name.
std::map<std::string, int> LiveObjects();

template <class T, class... Args>
Ref<T> New(Args&&... args);

namespace detail {

// Only a catch clause can test one type against another with no instance at hand.
template <class T>
bool CatchesPointer(void (*throwPointer)()) {
    try {
        throwPointer();
    } catch (const T*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class T>
const TypeInfo& InternType() {
    Object* (*create)() = nullptr;
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
        create = []() -> Object* { return new T(); };
    }
    return TypeInfo::Intern(
        {typeid(T), create, [] { throw static_cast<const T*>(nullptr); }, &CatchesPointer<T>});
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& type = detail::InternType<T>();
    return type;
}

}  // namespace base

/// Lets templates and other data name a class. Goes in its .cpp, inside its namespace.
#define REGISTER_TYPE(Class)                                  \
    [[maybe_unused]] static const bool k##Class##Registered = \
        ::base::TypeInfo::Register(::base::TypeOf<Class>())

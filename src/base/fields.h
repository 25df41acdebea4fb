#pragma once

#include <string_view>

#include "base/namespaces.h"

namespace base {

struct ValueType;

template <class T>
const ValueType& ValueTypeOf();

/// Receives the fields of a record, in order. One visitor reads JSON, one writes it, and one
/// copies; see base/record.h, which a class that uses FIELDS includes.
class FieldVisitor {
public:
    template <class T>
    void operator()(std::string_view key, T& value) {
        Visit(key, &value, ValueTypeOf<T>());
    }

    /// A member's name as a key: a private member's trailing underscore is not part of it.
    static constexpr std::string_view KeyOf(std::string_view name) {
        return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
    }

protected:
    ~FieldVisitor() = default;

private:
    virtual void Visit(std::string_view key, void* value, const ValueType& type) = 0;
};

}  // namespace base

/// Describes a record, in its public section. Each item is a member, whose name is its key; or
/// `(member, "key")`; or `(Base)`, for the fields of a base class at that place. Up to 64.
///
///     struct Seat : Furniture {
///         std::string ownerId;
///         std::optional<int> height;
///         FIELDS((ownerId, "owner_id"), height, (Furniture))
///     };
#define FIELDS(...)                                                   \
    void VisitFields([[maybe_unused]] ::base::FieldVisitor& visit_) { \
        __VA_OPT__(FIELDS_RESCAN(FIELDS_EACH(__VA_ARGS__)))           \
    }

// clang-format off
#define FIELDS_RESCAN(...) FIELDS_RESCAN4(FIELDS_RESCAN4(FIELDS_RESCAN4(FIELDS_RESCAN4(__VA_ARGS__))))
#define FIELDS_RESCAN4(...) FIELDS_RESCAN2(FIELDS_RESCAN2(FIELDS_RESCAN2(FIELDS_RESCAN2(__VA_ARGS__))))
#define FIELDS_RESCAN2(...) FIELDS_RESCAN1(FIELDS_RESCAN1(FIELDS_RESCAN1(__VA_ARGS__)))
#define FIELDS_RESCAN1(...) __VA_ARGS__
#define FIELDS_PARENS ()
#define FIELDS_AGAIN() FIELDS_EACH
#define FIELDS_EACH(item, ...) FIELDS_ITEM(item) __VA_OPT__(FIELDS_AGAIN FIELDS_PARENS(__VA_ARGS__))
#define FIELDS_ITEM(item) FIELDS_SECOND(FIELDS_PROBE item, FIELDS_MEMBER, )(item)
#define FIELDS_PROBE(...) , FIELDS_TUPLE
#define FIELDS_SECOND(...) FIELDS_SECOND_OF(__VA_ARGS__)
#define FIELDS_SECOND_OF(first, second, ...) second
#define FIELDS_MEMBER(member) visit_(::base::FieldVisitor::KeyOf(#member), this->member);
#define FIELDS_TUPLE(tuple) FIELDS_UNPACKED tuple
#define FIELDS_UNPACKED(first, ...) FIELDS_SECOND_OF(__VA_OPT__(,) FIELDS_KEYED, FIELDS_BASE, )(first, __VA_ARGS__)
#define FIELDS_KEYED(member, key) visit_(key, this->member);
#define FIELDS_BASE(Base, ...) Base::VisitFields(visit_);
// clang-format on

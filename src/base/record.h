#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/fields.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "base/text.h"

// JSON records: the one reader and the one writer of every type that has FIELDS.
//
// Reading is lenient. Keys match ignoring case; numbers, booleans and texts convert into each
// other; unknown keys are ignored and missing ones keep their defaults; null empties an optional
// or a reference and leaves any other field alone. What still does not fit throws JsonError.
//
// A field may be a number, bool, enum, std::string, Json, record, or an optional, vector, array,
// set, map, Ref or Weak of these; or any type for which Codec is specialised. Enums are written as
// numbers, and also read by name if declared with BOOST_DEFINE_ENUM_CLASS or BOOST_DESCRIBE_ENUM.
//
// A `Ref<T>` is a record that is shared. It is written with the fields of its actual class. To be
// read as one of several classes, `T` has `static Ref<T> CreateForJson(const Json&)`.

namespace base {

enum class JsonMode {
    WithNulls,     ///< Every field is written.
    OmitDefaults,  ///< Fields that are null, zero or false are left out.
};

/// How reading differs for a given source. The default suits the host and the server.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    /// For our own content, where an unknown key is a typing mistake.
    virtual bool RejectsUnknownKeys() const { return false; }

    /// The object that a value stands for, such as an asset's address; or empty, to have the value
    /// read as a record. `type` is that of the field.
    virtual Ref<Object> Resolve(const Json&, const TypeInfo& /*type*/) { return nullptr; }
};

/// While a tree of objects is copied: the copy of each original.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// How values of one type are read, written and copied. A specialisation has
///
///     static void Read(const Json&, T&, ReadContext&);
///     static Json Write(const T&, JsonMode);
///
/// and, if values hold references, `static void Remap(T&, const CopyMap&)`.
template <class T>
struct Codec;

/// A Codec with its type erased, so that the code that walks records is compiled once.
struct ValueType {
    void (*read)(const Json&, void*, ReadContext&);
    Json (*write)(const void*, JsonMode);
    bool (*isZero)(const void*);
    void (*assign)(void*, const void*);
    void (*remap)(void*, const CopyMap&);
    bool nullable;
};

template <class T>
concept Record = requires(std::remove_const_t<T>& record, FieldVisitor& visitor) {
    record.VisitFields(visitor);
};

/// Any record, without its type.
class RecordView {
public:
    template <Record T>
        requires(!std::is_same_v<std::remove_const_t<T>, RecordView>)
    RecordView(T& record)
        : record_(const_cast<std::remove_const_t<T>*>(&record)),
          visit_([](void* self, FieldVisitor& visitor) {
              static_cast<std::remove_const_t<T>*>(self)->VisitFields(visitor);
          }) {}

    /// `ownKey` is one that the caller reads itself, and so is not unknown.
    void Read(const Json& json, ReadContext& context, std::string_view ownKey = {}) const;
    Json Write(JsonMode mode) const;

    /// Assigns each field from that of `source`, a record of the same class.
    void CopyFrom(RecordView source) const;

    /// Points references to originals at their copies.
    void Remap(const CopyMap& copies) const;

    void Visit(FieldVisitor& visitor) const { visit_(record_, visitor); }

private:
    void* record_;
    void (*visit_)(void*, FieldVisitor&);
};

namespace detail {

[[noreturn]] void ThrowUnexpected(const Json& json, std::string_view wanted);
bool ReadBool(const Json& json);
double ReadDouble(const Json& json);
std::int64_t ReadSigned(const Json& json, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& json, std::uint64_t max);
std::string ReadString(const Json& json);

/// Reads `json`, which lies under `key` or at `index`, and adds that to the place of any error.
void ReadAt(std::string_view key, const Json& json, void* value, const ValueType&, ReadContext&);
void ReadAt(std::size_t index, const Json& json, void* value, const ValueType&, ReadContext&);

/// Reads a shared record of `type`: through the context, else into `create`'s object, else into a
/// new one of the registered class that its "type" key names, else into a new `type`.
Ref<Object> ReadShared(const Json& json, const TypeInfo& type, Ref<Object> (*create)(const Json&),
                       ReadContext& context);

template <class T>
void Remap(T& value, const CopyMap& copies) {
    if constexpr (requires { Codec<T>::Remap(value, copies); }) Codec<T>::Remap(value, copies);
}

template <class T>
concept Nullable = requires { Codec<T>::kNullable; };

template <class T>
concept Mapping = requires { typename T::mapped_type; };

template <class T>
concept Sequence = !Mapping<T> && !Record<T> && !std::is_same_v<T, std::string> &&
                   !std::is_same_v<T, Json> && requires(T items) {
                       typename T::value_type;
                       items.clear();
                   };

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static constexpr ValueType type{
        [](const Json& json, void* value, ReadContext& context) {
            Codec<T>::Read(json, *static_cast<T*>(value), context);
        },
        [](const void* value, JsonMode mode) -> Json {
            return Codec<T>::Write(*static_cast<const T*>(value), mode);
        },
        []([[maybe_unused]] const void* value) {
            if constexpr (std::is_scalar_v<T>) return *static_cast<const T*>(value) == T();
            return false;
        },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* value, const CopyMap& copies) { detail::Remap(*static_cast<T*>(value), copies); },
        detail::Nullable<T>};
    return type;
}

/// The enumerator's name, or nothing if the value has none.
template <class Enum>
std::string_view EnumName(Enum value) {
    std::string_view name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto enumerator) {
        if (name.empty() && enumerator.value == value) name = enumerator.name;
    });
    return name;
}

/// The enumerator of that name, ignoring case.
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    std::optional<Enum> value;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto enumerator) {
        if (!value && EqualsIgnoringCase(name, enumerator.name)) value = enumerator.value;
    });
    return value;
}

template <class T>
    requires std::is_arithmetic_v<T>
struct Codec<T> {
    using Limits = std::numeric_limits<T>;

    static void Read(const Json& json, T& value, ReadContext&) {
        if constexpr (std::is_same_v<T, bool>) {
            value = detail::ReadBool(json);
        } else if constexpr (std::is_floating_point_v<T>) {
            const double number = detail::ReadDouble(json);
            if (!(std::abs(number) <= Limits::max())) detail::ThrowUnexpected(json, "a number");
            value = static_cast<T>(number);
        } else if constexpr (std::is_signed_v<T>) {
            value = static_cast<T>(detail::ReadSigned(json, Limits::min(), Limits::max()));
        } else {
            value = static_cast<T>(detail::ReadUnsigned(json, Limits::max()));
        }
    }
    static Json Write(T value, JsonMode) {
        if constexpr (std::is_same_v<T, float>) return JsonFloat(value);
        return value;
    }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    using Number = std::underlying_type_t<T>;

    static void Read(const Json& json, T& value, ReadContext& context) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const auto named = json.is_string() ? ParseEnum<T>(TextOf(json)) : std::nullopt) {
                value = *named;
                return;
            }
        }
        Number number{};
        Codec<Number>::Read(json, number, context);
        value = static_cast<T>(number);
    }
    static Json Write(T value, JsonMode) { return static_cast<Number>(value); }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& json, std::string& value, ReadContext&) {
        value = detail::ReadString(json);
    }
    static Json Write(const std::string& value, JsonMode) { return value; }
};

template <>
struct Codec<Json> {
    static constexpr bool kNullable = true;
    static void Read(const Json& json, Json& value, ReadContext&) { value = json; }
    static Json Write(const Json& value, JsonMode) { return value; }
};

template <Record T>
struct Codec<T> {
    static void Read(const Json& json, T& value, ReadContext& context) {
        RecordView(value).Read(json, context);
    }
    static Json Write(const T& value, JsonMode mode) { return RecordView(value).Write(mode); }
    static void Remap(T& value, const CopyMap& copies) { RecordView(value).Remap(copies); }
};

template <class T>
struct Codec<std::optional<T>> {
    static constexpr bool kNullable = true;

    static void Read(const Json& json, std::optional<T>& value, ReadContext& context) {
        if (json.is_null()) return value.reset();
        if (!value) value = T();
        Codec<T>::Read(json, *value, context);
    }
    static Json Write(const std::optional<T>& value, JsonMode mode) {
        return value ? Codec<T>::Write(*value, mode) : Json();
    }
    static void Remap(std::optional<T>& value, const CopyMap& copies) {
        if (value) detail::Remap(*value, copies);
    }
};

template <detail::Sequence T>
struct Codec<T> {
    using Item = T::value_type;

    static void Read(const Json& json, T& items, ReadContext& context) {
        if (!json.is_array()) detail::ThrowUnexpected(json, "a list");
        items.clear();
        for (std::size_t index = 0; index < json.size(); ++index) {
            Item item = Item();
            detail::ReadAt(index, json[index], &item, ValueTypeOf<Item>(), context);
            if constexpr (requires { typename T::key_type; }) {
                items.insert(std::move(item));
            } else {
                items.push_back(std::move(item));
            }
        }
    }
    static Json Write(const T& items, JsonMode mode) {
        Json json = Json::array();
        for (const Item& item : items) json.push_back(Codec<Item>::Write(item, mode));
        return json;
    }
    static void Remap(T& items, const CopyMap& copies) {
        if constexpr (std::is_same_v<decltype(*items.begin()), Item&>) {
            for (Item& item : items) detail::Remap(item, copies);
        }
    }
};

template <class Item, std::size_t N>
struct Codec<std::array<Item, N>> {
    static void Read(const Json& json, std::array<Item, N>& items, ReadContext& context) {
        if (!json.is_array() || json.size() != N) {
            detail::ThrowUnexpected(json, fmt::format("a list of {}", N));
        }
        for (std::size_t index = 0; index < N; ++index) {
            detail::ReadAt(index, json[index], &items[index], ValueTypeOf<Item>(), context);
        }
    }
    static Json Write(const std::array<Item, N>& items, JsonMode mode) {
        return Codec<std::vector<Item>>::Write({items.begin(), items.end()}, mode);
    }
    static void Remap(std::array<Item, N>& items, const CopyMap& copies) {
        for (Item& item : items) detail::Remap(item, copies);
    }
};

template <detail::Mapping T>
struct Codec<T> {
    using Key = T::key_type;
    using Value = T::mapped_type;

    static void Read(const Json& json, T& entries, ReadContext& context) {
        if (!json.is_object()) detail::ThrowUnexpected(json, "an object");
        entries.clear();
        for (const auto& [name, member] : json.get_ref<const Json::object_t&>()) {
            Key key = Key();
            detail::ReadAt(name, Json(name), &key, ValueTypeOf<Key>(), context);
            detail::ReadAt(name, member, &entries[key], ValueTypeOf<Value>(), context);
        }
    }
    static Json Write(const T& entries, JsonMode mode) {
        Json json = Json::object();
        for (const auto& [key, value] : entries) {
            json[TextOf(Codec<Key>::Write(key, mode))] = Codec<Value>::Write(value, mode);
        }
        return json;
    }
    static void Remap(T& entries, const CopyMap& copies) {
        for (auto& entry : entries) detail::Remap(entry.second, copies);
    }
};

template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kNullable = true;

    static void Read(const Json& json, Ref<T>& ref, ReadContext& context) {
        Ref<Object> (*create)(const Json&) = nullptr;
        if constexpr (requires { T::CreateForJson(json); }) {
            create = [](const Json& source) -> Ref<Object> { return T::CreateForJson(source); };
        }
        ref = detail::ReadShared(json, TypeOf<T>(), create, context).template Cast<T>();
    }
    static Json Write(const Ref<T>& ref, JsonMode mode) {
        return ref.get() ? RecordView(*ref.AsObject()).Write(mode) : Json();
    }
    static void Remap(Ref<T>& ref, const CopyMap& copies) {
        const auto copy = copies.find(ref.AsObject());
        if (copy != copies.end()) ref = Ref(copy->second).template Cast<T>();
    }
};

/// Only a template can fill one, since something else must own the object. It is written as null.
template <class T>
struct Codec<Weak<T>> {
    static constexpr bool kNullable = true;

    static void Read(const Json& json, Weak<T>& weak, ReadContext& context) {
        Ref<T> ref;
        Codec<Ref<T>>::Read(json, ref, context);
        weak = ref;
    }
    static Json Write(const Weak<T>&, JsonMode) { return nullptr; }
    static void Remap(Weak<T>& weak, const CopyMap& copies) {
        Ref<T> ref = weak.Lock();
        Codec<Ref<T>>::Remap(ref, copies);
        weak = ref;
    }
};

/// Reads `json` over what `value` holds.
template <class T>
void ReadJson(const Json& json, T& value, ReadContext& context) {
    if (!json.is_null() || detail::Nullable<T>) Codec<T>::Read(json, value, context);
}

template <class T>
void ReadJson(const Json& json, T& value) {
    ReadContext lenient;
    ReadJson(json, value, lenient);
}

/// Null gives `T()`, so `FromJson<int>(Member(reply, "count"))` reads a key that may be absent.
template <class T>
T FromJson(const Json& json) {
    T value = T();
    ReadJson(json, value);
    return value;
}

template <class T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(ParseJson(text));
}

template <class T>
Json ToJson(const T& value, JsonMode mode = JsonMode::WithNulls) {
    return Codec<T>::Write(value, mode);
}

template <class T>
std::string ToJsonText(const T& value, JsonMode mode = JsonMode::WithNulls) {
    return DumpJson(ToJson(value, mode));
}

/// A context for our own files: it differs from the default in rejecting unknown keys.
class StrictReadContext : public ReadContext {
public:
    bool RejectsUnknownKeys() const override { return true; }
};

}  // namespace base

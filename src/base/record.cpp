/*
 * Reads, writes, copies and remaps records by visiting their fields and calling the functions in
 * each field's ValueType. Those functions lead back here for nested records, so one call can walk
 * a whole tree. On the way down ReadAt wraps the read of each member or element, and on the way
 * out an error collects one step of its place per level. ReadShared first settles which object a
 * reference gets, then fills it like any other record.
 */
#include "base/record.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace base {
namespace {

template <class F>
void ForEachField(RecordView record, F function) {
    struct Visitor final : FieldVisitor {
        explicit Visitor(F& target) : function(target) {}
        void Visit(std::string_view key, void* value, const ValueType& type) override {
            function(key, value, type);
        }
        F& function;
    } visitor(function);
    record.Visit(visitor);
}

template <class Number>
std::optional<Number> NumberInText(const Json& json) {
    return json.is_string() ? ParseNumber<Number>(TextOf(json)) : std::nullopt;
}

// Whole numbers never pass through a double. A fraction is rounded half to even.
template <class Integer>
Integer ReadInteger(const Json& json, Integer min, Integer max) {
    const auto checked = [&](auto number) {
        // These comparisons are by value across signedness, so -1 for an unsigned target is
        // refused instead of wrapping to a huge number.
        if (std::cmp_less(number, min) || std::cmp_greater(number, max)) {
            detail::ThrowUnexpected(json, fmt::format("a whole number from {} to {}", min, max));
        }
        return static_cast<Integer>(number);
    };
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 would pass through it as -1.
    if (json.is_number_unsigned()) return checked(json.get<std::uint64_t>());
    if (json.is_number_integer()) return checked(json.get<std::int64_t>());
    if (json.is_boolean()) return json.get<bool>();
    if (const auto number = NumberInText<Integer>(json)) return checked(*number);
    // Keeps the cast below defined: NaN and magnitudes from 2^63 up fail the test and end in the
    // throw. With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    if (json.is_number_float() && std::abs(json.get<double>()) < 0x1p63) {
        return checked(static_cast<std::int64_t>(std::nearbyint(json.get<double>())));
    }
    detail::ThrowUnexpected(json, "a whole number");
}

// `step` is a callable so that text such as "[3]" is formatted only when a read fails.
template <class Step>
void ReadWithin(Step step, const Json& json, void* value, const ValueType& type,
                ReadContext& context) {
    // The value keeps what it held. In a list of int, [1, null, 3] gives 1, 0, 3, because the
    // element was just default-constructed.
    if (json.is_null() && !type.nullable) return;
    try {
        type.read(json, value, context);
    } catch (const JsonError& error) {
        throw error.Within(step());
    } catch (const std::exception& error) {
        // Any other standard exception becomes a JsonError here, so it carries its place too and
        // the outer levels merely add their steps.
        throw JsonError(error.what()).Within(step());
    }
}

}  // namespace

namespace detail {

void ThrowUnexpected(const Json& json, std::string_view wanted) {
    constexpr std::size_t kLongestQuote = 40;
    std::string found = json.is_structured() ? std::string() : DumpJson(json);
    // Lists and objects arrive here as empty text and are named by type, as is any value whose
    // dump exceeds 40 bytes, to keep the message short.
    if (found.empty() || found.size() > kLongestQuote) found = json.type_name();
    throw JsonError(fmt::format("expected {}, found {}", wanted, found));
}

bool ReadBool(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>() != 0;
    if (json.is_string() && EqualsIgnoringCase(Trim(TextOf(json)), "true")) return true;
    if (json.is_string() && EqualsIgnoringCase(Trim(TextOf(json)), "false")) return false;
    // Reached by text that is neither word: "0" gives false and "2" gives true, while "yes" falls
    // through to the throw.
    if (const auto number = NumberInText<std::int64_t>(json)) return *number != 0;
    ThrowUnexpected(json, "true or false");
}

double ReadDouble(const Json& json) {
    if (json.is_number()) return json.get<double>();
    if (json.is_boolean()) return json.get<bool>();
    if (const auto number = NumberInText<double>(json)) return *number;
    ThrowUnexpected(json, "a number");
}

std::int64_t ReadSigned(const Json& json, std::int64_t min, std::int64_t max) {
    return ReadInteger(json, min, max);
}

std::uint64_t ReadUnsigned(const Json& json, std::uint64_t max) {
    return ReadInteger<std::uint64_t>(json, 0, max);
}

std::string ReadString(const Json& json) {
    if (json.is_structured()) ThrowUnexpected(json, "a text");
    return TextOf(json);
}

void ReadAt(std::string_view key, const Json& json, void* value, const ValueType& type,
            ReadContext& context) {
    ReadWithin([key] { return key; }, json, value, type, context);
}

void ReadAt(std::size_t index, const Json& json, void* value, const ValueType& type,
            ReadContext& context) {
    ReadWithin([index] { return fmt::format("[{}]", index); }, json, value, type, context);
}

Ref<Object> ReadShared(const Json& json, const TypeInfo& type, Ref<Object> (*create)(const Json&),
                       ReadContext& context) {
    if (json.is_null()) return nullptr;
    if (Ref<Object> resolved = context.Resolve(json, type)) return resolved;
    // Checked only after Resolve, since a context may accept a value that is not an object, such
    // as a text.
    if (!json.is_object()) ThrowUnexpected(json, "an object");

    // Only our own content may choose a class by name: a peer's "type" is just one of its fields.
    const Json& name = Member(json, "type");
    const TypeInfo* named =
        context.RejectsUnknownKeys() && name.is_string() ? TypeInfo::Find(TextOf(name)) : nullptr;
    // A named class that does not fit the field is dropped. "type" then loses its exemption below,
    // and is refused as unknown unless the record has a field of that name.
    if (named && !named->IsA(type)) named = nullptr;

    const Ref<Object> object = create ? create(json) : (named ? *named : type).Create();
    // `create` may return an empty reference; no field is read then, and the result is empty.
    if (object) RecordView(*object).Read(json, context, named ? "type" : "");
    return object;
}

}  // namespace detail

void RecordView::Read(const Json& json, ReadContext& context, std::string_view ownKey) const {
    if (!json.is_object()) detail::ThrowUnexpected(json, "an object");
    const auto& members = json.get_ref<const Json::object_t&>();

    // All keys are checked before the first field is assigned, so an unknown key at this level
    // leaves this record unchanged.
    if (context.RejectsUnknownKeys()) {
        for (const auto& [name, member] : members) {
            bool known = name == ownKey;
            ForEachField(*this, [&](std::string_view key, void*, const ValueType&) {
                known = known || EqualsIgnoringCase(name, key);
            });
            if (!known) throw JsonError("unknown key").Within(name);
        }
    }

    ForEachField(*this, [&](std::string_view key, void* value, const ValueType& type) {
        // An exact match wins over one that differs in case: for {"Name": 1, "name": 2}, the field
        // "name" reads 2. Without either, the field is not touched.
        auto member = std::ranges::find_if(members, [&](auto& each) { return each.first == key; });
        if (member == members.end()) {
            member = std::ranges::find_if(
                members, [&](auto& each) { return EqualsIgnoringCase(each.first, key); });
        }
        if (member != members.end()) detail::ReadAt(key, member->second, value, type, context);
    });
}

Json RecordView::Write(JsonMode mode) const {
    Json json = Json::object();
    auto& members = json.get_ref<Json::object_t&>();

    // The keys are const, so growing the list would copy every value in it.
    std::size_t count = 0;
    ForEachField(*this, [&](std::string_view, void*, const ValueType&) { ++count; });
    members.reserve(count);

    ForEachField(*this, [&](std::string_view key, void* value, const ValueType& type) {
        Json written = type.write(value, mode);
        // `isZero` holds for scalars alone, so empty texts and lists are still written. A field's
        // null shows only in the written value, which is why writing comes first.
        if (mode == JsonMode::OmitDefaults && (written.is_null() || type.isZero(value))) return;
        members.emplace_back(std::string(key), std::move(written));
    });
    return json;
}

void RecordView::CopyFrom(RecordView source) const {
    // The source's fields, on a list that keeps its storage from copy to copy: a director copies
    // its clips at every start. A field that is a record copies itself on top, and takes its own
    // entries off again.
    thread_local std::vector<const void*> values;
    // Nested calls stack their entries. If a record of 3 fields holds one of 2, the outer call has
    // `first` 0 and the inner one 3; the inner call uses entries 3 and 4, then shrinks the list
    // back to 3.
    const std::size_t first = values.size();
    // A destructor does this so that the list also shrinks when an assignment throws.
    const struct Restore {
        std::size_t size;
        ~Restore() { values.resize(size); }
    } restore{first};
    ForEachField(source,
                 [&](std::string_view, void* value, const ValueType&) { values.push_back(value); });
    const std::size_t count = values.size() - first;
    long long index = 0;
    ForEachField(*this, [&](std::string_view, void* value, const ValueType& type) {
        const auto position = static_cast<std::size_t>(index);
        if (position >= count) ThrowIndexOutOfRange(index, count);
        // Fields are paired by position, not by key, and `assign` casts both pointers to this
        // field's type, so the two records must visit the same fields in the same order. The entry
        // is looked up anew each time because a nested copy may have moved the list's storage.
        type.assign(value, values[first + position]);
        ++index;
    });
}

// Nested records, lists and map values are walked too, but a Ref is not followed into its object,
// so each copied object needs its own call. A reference whose object is not in `copies` stays as
// it is.
void RecordView::Remap(const CopyMap& copies) const {
    ForEachField(*this, [&](std::string_view, void* value, const ValueType& type) {
        type.remap(value, copies);
    });
}

}  // namespace base

/*
 * Converts maths values to and from JSON. Reading branches on the JSON's shape: an object goes
 * through a RecordView over Components, which names the value's parts, and anything else goes to
 * the ReadCompact overload for the type. Writing takes the record path alone, so compact forms are
 * accepted but not produced.
 */
#include "base/math_codecs.h"

namespace base {
namespace {

/// Makes a record of a maths value.
template <class T>
struct Components {
    // A reference, so fields read through the record land directly in the caller's value.
    T& value;

    static constexpr std::array<std::string_view, 4> kAxes{"x", "y", "z", "w"};

    void VisitFields(FieldVisitor& visit) {
        if constexpr (std::is_same_v<T, Color>) {
            visit("r", value.r), visit("g", value.g), visit("b", value.b), visit("a", value.a);
        } else if constexpr (std::is_same_v<T, Rect>) {
            visit("x", value.x), visit("y", value.y);
            visit("width", value.width), visit("height", value.height);
        } else if constexpr (std::is_same_v<T, Bounds>) {
            visit("center", value.center), visit("size", value.size);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            visit("x", value.x), visit("y", value.y), visit("z", value.z), visit("w", value.w);
        } else {
            // The vector's length picks how many names are used: a Vector2 visits x and y only.
            for (int axis = 0; axis < T::length(); ++axis) visit(kAxes[axis], value[axis]);
        }
    }
};

template <int N, class Number>
void ReadCompact(const Json& json, glm::vec<N, Number>& vector) {
    if (json.is_number()) {
        vector = glm::vec<N, Number>(FromJson<Number>(json));
        return;
    }
    // Parsed in full before the first assignment, so a throw here leaves the vector unchanged.
    const auto numbers = FromJson<std::array<Number, N>>(json);
    for (int axis = 0; axis < N; ++axis) vector[axis] = numbers[axis];
}

void ReadCompact(const Json& json, Quaternion& rotation) {
    if (json.size() == 4) {
        const auto v = FromJson<Vector4>(json);
        // JSON puts w last but the constructor takes it first. Normalizing makes [0, 0, 0, 2] the
        // same as [0, 0, 0, 1].
        rotation = glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
    } else {
        rotation = FromEuler(FromJson<Vector3>(json));
    }
}

void ReadCompact(const Json& json, Color& color) {
    if (json.is_array()) {
        // Three numbers get alpha 1: [1, 0, 0] becomes (1, 0, 0, 1).
        color = Color::FromVector(json.size() == 3 ? Vector4(FromJson<Vector3>(json), 1)
                                                   : FromJson<Vector4>(json));
    } else if (const auto parsed = Color::ParseHtml(TextOf(json))) {
        color = *parsed;
    } else {
        detail::ThrowUnexpected(json, "a colour");
    }
}

void ReadCompact(const Json& json, Rect& rect) {
    const auto [x, y, width, height] = FromJson<std::array<float, 4>>(json);
    rect = {x, y, width, height};
}

// Codec::Read needs an overload for each type; Bounds has no compact form, so this one always
// reports an error.
void ReadCompact(const Json& json, Bounds&) {
    detail::ThrowUnexpected(json, "an object");
}

}  // namespace

template <MathValue T>
void Codec<T>::Read(const Json& json, T& value, ReadContext& context) {
    if (!json.is_object()) return ReadCompact(json, value);
    Components<T> components{value};
    RecordView(components).Read(json, context);
}

template <MathValue T>
Json Codec<T>::Write(const T& value, JsonMode mode) {
    // Components needs a mutable reference because reading shares it.
    Components<T> components{const_cast<T&>(value)};
    return RecordView(components).Write(mode);
}

// The member bodies are defined in this source file, so a type added to MathValue needs its own
// line here to link.
template struct Codec<Vector2>;
template struct Codec<Vector3>;
template struct Codec<Vector4>;
template struct Codec<Vector2Int>;
template struct Codec<Vector3Int>;
template struct Codec<Quaternion>;
template struct Codec<Color>;
template struct Codec<Rect>;
template struct Codec<Bounds>;

}  // namespace base

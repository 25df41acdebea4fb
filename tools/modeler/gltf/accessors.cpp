/*
 * Reads glTF accessors into plain doubles, packs numbers back into bytes, and puts right a model's
 * attribute values and bounds. ReadAccessor is the way in for the rest: it takes the numbers from
 * the buffer view, or zeros where there is none, and lays the sparse values over them. SetBounds
 * and MendValues start from its result, and MendBounds goes through SetBounds. Mended values are
 * not written over the old bytes but appended as a new view, to which the accessor is then
 * pointed.
 */
#include "modeler/gltf/accessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <span>
#include <string_view>

namespace modeler {
namespace {

using namespace base;

/// A small file could otherwise ask for any amount of memory.
constexpr std::size_t kMaxNumbers = std::size_t(1) << 28;

int WidthOf(std::string_view type) {
    static constexpr std::pair<std::string_view, int> kWidths[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
        {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& [name, width] : kWidths) {
        if (name == type) return width;
    }
    throw Error("its type \"{}\" is none of glTF's", type);
}

// Copies the bytes out rather than reading through a cast pointer, since an element may lie at an
// address that its type is not aligned for. Integers come back as stored, not normalised: a byte
// of 255 gives 255.0, not 1.0.
double NumberAt(const char* bytes, int component) {
    const auto as = [bytes]<class T>(T) {
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return static_cast<double>(value);
    };
    switch (component) {
        case 5120: return as(std::int8_t{});
        case 5121: return as(std::uint8_t{});
        case 5122: return as(std::int16_t{});
        case 5123: return as(std::uint16_t{});
        case 5125: return as(std::uint32_t{});
        default: return as(float{});
    }
}

int ComponentOf(const Json& json) {
    const Json& type = Member(json, "componentType");
    if (!type.is_number_integer()) throw Error("it has no component type");
    return type.get<int>();
}

/// `count` elements of `width` components from a buffer view, `stride` bytes apart (0 if packed).
std::vector<double> ReadElements(const GlbParts& parts, const Json& where, int component, int width,
                                 std::size_t count) {
    const std::size_t view = CountAt(where, "bufferView");
    const std::string_view bytes = parts.ViewBytes(static_cast<int>(view));
    const std::size_t size = ComponentSize(component) * width;
    const std::size_t given = CountAt(Member(parts.document, "bufferViews")[view], "byteStride");
    const std::size_t stride = given == 0 ? size : given;
    const std::size_t offset = CountAt(where, "byteOffset");
    if (stride < size) throw Error("its elements of {} bytes lie {} bytes apart", size, stride);
    const std::size_t room = offset > bytes.size() ? 0 : bytes.size() - offset;
    // The last element needs only its own bytes, not a whole stride. Three elements of 12 bytes,
    // 16 apart, need 2 * 16 + 12 = 44: with 44 there, (44 - 12) / 16 = 2 passes; with 43 it is 1
    // and throws. Dividing keeps a huge count from overflowing, and testing `room < size` first
    // keeps the subtraction from wrapping.
    if (count > 0 && (room < size || (room - size) / stride < count - 1)) {
        throw Error("it is longer than its buffer view {}", view);
    }
    std::vector<double> numbers(count * width);
    for (std::size_t element = 0; element < count; ++element) {
        const char* at = bytes.data() + offset + element * stride;
        for (int part = 0; part < width; ++part) {
            numbers[element * width + part] =
                NumberAt(at + part * ComponentSize(component), component);
        }
    }
    return numbers;
}

// Lays the sparse values over those already in `values`, which must hold all the accessor's
// elements. Places and patches run in parallel: with width 3, a second place of 9 copies
// patches[3..5] to numbers[27..29]. Of two values for one place, the later stays.
void Patch(const GlbParts& parts, const Json& sparse, int component, AccessorValues& values) {
    const std::size_t count = CountAt(sparse, "count");
    if (count > values.Count()) throw Error("it has more sparse values than elements");
    const Json& indices = Member(sparse, "indices");
    const std::vector<double> places = ReadElements(parts, indices, ComponentOf(indices), 1, count);
    const std::vector<double> patches =
        ReadElements(parts, Member(sparse, "values"), component, values.width, count);
    for (std::size_t patch = 0; patch < count; ++patch) {
        if (places[patch] >= double(values.Count())) {
            throw Error("a sparse value is for element {}, past its {}", places[patch],
                        values.Count());
        }
        std::copy_n(&patches[patch * values.width], values.width,
                    &values.numbers[std::size_t(places[patch]) * values.width]);
    }
}

// Its message names the accessor, so ReadAccessor calls it outside its try, or the number would be
// given twice.
const Json& AccessorJson(const Json& document, std::size_t index) {
    const Json& accessors = Member(document, "accessors");
    if (!accessors.is_array() || index >= accessors.size()) {
        throw Error("there is no accessor {}", index);
    }
    return accessors[index];
}

/// Of each component.
std::pair<std::vector<double>, std::vector<double>> BoundsOf(const AccessorValues& values) {
    // The running bound stands first in min and max, so a NaN, which compares false, leaves it as
    // it was. With width 3, numbers[4] counts towards component 1.
    std::vector<double> low(values.width, INFINITY), high(values.width, -INFINITY);
    for (std::size_t at = 0; at < values.numbers.size(); ++at) {
        low[at % values.width] = std::min(low[at % values.width], values.numbers[at]);
        high[at % values.width] = std::max(high[at % values.width], values.numbers[at]);
    }
    return {low, high};
}

/// Of the floats of one attribute, `width` a vertex.
void Tidy(std::string_view name, std::span<float> values, int width) {
    const auto each = [&](auto&& mend) {
        for (std::size_t at = 0; at + width <= values.size(); at += width) {
            mend(values.subspan(at, width));
        }
    };
    const auto unit = [](std::span<float> vector) {
        float length = 0;
        for (const float part : vector) length += part * part;
        length = std::sqrt(length);
        // A zero vector has no direction, and dividing by its length would give NaN, so it is left
        // alone. (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        if (length == 0 || !std::isfinite(length)) return;
        for (float& part : vector) part /= length;
    };
    if (name.starts_with("COLOR_")) {
        for (float& value : values) value = std::clamp(value, 0.0f, 1.0f);
    } else if (name.starts_with("WEIGHTS_")) {
        each([](std::span<float> weights) {
            float sum = 0;
            // The sum is of the clamped weights: {0.6, 0.3, 0.3, -0.1} counts as {0.6, 0.3, 0.3,
            // 0}, sums to 1.2 and becomes {0.5, 0.25, 0.25, 0}.
            for (float& weight : weights) sum += weight = std::clamp(weight, 0.0f, 1.0f);
            if (sum == 0) return;
            for (float& weight : weights) weight /= sum;
            // The largest takes up what rounding leaves, so that they sum to 1 exactly.
            float& largest = *std::ranges::max_element(weights);
            // Zeroed first, so that `rest` adds up the others alone.
            largest = 0;
            float rest = 0;
            for (const float weight : weights) rest += weight;
            largest = 1 - rest;
        });
    } else if (name == "NORMAL") {
        each(unit);
    } else if (name == "TANGENT" && width == 4) {
        each([&](std::span<float> tangent) {
            // The fourth number is a sign, not part of the direction, so it stays out of the
            // length. A sign of 0 becomes 1.
            unit(tangent.first(3));
            tangent[3] = tangent[3] < 0 ? -1.0f : 1.0f;
        });
    }
}

// Has to name whatever Tidy has a branch for: MendValues skips other attributes before it reads
// their accessors.
bool IsTidied(std::string_view name) {
    return name == "NORMAL" || name == "TANGENT" || name.starts_with("COLOR_") ||
           name.starts_with("WEIGHTS_");
}

}  // namespace

// Also the gate for component types: the switches in NumberAt and EncodeValues take an unlisted
// one for float, and rely on this having thrown before they are reached.
std::size_t ComponentSize(int component) {
    switch (component) {
        case 5120:
        case 5121: return 1;
        case 5122:
        case 5123: return 2;
        case 5125:
        case 5126: return 4;
        default: throw Error("its component type {} is none of glTF's", component);
    }
}

// Casts without rounding or scaling: 2.9 stored as an integer becomes 2. The numbers must already
// fit the type, since C++ leaves an out-of-range cast undefined.
std::string EncodeValues(const std::vector<double>& numbers, int component) {
    const std::size_t size = ComponentSize(component);
    std::string bytes(numbers.size() * size, '\0');
    for (std::size_t at = 0; at < numbers.size(); ++at) {
        char* place = bytes.data() + at * size;
        const double number = numbers[at];
        const auto put = [place]<class T>(T value) { std::memcpy(place, &value, sizeof value); };
        switch (component) {
            case 5120: put(static_cast<std::int8_t>(number)); break;
            case 5121: put(static_cast<std::uint8_t>(number)); break;
            case 5122: put(static_cast<std::int16_t>(number)); break;
            case 5123: put(static_cast<std::uint16_t>(number)); break;
            case 5125: put(static_cast<std::uint32_t>(number)); break;
            default: put(static_cast<float>(number)); break;
        }
    }
    return bytes;
}

bool MendValues(GlbParts& parts, std::vector<std::string>& warnings) {
    // Within this, a value is taken as it is: the least that a file of floats can be off by.
    constexpr double kSlack = 1e-6;
    // Primitives may share an accessor: its first use here mends it and later ones pass it by, so
    // it is not warned of twice.
    std::set<std::size_t> seen;
    bool changed = false;
    const Json& meshes = Member(parts.document, "meshes");
    for (std::size_t mesh = 0; mesh < meshes.size(); ++mesh) {
        for (const Json& primitive : Member(meshes[mesh], "primitives")) {
            for (const auto& [name, index] : Member(primitive, "attributes").items()) {
                // The name is tested before the insert, so that an accessor first met under a name
                // that is not tidied does not count as seen. Accessors of integers are left as
                // they are.
                if (!IsTidied(name) || !index.is_number_unsigned() ||
                    !seen.insert(index.get<std::size_t>()).second ||
                    ComponentOf(AccessorJson(parts.document, index.get<std::size_t>())) != 5126) {
                    continue;
                }
                const AccessorValues values = ReadAccessor(parts, index.get<std::size_t>());
                if (name.starts_with("WEIGHTS_") &&
                    std::ranges::any_of(values.numbers, [](double weight) { return weight < 0; })) {
                    warnings.push_back(fmt::format(
                        "{}: accessor {} ({}) has weights below 0, which glTF forbids: they are "
                        "taken as 0",
                        NameOf(meshes[mesh], "mesh", mesh), index.get<std::size_t>(), name));
                }
                std::vector<float> floats(values.numbers.begin(), values.numbers.end());
                Tidy(name, floats, values.width);
                // One number off by more than the slack has the whole accessor written anew: a
                // normal of (0, 0, 1.01) does, while one of (0, 0, 1.0000002) keeps its bytes.
                const bool off = !std::ranges::equal(
                    floats, values.numbers,
                    [](float mended, double given) { return std::abs(mended - given) <= kSlack; });
                if (!off) continue;
                Json& accessor = parts.document["accessors"][index.get<std::size_t>()];
                // The old view stays for now, as another accessor may still name it;
                // DropUnusedViews settles that after the walk.
                accessor["bufferView"] = parts.AddVertexView(
                    EncodeValues({floats.begin(), floats.end()}, 5126), 4 * values.width);
                // Both described the old data. The new view begins with the first element and has
                // the sparse values worked in; a `sparse` left here would lay the unmended ones
                // over it again. The accessor's min and max are not touched, so MendBounds has to
                // run afterwards for them to match.
                accessor.erase("byteOffset");
                accessor.erase("sparse");
                changed = true;
            }
        }
    }
    if (changed) parts.DropUnusedViews();
    return changed;
}

AccessorValues ReadAccessor(const GlbParts& parts, std::size_t index) {
    const Json& accessor = AccessorJson(parts.document, index);
    try {
        AccessorValues values{.width = WidthOf(TextOf(Member(accessor, "type")))};
        const int component = ComponentOf(accessor);
        const std::size_t count = CountAt(accessor, "count");
        // Dividing keeps count * width from overflowing: a VEC3 may have 268435456 / 3 = 89478485
        // elements. This matters most without a buffer view, where no bytes back up the count.
        if (count > kMaxNumbers / values.width) throw Error("it is too large");
        if (accessor.contains("bufferView")) {
            values.numbers = ReadElements(parts, accessor, component, values.width, count);
        } else {
            values.numbers.assign(count * values.width, 0);
        }
        if (accessor.contains("sparse")) Patch(parts, accessor["sparse"], component, values);
        return values;
    } catch (const Error& error) {
        throw Error("accessor {}: {}", index, error.what());
    }
}

void SetBounds(GlbParts& parts, std::size_t index) {
    const AccessorValues values = ReadAccessor(parts, index);
    const auto [low, high] = BoundsOf(values);
    Json& accessor = parts.document["accessors"][index];
    const bool floats = ComponentOf(accessor) == 5126;
    const auto list = [floats](const std::vector<double>& numbers) {
        Json list = Json::array();
        for (const double number : numbers) {
            // The number was read from a float, so casting it back loses nothing; 64 bits hold the
            // range of the integer types, signed or not.
            list.push_back(floats ? JsonFloat(static_cast<float>(number))
                                  : Json(static_cast<std::int64_t>(number)));
        }
        return list;
    };
    accessor["min"] = list(low);
    accessor["max"] = list(high);
}

// Gathers the POSITION accessors first, morph targets included, because they get bounds even if
// they have none. Of the others, only those with both min and max are worked out again.
bool MendBounds(GlbParts& parts) {
    std::set<std::size_t> positions;
    for (const Json& mesh : Member(parts.document, "meshes")) {
        for (const Json& primitive : Member(mesh, "primitives")) {
            const Json& own = Member(Member(primitive, "attributes"), "POSITION");
            if (own.is_number_unsigned()) positions.insert(own.get<std::size_t>());
            for (const Json& target : Member(primitive, "targets")) {
                const Json& moved = Member(target, "POSITION");
                if (moved.is_number_unsigned()) positions.insert(moved.get<std::size_t>());
            }
        }
    }
    bool changed = false;
    const Json& accessors = Member(parts.document, "accessors");
    for (std::size_t index = 0; index < accessors.size(); ++index) {
        // A copy, since SetBounds overwrites min and max and the old ones are still needed, to
        // compare and to put back.
        const Json given = accessors[index];
        const bool bounded = given.contains("min") && given.contains("max");
        if (!bounded && !positions.contains(index)) continue;
        SetBounds(parts, index);
        const Json& mended = parts.document["accessors"][index];
        // Compared as the floats that they stand for.
        const auto same = [](const Json& a, const Json& b) {
            if (!a.is_array() || a.size() != b.size()) return false;
            for (std::size_t at = 0; at < a.size(); ++at) {
                // One float may be written with different digits: 0.1 and 0.10000000149 are equal
                // here.
                if (float(a[at].get<double>()) != float(b[at].get<double>())) return false;
            }
            return true;
        };
        if (bounded && same(given["min"], mended["min"]) && same(given["max"], mended["max"])) {
            // Equal bounds keep the digits that they were given with, and do not count as a
            // change.
            parts.document["accessors"][index] = given;
        } else {
            changed = true;
        }
    }
    return changed;
}

}  // namespace modeler

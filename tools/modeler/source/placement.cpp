/*
 * Works out where the copies of a part go. ReadCopies starts with one copy, lets each "repeat"
 * rule and then "radial" multiply the list, and finally drops copies by their "if" and adds the
 * part's own placement. Numbers reach the part through nested scopes, so its values and placement
 * can differ from copy to copy. Mirrors are read separately, as a list of matrices.
 */
#include "modeler/source/placement.h"

namespace modeler {
namespace {

constexpr int kMaxCopies = 1000;

Matrix4 Turned(const Quaternion& rotation) {
    return glm::mat4_cast(rotation);
}

/// Replaces each copy by `count` of them, which see their number as `index`, their count as "n"
/// and their share of the way as "t".
void Multiply(std::vector<Copy>& copies, const std::string& index, int count,
              const std::function<Matrix4(int)>& placement) {
    std::vector<Copy> multiplied;
    for (const Copy& copy : copies) {
        for (int number = 0; number < count; ++number) {
            // Five copies get 0, 0.25, 0.5, 0.75 and 1. A single one gets 0, which avoids dividing
            // by zero.
            const float share = count > 1 ? number / (count - 1.0f) : 0;
            // The new placement goes on the left, so a later rule moves whole groups made by
            // earlier ones. Its "n" and "t" hide theirs, while the index letters differ.
            multiplied.push_back(
                {copy.part.WithNumber(index, number).WithNumber("n", count).WithNumber("t", share),
                 placement(number) * copy.placement});
        }
    }
    copies = std::move(multiplied);
}

}  // namespace

Quaternion ReadRotation(const Source& angles, const Vector3& axis) {
    return angles.IsList() ? FromEuler(angles.Vector()) : AngleAxis(angles.Number(0), axis);
}

Matrix4 ReadPlacement(const Source& part, const Vector3& axis) {
    const Quaternion aim = FromToRotation(kUp, part["aim"].Vector(kUp));
    // Outside models "on" is not asked for, so it does not count as a known key there.
    const Source position = axis == kUp && part["on"] ? part["on"] : part["at"];
    return ComposeMatrix(position.Vector({}), ReadRotation(part["rotate"], axis) * aim,
                         part["scale"].Vector(Vector3(1)));
}

std::vector<Copy> ReadCopies(const Source& part, const std::vector<Source>& arguments,
                             const Vector3& axis) {
    const Source whole = part.WithValues(arguments);
    // Starts from the part without its values: they are added for each copy below, where they can
    // use its number.
    std::vector<Copy> copies{{part, {}}};
    char index = 'i';
    for (const Source& repeat : whole["repeat"].Items()) {
        const Source rule = repeat.IfObject();
        const int count = (rule ? rule["count"] : repeat).Integer(0, kMaxCopies);
        // Four centred copies start at -1.5 and so stand at -1.5, -0.5, 0.5 and 1.5 steps.
        const float first = rule["center"].Flag() ? (1 - count) / 2.0f : 0;
        const Vector3 step = rule["step"].Vector({});
        const Vector3 turn =
            rule["turn"].IsList() ? rule["turn"].Vector() : axis * rule["turn"].Number(0);
        Multiply(copies, {index++}, count, [&](int number) {
            const float times = first + number;
            return ComposeMatrix(step * times, FromEuler(turn * times), Vector3(1));
        });
    }
    if (const Source radial = whole["radial"]) {
        const int count = radial.Integer(1, kMaxCopies);
        Multiply(copies, {index}, count,
                 [&](int number) { return Turned(AngleAxis(360.0f * number / count, axis)); });
    }

    std::vector<Copy> wanted;
    for (const Copy& copy : copies) {
        const Source inside = copy.part.WithValues(arguments);
        if (!inside["if"].Flag(true)) continue;
        wanted.push_back({inside, copy.placement * ReadPlacement(inside, axis)});
    }
    // With no copy left, nothing has read the part's members, and RejectUnknownKeys would complain
    // about them.
    if (wanted.empty()) whole.Skip();
    return wanted;
}

std::vector<Matrix4> ReadMirrors(const Source& part) {
    std::vector<Matrix4> mirrors(1);
    const Vector3 axes = ReadAxes(part["mirror"]);
    for (int axis = 0; axis < 3; ++axis) {
        if (axes[axis] == 0) continue;
        // Loops over a copy, as the list grows meanwhile. "xz" gives the identity, x, z, and both
        // together.
        for (Matrix4 mirror : std::vector(mirrors)) {
            mirror[axis][axis] = -1;
            mirrors.push_back(mirror);
        }
    }
    return mirrors;
}

Vector3 ReadAxes(const Source& letters) {
    Vector3 axes;
    for (const char letter : letters ? letters.Text() : "") {
        if (letter < 'x' || letter > 'z') letters.Fail("expected some of the letters x, y and z");
        axes[letter - 'x'] = 1;
    }
    return axes;
}

int ReadAxis(const Source& letter, int fallback) {
    // Choice gives 0 for an absent text, so the fallback has to be handled here.
    return letter ? letter.Choice({"x", "y", "z"}) : fallback;
}

}  // namespace modeler

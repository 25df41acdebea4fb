#pragma once

#include "modeler/source/source.h"

// Where a part of a model or a layer of a picture goes, and how often. `axis` is what a single
// angle turns about: y in models, z in pictures.

namespace modeler {

/// Euler angles, or one angle about the axis.
Quaternion ReadRotation(const Source& angles, const Vector3& axis);

/// "scale", then "aim", then "rotate", then "at" or "on".
Matrix4 ReadPlacement(const Source& part, const Vector3& axis);

struct Copy {
    Source part;  ///< Sees its values and its number.
    Matrix4 placement;
};

/// One for each that "repeat" and "radial" ask for, less those whose "if" is not met.
std::vector<Copy> ReadCopies(const Source& part, const std::vector<Source>& arguments,
                             const Vector3& axis);

/// The identity, and the reflections that "mirror" asks for.
std::vector<Matrix4> ReadMirrors(const Source& part);

/// 1 for each axis that a text such as "xz" names.
Vector3 ReadAxes(const Source& letters);

/// The number of the axis "x", "y" or "z".
int ReadAxis(const Source& letter, int fallback);

}  // namespace modeler

#pragma once

#include "modeler/geometry/geometry.h"

namespace modeler {

/// One of the simple solids that melt together into a blend.
struct Blob {
    enum class Kind { Ellipsoid, Box, Limb, Torus };

    Kind kind = Kind::Ellipsoid;
    Vector3 size;            ///< Radii; half a box's size; a limb's two radii; a torus's two radii.
    float round = 0;         ///< A box's edge radius.
    Vector3 from, to;        ///< A limb's ends.
    bool continues = false;  ///< It is the next limb of a tube: the two join without swelling.
    Matrix4 toLocal;         ///< From the blend's space. It keeps lengths.
    float softness = 0;      ///< Over what distance it melts into the blobs before it.
    bool carves = false;
    Vector4 color{1};

    bool operator==(const Blob&) const = default;
};

/// The surface of the blobs, in about that many triangles.
Geometry Blend(const std::vector<Blob>& blobs, int triangles);

/// Moves a surface that is near to that of the blobs onto it.
void SettleOn(const std::vector<Blob>& blobs, Geometry& geometry);

}  // namespace modeler

#pragma once

#include "base/math.h"

namespace diorama {

/// An object's unrotated size, and an extension beyond its own box, in grid units.
struct FurnitureSize {
    Vector3Int Size;
    Vector3Int AddSize;
    Vector3Int AddPosition;  ///< Of the extension, from the object's corner. May be negative.

    /// The box that holds both, relative to the object's corner.
    Vector3Int BoundPosition() const { return glm::min(AddPosition, 0); }
    Vector3Int BoundSize() const { return glm::max(Size, AddPosition + AddSize) - BoundPosition(); }

    bool operator==(const FurnitureSize&) const = default;
};

}  // namespace diorama

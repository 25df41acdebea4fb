#pragma once

#include "catalog/forward.h"
#include "catalog/furniture_size.h"
#include "catalog/stack_type.h"

// What the space asks of a prop's row, in its own vocabulary. A question whose block is absent from
// the row throws NullReferenceError, every time it is asked.

namespace diorama {

/// Unrotated, in grid units.
Vector3Int SizeOf(const ::Asset::Prop& prop);

/// No prop of the catalogue has an extension, so only `Size` is set.
FurnitureSize AllSizeOf(const ::Asset::Prop& prop);

/// Whether it is flat, as a carpet is.
bool IsZeroThick(const ::Asset::Prop& prop);

/// Never `None`: a prop without any flag is `Nothing`.
StackType StackTypeOf(const ::Asset::Prop& prop);

/// The faces against which it may be placed. The bits are those of the space's own FaceDirection.
::Asset::FaceDirection DirectionOf(const ::Asset::Prop& prop);

/// The placement rules know these kinds, but the catalogue has no way to describe them.
constexpr bool IsCube(const ::Asset::Prop&) {
    return false;
}
constexpr bool IsCloth(const ::Asset::Prop&) {
    return false;
}
constexpr bool CanInteraction(const ::Asset::Prop&) {
    return false;
}

}  // namespace diorama

#pragma once

#include "base/error.h"
#include "base/math.h"
#include "catalog/forward.h"

// The catalogue's vector messages as the engine's vectors, and back.

namespace diorama {

Vector2 ToVector(const ::Asset::Vector2& message);
Vector3 ToVector(const ::Asset::Vector3& message);
Vector4 ToVector(const ::Asset::Vector4& message);

/// Each component is truncated toward zero.
Vector3Int ToVector3Int(const ::Asset::Vector3& message);

::Asset::Vector2 ToMessage(const Vector2& vector);
::Asset::Vector3 ToMessage(const Vector3& vector);
::Asset::Vector3 ToMessage(const Vector3Int& vector);
::Asset::Vector4 ToMessage(const Vector4& vector);

/// The size, in grid units, in the common info of a prop or a motion. Throws NullReferenceError if
/// the size or the whole block is absent, which the generated accessors would read as zeros.
template <class CommonInfo>
Vector3Int GridSizeOf(const CommonInfo& info) {
    if (!info.has_size()) throw NullReferenceError("{} has no size", info.GetTypeName());
    return ToVector3Int(info.size());
}

}  // namespace diorama

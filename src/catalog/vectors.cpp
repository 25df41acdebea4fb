/*
 * Copies vectors field by field between messages and engine types, so the x, y, z, w order in the
 * braces has to match the engine members' order.
 */
#include "catalog/vectors.h"

#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"

namespace diorama {

Vector2 ToVector(const ::Asset::Vector2& message) {
    return {message.x(), message.y()};
}

Vector3 ToVector(const ::Asset::Vector3& message) {
    return {message.x(), message.y(), message.z()};
}

Vector4 ToVector(const ::Asset::Vector4& message) {
    return {message.x(), message.y(), message.z(), message.w()};
}

// Rounds (2.9, -2.9, 0.5) to (2, -2, 0); flooring would give -3 for the second.
Vector3Int ToVector3Int(const ::Asset::Vector3& message) {
    return {TruncateToInt(message.x()), TruncateToInt(message.y()), TruncateToInt(message.z())};
}

::Asset::Vector2 ToMessage(const Vector2& vector) {
    ::Asset::Vector2 message;
    message.set_x(vector.x);
    message.set_y(vector.y);
    return message;
}

::Asset::Vector3 ToMessage(const Vector3& vector) {
    ::Asset::Vector3 message;
    message.set_x(vector.x);
    message.set_y(vector.y);
    message.set_z(vector.z);
    return message;
}

::Asset::Vector3 ToMessage(const Vector3Int& vector) {
    // Widening to Vector3 first picks the overload above; passing `vector` as it is would make
    // this function call itself without end.
    return ToMessage(Vector3(vector));
}

::Asset::Vector4 ToMessage(const Vector4& vector) {
    ::Asset::Vector4 message;
    message.set_x(vector.x);
    message.set_y(vector.y);
    message.set_z(vector.z);
    message.set_w(vector.w);
    return message;
}

}  // namespace diorama

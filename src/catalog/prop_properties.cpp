/*
 * Answers placement questions from a prop's row. Each answer is worked out anew from the row's
 * blocks, with nothing kept between calls. The stacking flags join two halves, one from the prop's
 * kind and one from its room faces.
 */
#include "catalog/prop_properties.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/vectors.h"

namespace diorama {
namespace {

// Protobuf getters return a default message for an absent block, so without this check a gap would
// read as ordinary default values.
void Require(bool present, const ::Asset::Prop& prop, std::string_view block) {
    if (!present) throw NullReferenceError("prop {} has no {}", prop.pid(), block);
}

const ::Asset::PropRoomInfo& RoomInfoOf(const ::Asset::Prop& prop) {
    Require(prop.has_prop_room_info(), prop, "prop_room_info");
    return prop.prop_room_info();
}

StackType FlagsOfKind(const ::Asset::Prop& prop) {
    Require(prop.has_prop_type_info(), prop, "prop_type_info");
    const ::Asset::PropTypeInfo& kind = prop.prop_type_info();

    StackType flags = StackType::None;
    if (kind.prop_type() == ::Asset::PropTypeNew_Wall) {
        Require(kind.has_wall_type_info(), prop, "wall_type_info");
        const ::Asset::WallTypeInfo& wall = kind.wall_type_info();
        // A wall prop in another position gets no IsWall, yet may still take notes.
        if (wall.wall_position_type() == ::Asset::WallPositionType_LeftWall ||
            wall.wall_position_type() == ::Asset::WallPositionType_RightWall) {
            flags |= StackType::IsWall;
        }
        if (wall.container_wall_type() != ::Asset::ContainerWallType_None) {
            flags |= StackType::CanStickNote;
        }
    }
    // Read without Require: an absent furniture_type_info yields its default type and does not
    // throw.
    if (kind.furniture_type_info().furniture_type() == ::Asset::FurnitureType_Note) {
        flags |= StackType::IsNote;
    }
    return flags;
}

// The Z face adds nothing: a prop that can hang has the X face too.
StackType FlagsOfFaces(const ::Asset::PropRoomInfo& room) {
    const bool takesNotes = room.can_stick_note() == 1;
    StackType flags = StackType::None;
    if (room.face_direction() & ::Asset::XDirection) {
        flags |= StackType::CanBeHung;
        if (takesNotes) flags |= StackType::CanStickNote;
    }
    if (room.face_direction() & ::Asset::YDirection) {
        // CanHasChildOnSide is 8 | 16, so it includes CanStickNote.
        if (takesNotes) flags |= StackType::CanHasChildOnSide;
        if (room.can_stack_below()) flags |= StackType::CanStackBelow;
        if (room.can_stack_upper()) flags |= StackType::CanStackUpper;
    }
    return flags;
}

}  // namespace

Vector3Int SizeOf(const ::Asset::Prop& prop) {
    // One check covers both levels, as an absent prop_common_info has no size either.
    Require(prop.prop_common_info().has_size(), prop, "size");
    return ToVector3Int(prop.prop_common_info().size());
}

FurnitureSize AllSizeOf(const ::Asset::Prop& prop) {
    return {.Size = SizeOf(prop)};
}

bool IsZeroThick(const ::Asset::Prop& prop) {
    return RoomInfoOf(prop).thickness() < 0.01f;
}

// The kind is read first, so a row lacking both blocks reports prop_type_info. X and Y faces that
// take notes, with nothing else set, give 4 | 16 | 24 = 28.
StackType StackTypeOf(const ::Asset::Prop& prop) {
    StackType flags = FlagsOfKind(prop);
    flags |= FlagsOfFaces(RoomInfoOf(prop));
    return flags == StackType::None ? StackType::Nothing : flags;
}

::Asset::FaceDirection DirectionOf(const ::Asset::Prop& prop) {
    return RoomInfoOf(prop).face_direction();
}

}  // namespace diorama

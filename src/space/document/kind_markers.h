#pragma once

#include "entity/dirty_component.h"

// Components whose presence tells what kind of element an entity is.

namespace diorama {

struct SpaceCSOAvatarComponent : CSODataComponent<> {};
struct SpaceCSOBackgroundComponent : CSODataComponent<> {};
struct SpaceCSOBlockComponent : CSODataComponent<> {};
struct SpaceCSOCameraComponent : CSODataComponent<> {};
struct SpaceCSOClimateComponent : CSODataComponent<> {};
struct SpaceCSOFurnitureComponent : CSODataComponent<> {};
struct SpaceCSOLightComponent : CSODataComponent<> {};
struct SpaceCSOPhotoContainerComponent : CSODataComponent<> {};

/// Furniture whose photo can be edited.
struct SpaceCSOPropModifyContainerComponent : CSODataComponent<> {};

/// A wall container, and the wall that holds it: `SetValue(blockIndex, wallType)`.
struct SpaceCSOContainerComponent : CSODirtyComponent<int, int> {
    int BlockIndex() const { return Value1(); }
    void SetBlockIndex(int index) { SetValue1(index); }

    /// 1 for the left wall, 2 for the right.
    int WallType() const { return Value2(); }
    void SetWallType(int type) { SetValue2(type); }
};

enum class CSOType { Avatar, Furniture, DIY, Container, Block, WallOrnament, Book };

/// What input and selection dispatch on.
struct SpaceCSOTypeComponent : CSODataComponent<> {
    diorama::CSOType CSOType() const { return type_; }
    void SetCSOType(diorama::CSOType csoType) { type_ = csoType; }

private:
    diorama::CSOType type_ = diorama::CSOType::Avatar;
};

}  // namespace diorama

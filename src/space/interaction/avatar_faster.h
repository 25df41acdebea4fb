#pragma once

#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/interact_component.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

// clang-format off
#define DIORAMA_AVATAR_PARTS(X)                                       \
    X(GetComp, SpaceCSOAvatar, SpaceCSOAvatarComponent)               \
    X(GetComp, ObjectId, ObjectIdComponent)                           \
    X(GetComp, AvatarUserId, AvatarUserIdComponent)                   \
    X(GetComp, AvatarAssetUserInfo, AvatarAssetUserInfoComponent)     \
    X(GetComp, AvatarStartLoadFlag, AvatarStartLoadFlagComponent)     \
    X(GetComp, GameObject, SceneObjectComponent)                      \
    X(GetComp, AvatarInteract, AvatarInteractComponent)               \
    X(GetComp, AvatarBagSitFurniture, AvatarBagSitFurnitureComponent) \
    X(GetComp, CreateComplete, CreateCompleteComponent)               \
    X(GetComp, AvatarPosInfo, AvatarPosInfoComponent)                 \
    X(GetComp, SpaceCSOType, SpaceCSOTypeComponent)                   \
    X(GetComp, EditState, EditStateComponent)                         \
    X(GetComp, FurnitureRelationComponet, FurnitureRelationComponet)  \
    X(GetComp, AvatarMotion, AvatarMotionComponent)                   \
    X(GetComp, AvatarPoke, AvatarPokeComponent)                       \
    X(GetComp, FurnitureOutlineView, FurnitureOutlineViewComponent)
// clang-format on

/// An avatar's parts: `FastAvatar(avatar).AvatarUserId()`.
DIORAMA_CSO_FASTER(Avatar, DIORAMA_AVATAR_PARTS)

}  // namespace diorama

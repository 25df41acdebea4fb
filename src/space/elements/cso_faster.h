/*
 * Generates one small accessor class for each kind of space element, all on top of CSOFasterBase.
 * A kind's parts list is a macro that takes another macro, X, and applies it to each entry;
 * DIORAMA_CSO_FASTER passes in DIORAMA_CSO_FASTER_PART, so the entry X(GetComp, Pos, PosComponent)
 * becomes a method Pos() that returns a Ref to PosComponent. Lists can be built from other lists,
 * but a part name may occur only once in the expanded result, because two methods of the same name
 * and signature don't compile. Nothing is cached, so each call asks the entity again.
 */
#pragma once

#include "base/error.h"
#include "entity/cobject.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/gift_components.h"
#include "space/elements/interact_component.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/gestures/space_selection_ability.h"

// Typed shortcuts to the parts that each kind of space element is built with:
//
//     const auto conf = FastFurniture(chair).PropConf();
//
// An accessor is a small value bound to one entity. Each part is one fetch of the entity's, and is
// null when the entity lacks it; an accessor of no entity answers null throughout. Binding one to a
// destroyed entity throws. The kinds of later features define theirs with DIORAMA_CSO_FASTER.

namespace diorama {

/// What every accessor is.
class CSOFasterBase {
public:
    // The generated classes inherit this constructor through their using declaration, so the check
    // below covers every kind.
    explicit CSOFasterBase(Ref<CObject> cso) : cso_(std::move(cso)) {
        // Tested at binding only. The getters don't look at Destroyed() again, so an accessor kept
        // across the entity's destruction won't throw by itself; make a new one at each use. A
        // null entity passes, as the first operand stops the test.
        if (cso_ && cso_->Destroyed())
            throw Error("cObject has destroyed, can't get faster object");
    }

    // Tells whether there is an entity, not whether it has a given part: an accessor can be true
    // here while PropConf() is null. Being explicit, it works in conditions but doesn't turn an
    // accessor into a number.
    explicit operator bool() const { return cso_ != nullptr; }

protected:
    // The first argument of a list entry is pasted in as the name of the function to call, so
    // GetComp, GetAbility and GetContext are part of the list format. Renaming one means changing
    // the entries that use it.
    template <class T>
    Ref<T> GetComp() const {
        // The null test lets callers chain from an entity that may be missing and check once, on
        // the part they get.
        return cso_ ? cso_->GetComp<T>() : nullptr;
    }
    // Abilities are asked for separately from components, so an entry must name the fetch that
    // fits its type. SpaceBlockAbility, for one, is listed with GetAbility, while the block's
    // other parts use GetComp.
    template <class T>
    Ref<T> GetAbility() const {
        return cso_ ? cso_->GetAbility<T>() : nullptr;
    }
    // The third fetch an entry may name; it also answers null without an entity.
    template <class T>
    Ref<T> GetContext() const {
        return cso_ ? cso_->GetContext<T>() : nullptr;
    }

private:
    // Set by the constructor and rebound by no method here. It is private, so generated classes
    // reach the entity only through the three getters and can't miss the null test.
    Ref<CObject> cso_;
};

// Qualified, because a part may be named as its type.
#define DIORAMA_CSO_FASTER_PART(Fetch, Name, Type) \
    Ref<::diorama::Type> Name() const {            \
        return Fetch<::diorama::Type>();           \
    }

/// Defines `CSObjectFaster<Kind>` and its entry `Fast<Kind>(entity)` from a list of parts, each
/// `X(GetComp, Name, Type)` (or GetAbility, GetContext).
#define DIORAMA_CSO_FASTER(Kind, Parts)                               \
    class CSObjectFaster##Kind : public CSOFasterBase {               \
    public:                                                           \
        using CSOFasterBase::CSOFasterBase;                           \
        Parts(DIORAMA_CSO_FASTER_PART)                                \
    };                                                                \
    inline CSObjectFaster##Kind Fast##Kind(const Ref<CObject>& cso) { \
        return CSObjectFaster##Kind(cso);                             \
    }

// clang-format off
#define DIORAMA_FURNITURE_PARTS(X)                                                          \
    X(GetComp, SpaceCSOFurniture, SpaceCSOFurnitureComponent)                               \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, GiftId, GiftIdComponent)                                                     \
    X(GetComp, PersonalZoneFurnitureGiftStatusData, PersonalZoneFurnitureGiftStatusDataComponent) \
    X(GetComp, ContentId, ContentIdComponent)                                               \
    X(GetComp, AssetId, AssetIdComponent)                                                   \
    X(GetComp, GameObject, SceneObjectComponent)                                            \
    X(GetComp, FurnitureInteract, FurnitureInteractComponent)                               \
    X(GetComp, FurnitureOutlineView, FurnitureOutlineViewComponent)                         \
    X(GetComp, FurnitureRelationComponet, FurnitureRelationComponet)                        \
    X(GetComp, Extra, ExtraComponent)                                                       \
    X(GetComp, PropConf, PropConfComponent)                                                 \
    X(GetComp, Size, SizeComponent)                                                         \
    X(GetComp, ColorParam, ColorParamComponent)                                             \
    X(GetComp, OwnerUid, OwnerUidComponent)                                                 \
    X(GetComp, FurnitureMoveTweenOptions, FurnitureMoveTweenOptions)                        \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    X(GetComp, SpaceCreateCompleteFlag, SpaceCreateCompleteFlagComponent)                   \
    X(GetComp, SpaceCSOType, SpaceCSOTypeComponent)

/// A block's parts that no furniture has.
#define DIORAMA_BLOCK_OWN_PARTS(X)                                                          \
    X(GetComp, SpaceCSOBlock, SpaceCSOBlockComponent)                                       \
    X(GetComp, Block, BlockComponent)                                                       \
    X(GetComp, Pos, PosComponent)                                                           \
    X(GetComp, Index, IndexComponent)                                                       \
    X(GetComp, BlockOutline, BlockOutlineComponent)                                         \
    X(GetComp, LeftWall, LeftWallComponent)                                                 \
    X(GetComp, RightWall, RightWallComponent)                                               \
    X(GetComp, Floor, FloorComponent)                                                       \
    X(GetAbility, SpaceBlockAbility, SpaceBlockAbilityComponent)

// The two parts added here are in the furniture list as well. They are kept out of
// DIORAMA_BLOCK_OWN_PARTS because Common expands that list next to the furniture one, and
// ObjectId() and SpaceCSOType() would then be defined twice.
#define DIORAMA_BLOCK_PARTS(X)                                                              \
    DIORAMA_BLOCK_OWN_PARTS(X)                                                              \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, SpaceCSOType, SpaceCSOTypeComponent)

// Walls expand this list too, so a part added here also appears on the wall accessor. Common
// doesn't include it: of these entries only WallType is missing from the furniture and block
// lists, and Common names that one itself. A new floor part that neither list has must be added to
// Common by hand to keep it a union.
#define DIORAMA_FLOOR_PARTS(X)                                                              \
    X(GetComp, SpaceCSOType, SpaceCSOTypeComponent)                                         \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, AssetId, AssetIdComponent)                                                   \
    X(GetComp, ColorParam, ColorParamComponent)                                             \
    X(GetComp, BlockOutline, BlockOutlineComponent)                                         \
    X(GetComp, WallType, WallTypeComponent)                                                 \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    X(GetComp, SpaceCreateCompleteFlag, SpaceCreateCompleteFlagComponent)

// Gives the eight floor methods plus WallEnableData(), nine in all. The sharing is textual: the
// wall accessor doesn't derive from the floor accessor, and one can't be passed for the other.
#define DIORAMA_WALL_PARTS(X)                                                               \
    DIORAMA_FLOOR_PARTS(X)                                                                  \
    X(GetComp, WallEnableData, WallEnableDataComponent)

// The method name is free to differ from the type, as GameObject() shows by returning the
// SceneObjectComponent. SpaceCSOType isn't listed, so asking a light accessor for it fails to
// compile instead of giving null at run time.
#define DIORAMA_LIGHT_PARTS(X)                                                              \
    X(GetComp, SpaceCSOLight, SpaceCSOLightComponent)                                       \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, AssetId, AssetIdComponent)                                                   \
    X(GetComp, GameObject, SceneObjectComponent)

// Only SpaceCSOBackground is new compared with the furniture list, so it is the single entry that
// Common repeats for this kind.
#define DIORAMA_BACKGROUND_PARTS(X)                                                         \
    X(GetComp, SpaceCSOBackground, SpaceCSOBackgroundComponent)                             \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, AssetId, AssetIdComponent)                                                   \
    X(GetComp, ColorParam, ColorParamComponent)

// As with the background, Common takes just the SpaceCSOClimate entry from here, the other three
// being furniture parts already.
#define DIORAMA_CLIMATE_PARTS(X)                                                            \
    X(GetComp, SpaceCSOClimate, SpaceCSOClimateComponent)                                   \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, AssetId, AssetIdComponent)

// DIORAMA_WALL_ORNAMENT_OWN_PARTS is defined further down, which works because a macro body is
// expanded only where it is used, and that is in the DIORAMA_CSO_FASTER lines below both. The own
// parts are split off for Common, just as the block's are. ObjectId and PropConf are in this list
// and in the furniture one, so code that needs only these can use either accessor.
#define DIORAMA_WALL_ORNAMENT_PARTS(X)                                                      \
    X(GetComp, ObjectId, ObjectIdComponent)                                                 \
    X(GetComp, AssetId, AssetIdComponent)                                                   \
    X(GetComp, CreateComplete, CreateCompleteComponent)                                     \
    DIORAMA_WALL_ORNAMENT_OWN_PARTS(X)                                                      \
    X(GetComp, SpaceCSOType, SpaceCSOTypeComponent)                                         \
    X(GetComp, PropConf, PropConfComponent)                                                 \
    X(GetComp, SpaceCreateCompleteFlag, SpaceCreateCompleteFlagComponent)

/// A wall ornament's parts that no furniture has.
#define DIORAMA_WALL_ORNAMENT_OWN_PARTS(X)                                                  \
    X(GetComp, ContainerAction, ContainerActionComponent)                                   \
    X(GetComp, FeedContentInfo, FeedContentInfoComponent)                                   \
    X(GetComp, ZoneOnVisibleMsg, ZoneOnVisibleMsgComponent)                                 \
    X(GetComp, WallOrnamentType, WallOrnamentTypeComponent)                                 \
    X(GetAbility, WallOrnamentKuaKuaAbility, WallOrnamentKuaKuaAbility)                     \
    X(GetAbility, WallOrnamentMusicWallAbility, WallOrnamentMusicWallAbility)

/// The union of the kinds above: what any element may have.
#define DIORAMA_COMMON_PARTS(X)                                                             \
    DIORAMA_FURNITURE_PARTS(X)                                                              \
    DIORAMA_BLOCK_OWN_PARTS(X)                                                              \
    X(GetComp, WallType, WallTypeComponent)                                                 \
    X(GetComp, WallEnableData, WallEnableDataComponent)                                     \
    X(GetComp, SpaceCSOLight, SpaceCSOLightComponent)                                       \
    X(GetComp, SpaceCSOBackground, SpaceCSOBackgroundComponent)                             \
    X(GetComp, SpaceCSOClimate, SpaceCSOClimateComponent)                                   \
    DIORAMA_WALL_ORNAMENT_OWN_PARTS(X)                                                      \
    X(GetAbility, SpaceSelectionAbility, SpaceSelectionAbility)
// clang-format on

DIORAMA_CSO_FASTER(Furniture, DIORAMA_FURNITURE_PARTS)
DIORAMA_CSO_FASTER(Block, DIORAMA_BLOCK_PARTS)
DIORAMA_CSO_FASTER(Floor, DIORAMA_FLOOR_PARTS)
DIORAMA_CSO_FASTER(Wall, DIORAMA_WALL_PARTS)
DIORAMA_CSO_FASTER(Light, DIORAMA_LIGHT_PARTS)
DIORAMA_CSO_FASTER(Background, DIORAMA_BACKGROUND_PARTS)
DIORAMA_CSO_FASTER(Climate, DIORAMA_CLIMATE_PARTS)
DIORAMA_CSO_FASTER(WallOrnament, DIORAMA_WALL_ORNAMENT_PARTS)
DIORAMA_CSO_FASTER(Common, DIORAMA_COMMON_PARTS)

/// Common's entry has the plain name.
inline CSObjectFasterCommon Fast(const Ref<CObject>& cso) {
    // Fits code that doesn't know the element's kind. Each part in the union can be asked for, so
    // a null answer is normal here and has to be tested: GetGlobalSize does so with Size().
    return FastCommon(cso);
}

}  // namespace diorama

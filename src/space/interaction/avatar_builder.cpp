/*
 * Turns a saved avatar record into an entity with data components and views, and reads such an
 * entity back into a record. OnBuild adds the data first and the views after it; the data step
 * ends in SetData, which can also be called later to apply a changed record. SetData and Export
 * look up each component and pass over missing ones, so both work on a partial entity. CopyData
 * chains the two directions: it exports an avatar and builds a second entity from the result.
 */
#include "space/interaction/avatar_builder.h"

#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/place_obj_view.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/avatar_view.h"

namespace diorama {
namespace {

/// The id of the space that the entity belongs to: its context, else the nearest room's key.
std::string SpaceIdOf(const Ref<CObject>& cso) {
    if (const auto context = cso->GetContext<SpaceIdContext>()) return context->SpaceId;
    // The walk begins at the parent, so a room id on the entity itself is not considered, and the
    // closest ancestor that has one wins. A detached entity without a context ends with an empty
    // id.
    for (auto entity = cso->Parent(); entity; entity = entity->Parent()) {
        if (const auto room = entity->GetComp<SpaceIdDataComponent>()) return room->SpaceId();
    }
    return {};
}

// The map is taken by value, so the options are dropped from the copy while the caller's motions
// keep theirs. Asset ids and variants stay.
SpaceMotionMap WithoutPlayOptions(SpaceMotionMap motion) {
    for (auto& entry : motion) entry.second.playOptions = nullptr;
    return motion;
}

}  // namespace

void AvatarBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto record = args.Get<Ref<SpaceAvatarModel>>(0);
    // Checked before anything is added, so a failed build leaves no half-made avatar behind.
    if (!record) throw Error("An avatar needs its record");
    BuildDataComponent(cso, record);
    BuildAbility(cso);
}

void AvatarBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                       const Ref<SpaceAvatarModel>& userAvatarInfo) {
    cso->AddComp<SpaceCSOAvatarComponent>();
    cso->AddComp<ObjectIdComponent>(userAvatarInfo->ObjectId());
    // User "u2" in space "s1" gets the key "s1_u2". A record without a user id is keyed with an
    // empty one instead of failing.
    cso->AddComp<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid(userAvatarInfo->UserId.value_or(""), SpaceIdOf(cso)));
    cso->AddComp<AvatarAssetUserInfoComponent>();
    cso->AddComp<AvatarStartLoadFlagComponent>();
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<AvatarInteractComponent>();
    cso->AddComp<AvatarBagSitFurnitureComponent>();
    cso->AddComp<CreateCompleteComponent>();
    cso->AddComp<AvatarPosInfoComponent>();
    cso->AddComp<SpaceCSOTypeComponent>();
    cso->AddComp<EditStateComponent>();
    cso->AddComp<FurnitureRelationComponet>();
    cso->AddComp<AvatarMotionComponent>();
    cso->AddComp<AvatarPokeComponent>();
    cso->AddComp<FurnitureOutlineViewComponent>();
    // The grids and seats ask every element for its prop configuration.
    cso->AddComp<AvatarConfComponet>()->avatar = cso;
    SpacePlaceableObjHelper::BuildSpacePlaceable(cso, userAvatarInfo);
    // Has to come last: SetData fills only components that are already there and silently skips
    // the rest, so one added after it would keep its defaults.
    SetData(cso, *userAvatarInfo);
}

void AvatarBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<AvatarViewComponent>();
    cso->AddView<FurnitureHighlightView>();
    cso->AddView<PlaceObjViewComponent>();
}

void AvatarBuilder::SetData(const Ref<CObject>& cso, const SpaceAvatarModel& userAvatarInfo) {
    if (const auto placement = cso->GetComp<SpacePlacementComponent>()) {
        // An avatar always stands on a floor or a top; the record's direction is never used.
        placement->SetPlacement(
            {userAvatarInfo.Position, FaceDirection::FaceY, userAvatarInfo.Rotation});
    }
    if (const auto size = cso->GetComp<SizeComponent>()) {
        // Worked out from the record and not from the components, so it does not matter that the
        // motions are set further down.
        size->SetSize(AvatarHelper::CalculateAvatarSize(userAvatarInfo));
    }
    if (const auto interact = FastAvatar(cso).AvatarInteract()) {
        interact->SetValue(userAvatarInfo.SitOn, userAvatarInfo.HoldOn);
    }
    if (const auto bag = FastAvatar(cso).AvatarBagSitFurniture()) {
        // A map missing from the record counts as empty and clears what the avatar had. The same
        // goes for the motions below.
        bag->SetValue(userAvatarInfo.BagFurniture);
    }
    if (const auto type = FastAvatar(cso).SpaceCSOType()) type->SetCSOType(CSOType::Avatar);
    if (const auto motion = FastAvatar(cso).AvatarMotion()) {
        motion->SetValue(userAvatarInfo.Motion);
    }
}

Ref<SpaceAvatarModel> AvatarBuilder::Export(const Ref<CObject>& cso) {
    // AssetId, Direction and Size are not written here and keep the defaults of a new record.
    const auto model = New<SpaceAvatarModel>();
    if (!cso) return model;
    if (const auto id = FastAvatar(cso).ObjectId()) model->SetObjectId(id->ObjId());
    if (const auto key = FastAvatar(cso).AvatarUserId()) {
        // The entity's key includes the space id, the record's does not, so a later build can add
        // the id of whichever space it happens in.
        model->UserId = AvatarHelper::SpaceUid2RealUid(key->UserId());
    }
    // A placement in the world leaves the record at the origin, as far as it was filled.
    if (const auto placement = cso->GetComp<SpacePlacementComponent>()) {
        model->Position = placement->Pos();
        model->Rotation = placement->Rotation();
    }
    if (const auto motion = FastAvatar(cso).AvatarMotion()) {
        // The running avatar keeps its play options; only the exported map loses them.
        model->Motion = WithoutPlayOptions(motion->Motion());
    }
    if (const auto bag = FastAvatar(cso).AvatarBagSitFurniture()) {
        model->BagFurniture = bag->Furniture();
    }
    if (const auto interact = FastAvatar(cso).AvatarInteract()) {
        model->SitOn = interact->Sit;
        model->HoldOn = interact->Hold;
    }
    return model;
}

// Copies field by field, so a field added to the record has to be added here too, or copies will
// have its default. The copy is not quite identical: maps absent from the source become present
// but empty, while an absent user id stays absent.
Ref<SpaceAvatarModel> AvatarBuilder::CopyModel(const SpaceAvatarModel& model) {
    const auto copy = New<SpaceAvatarModel>();
    copy->SetObjectId(model.ObjectId());
    copy->AssetId = model.AssetId;
    copy->Position = model.Position;
    copy->Rotation = model.Rotation;
    copy->Direction = model.Direction;
    copy->Size = model.Size;
    copy->UserId = model.UserId;
    copy->BagFurniture = model.BagFurniture.value_or(SpaceSitMap());
    copy->Motion = WithoutPlayOptions(model.Motion.value_or(SpaceMotionMap()));
    copy->SitOn = model.SitOn.value_or(SpaceSitMap());
    copy->HoldOn = model.HoldOn.value_or(SpaceHoldMap());
    return copy;
}

Ref<CObject> AvatarBuilder::CopyData(const Ref<CObject>& cso) {
    const auto copy = New<CObject>();
    // Calling the data step directly, and not OnBuild, is what keeps views off the copy. The copy
    // takes over the original's object id, so the two cannot be told apart by it. A null source
    // gives the components of an empty record.
    New<AvatarBuilder>()->BuildDataComponent(copy, Export(cso));
    return copy;
}

Vector3Int AvatarConfComponet::GetSize() const {
    // The link is weak because the entity owns this component, and a strong reference back would
    // keep both alive. The size is read anew at each call, so it follows later changes; without an
    // entity or a size component it is zero.
    const auto owner = avatar.Lock();
    const auto size = owner ? owner->GetComp<SizeComponent>() : nullptr;
    return size ? size->size() : Vector3Int(0);
}

}  // namespace diorama

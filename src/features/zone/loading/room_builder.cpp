/*
 * Assembles a room object from its document and can write such a document back from the live room.
 * OnBuild adds data, views, abilities and states in that order, and derived builders extend the
 * data and ability steps by calling the base step first. The first state receives the metadata
 * that the data step stored, starts loading the elements, and polls their creation flags until the
 * room can move to its preview state. AllCreated is the shared test for such waits, used here for
 * elements and by the zone refresh for rooms.
 */
#include "features/zone/loading/room_builder.h"

#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "features/zone/sync/room_sync.h"
#include "features/zone/visit/visit_page.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/room_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_event_abilities.h"
#include "space/elements/block_builders.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/cso_grid.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {

// Only a flag that is present and unset holds the result back. Destroyed elements and elements
// without the flag are passed over: with one destroyed, one without a flag and one whose flag is
// set, the answer is true.
template <class Flag>
bool AllCreated(const CSOCollection& collection) {
    for (const auto& element : collection.ObjectList()) {
        if (element->Destroyed()) continue;
        const auto flag = element->GetComp<Flag>();
        if (flag && !flag->Value()) return false;
    }
    return true;
}

// The template's body is in this source file, so other files can link only to the flag types
// instantiated here. A wait on another flag type needs its own line.
template bool AllCreated<CreateCompleteComponent>(const CSOCollection&);
template bool AllCreated<SpaceCreateCompleteFlagComponent>(const CSOCollection&);

// The order matters: BuildState reads the metadata component that BuildDataComponent adds, and the
// steps between find the room's data in place.
void PersonalZoneSpaceBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    zoneSpaceModel = !args.empty() && args[0].Is<Ref<ZoneSpaceModel>>()
                         ? args[0].Get<Ref<ZoneSpaceModel>>()
                         : nullptr;
    // Checked before anything is added, so a rejected document leaves the object without any of
    // the room's parts. The steps below dereference SpaceId without testing it again.
    if (!zoneSpaceModel || !zoneSpaceModel->SpaceId || zoneSpaceModel->SpaceId->empty()) {
        throw Error("a room needs a room document with a space id");
    }
    BuildDataComponent(cso);
    BuildViewComponent(cso);
    BuildAbility(cso);
    BuildState(cso);
}

void PersonalZoneSpaceBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    const std::string& spaceId = *zoneSpaceModel->SpaceId;
    cso->AddComp<SpaceIdDataComponent>(spaceId);
    cso->AddComp<PersonalZoneSpaceAreaTypeDataComponent>();
    cso->AddComp<PersonalZoneSpaceMetaDataComponent>();
    cso->AddComp<PersonalZoneSpaceVersionDataComponent>();
    cso->AddComp<SpaceGridDataComponent>();
    cso->AddComp<SpaceLocalColiderDataComponent>();
    cso->AddComp<WorldGridUniKeyComponent>(spaceId);
    // Comes last, when the components that hold the document's contents have been added.
    SetData(cso, zoneSpaceModel);
}

void PersonalZoneSpaceBuilder::BuildViewComponent(const Ref<CObject>& cso) {
    cso->AddView<SpaceAvatarInteractAnimView>();
    cso->AddView<SpacePlaceableObjSyncView>();
}

// Contexts go on before the abilities, so that an ability can already find them while it is being
// added.
void PersonalZoneSpaceBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddContext<SpaceTransformContext>()->SpaceTransform = cso->Transform();
    cso->AddContext<SpaceIdContext>()->SpaceId = *zoneSpaceModel->SpaceId;
    // The object handed over here is the room being built.
    cso->AddContext<SpaceFuncContext>()->SetZoneCso(cso);
    AddRoomAbilities(cso, RoomSelection::Own);
}

// Static and free of builder state, so a builder of another kind of room can share the list. A
// change here reaches all of its callers.
void PersonalZoneSpaceBuilder::AddRoomAbilities(const Ref<CObject>& cso, RoomSelection selection) {
    cso->AddAbility<PersonalZoneSpaceIMAbility>();
    cso->AddAbility<SpaceElementsAbility>();
    cso->AddAbility<SpaceGridAbility>();
    cso->AddAbility<SpaceAvatarAbility>();
    cso->AddAbility<SpaceFurnitureAbility>();
    cso->AddAbility<SpaceContainerAbility>();
    cso->AddAbility<SpaceWallOrnamentAbility>();
    cso->AddAbility<PersonalZoneSpaceSyncAbilityComponent>();
    cso->AddAbility<RayTestAbilityComponet>();
    cso->AddAbility<SpaceGridViewAbility>();
    cso->AddAbility<SpaceAvatarInteractAbility>();
    // With None the room has no selection ability at all, so code that serves both kinds of room
    // has to allow for its absence.
    if (selection == RoomSelection::Own) cso->AddAbility<SpaceSelectionAbility>();
    cso->AddAbility<SpaceBlockAbilityComponent>();
}

void PersonalZoneSpaceBuilder::BuildState(const Ref<CObject>& cso) {
    cso->AddState<PersonalZoneSpaceCreateSpaceState>();
    cso->AddState<PersonalZoneSpacePreviewState>();
    cso->AddState<PersonalZoneSpaceDestroyState>();
    // The argument is what SetData stored on the room, not the builder's own document; the state
    // takes it as its argument 0.
    cso->SetFirstState<PersonalZoneSpaceCreateSpaceState>(
        {cso->GetComp<PersonalZoneSpaceMetaDataComponent>()->SpaceMetaModel()});
}

void PersonalZoneSpaceBuilder::SetData(const Ref<CObject>& room,
                                       const Ref<ZoneSpaceModel>& document) {
    StoreRoomDocument(room, document);
}

// Collects the document from the live elements, so it reflects what has been added or removed
// since loading. Each call makes a new document and fills only the id, versions, blocks, furniture
// and, on request, avatars; other fields keep their defaults.
Ref<ZoneSpaceModel> PersonalZoneSpaceBuilder::Export(const Ref<CObject>& room, bool isContainAvatar,
                                                     bool withMaterialImage) {
    const auto document = New<ZoneSpaceModel>();
    document->SpaceId = room->GetComp<SpaceIdDataComponent>()->SpaceId();
    for (const auto& block : room->GetCollection<SpaceCSOBlockComponent>()->ObjectList()) {
        if (!block->Destroyed()) document->BlockList.push_back(BlockBuilder::Export(block));
    }
    // The versions are copied from the room as they stand; exporting does not raise them.
    const auto versions = room->GetComp<PersonalZoneSpaceVersionDataComponent>();
    document->DataVersion = versions->DataVersion;
    document->MinCodeVersion = versions->MinCodeVersion;
    document->MinApiVersion = versions->MinApiVersion;
    for (const auto& furniture : room->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
        if (furniture->Destroyed()) continue;
        // The image choice affects furniture only; blocks and avatars are exported the same way
        // with or without it.
        document->FurnitureList.push_back(FurnitureBuilder::Export(furniture, withMaterialImage));
    }
    if (isContainAvatar) {
        document->AvatarList.Edit();  // Empty rather than null when the room has none.
        for (const auto& avatar : room->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            if (!avatar->Destroyed()) document->AvatarList.push_back(AvatarBuilder::Export(avatar));
        }
    }
    return document;
}

// The base step comes first and already stores the document; the angle and the note data are added
// on top of it.
void PersonalZoneExpressionSpaceBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    PersonalZoneSpaceBuilder::BuildDataComponent(cso);
    cso->AddComp<PersonalZoneAngleYDataComponent>()->SetFaceAngleY(90);
    cso->AddComp<PersonalZoneSpaceNoteDataComponent>();
}

// The note ability is added after its data component, because OnBuild runs the data step before
// this one.
void PersonalZoneExpressionSpaceBuilder::BuildAbility(const Ref<CObject>& cso) {
    PersonalZoneSpaceBuilder::BuildAbility(cso);
    cso->AddAbility<SpaceEventAbility>();
    cso->AddAbility<PersonalZoneSpaceNoteAbility>();
}

// Adds no note data or ability, so looking up the note ability on such a room finds none.
void PersonalZoneInteractiveSpaceBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    PersonalZoneSpaceBuilder::BuildDataComponent(cso);
    cso->AddComp<PersonalZoneAngleYDataComponent>()->SetFaceAngleY(0);
}

// Starts the loading and returns; OnUpdate does the waiting. Without metadata nothing is loaded,
// but the collection is still fetched, so the room can go on to its preview.
void PersonalZoneSpaceCreateSpaceState::OnEnter(const Args& args) {
    const auto meta = args.GetOr<Ref<SpaceMetaModel>>(0);
    if (meta) {
        cso->GetAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(meta);
        cso->GetAbility<SpaceAvatarAbility>()->LoadAvatars(meta->AvatarList);
        if (const auto containers = cso->GetAbility<SpaceContainerAbility>()) {
            containers->LoadContainer(meta);
        }
        cso->GetAbility<SpaceWallOrnamentAbility>()->LoadKuaKuaContent(meta);
    }
    allObjs_ = cso->GetCollection<CreateCompleteComponent>();
}

// Tests the flags again on each update. With five elements of which four are complete the room
// stays here, and it moves on when the fifth completes or is destroyed. A room with no elements
// moves on at the first update.
void PersonalZoneSpaceCreateSpaceState::OnUpdate() {
    if (allObjs_ && AllCreated<CreateCompleteComponent>(*allObjs_)) {
        EnterState<PersonalZoneSpacePreviewState>();
    }
}

}  // namespace diorama

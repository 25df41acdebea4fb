/*
 * Moves the views of placed elements to where their placement data puts them. Follow connects
 * SyncPos to a collection's dirty signal. The space view and the world view each decide in SyncPos
 * which elements to pass over, and which origin and footing to use. Both then go through Sync,
 * which gathers the options and hands them to SpacePlaceableObjHelper.
 */
#include "space/grid/views/placeable_sync_views.h"

#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/place_obj_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placement_sync.h"

namespace diorama {
namespace {

/// The world's ground lies below the rooms' floors.
constexpr Vector3 kWorldGround{0, -0.5f, 0};

void Sync(const Ref<CObject>& element, const PlacementComponent& placement, const Vector3& origin,
          bool isOnFoot) {
    const auto view = element->GetView<PlaceObjViewComponent>();
    // An element without a view has nothing to move.
    if (!view) return;

    SpacePlaceableObjHelper::SyncOptions options{.offset = origin + placement.Offset(),
                                                 .isOnFoot = isOnFoot};
    // Without an edit state or tween options, the defaults of SyncOptions stand.
    if (const auto state = element->GetComp<EditStateComponent>()) options.isEdit = state->IsEdit();
    if (const auto move = Fast(element).FurnitureMoveTweenOptions()) {
        options.withTween = move->WithTween();
        options.tweenType = move->TweenType();
    }
    SpacePlaceableObjHelper::SyncPos(view->Transform(), placement.GetPlacement(),
                                     SpacePlaceableObjHelper::GetSize(element), options);
}

}  // namespace

void PlaceableSyncView::Follow(const Ref<CSOCollection>& elements) {
    // Adds to the subscriptions instead of replacing them, so one view can follow several
    // collections with the same handler.
    subscriptions_.push_back(elements->OnDirty.Connect(
        {this, [this](const Ref<CObject>& element, const auto&) { SyncPos(element); }}));
}

void SpacePlaceableObjSyncView::OnStart() {
    Follow(cso->GetCollection<SpacePlacementComponent, CreateCompleteComponent>());
    // This collection asks for no placement, so it may report elements that have none; SyncPos
    // drops those.
    Follow(cso->GetCollection<EditStateComponent>());
}

void SpacePlaceableObjSyncView::SyncPos(const Ref<CObject>& element) const {
    const auto placement = element->GetComp<SpacePlacementComponent>();
    // A seated avatar, and a furniture whose view hangs under the avatar holding it, keep their
    // present transform: the placement must not pull them away.
    if (!placement || IsSeatedAvatar(element) || CheckIsUnderAvatar(element)) return;
    const auto conf = Fast(element).PropConf();
    // An avatar's root is at its feet: one placed against a wall stands on the floor by it.
    const bool onFoot =
        element->HasComp<AvatarUserIdComponent>() || (conf && conf->GetRootAtFoot());
    Sync(element, *placement, {}, onFoot);
}

bool SpacePlaceableObjSyncView::CheckIsUnderAvatar(const Ref<CObject>& element) {
    const auto interact = Fast(element).FurnitureInteract();
    if (!interact || interact->Hold.empty()) return false;
    // Only the first entry of Hold is looked at, and its key must belong to an avatar among the
    // element's children.
    const auto avatar =
        element->GetChildByKey<AvatarUserIdComponent>(interact->Hold.begin()->first);
    const auto view = element->GetView<PlaceObjViewComponent>();
    // The test goes by name: a node anywhere under the avatar that is called like the view's root
    // counts as a match.
    return avatar && view && view->root && avatar->Transform()->FindDeep(view->root->Name());
}

void WorldPlaceableObjSyncView::OnStart() {
    Follow(cso->GetCollection<WorldPlacementComponent, CreateCompleteComponent>());
    Follow(cso->GetCollection<WorldPlacementComponent, EditStateComponent>());
}

void WorldPlaceableObjSyncView::SyncPos(const Ref<CObject>& element) const {
    const auto placement = element->GetComp<WorldPlacementComponent>();
    // Sync asks for the element's size, so one without a SizeComponent is passed over.
    if (placement && element->HasComp<SizeComponent>()) {
        // The origin is added to the placement's offset: an offset of (1, 0, 2) becomes (1, -0.5,
        // 2).
        Sync(element, *placement, kWorldGround, false);
    }
}

}  // namespace diorama

/*
 * Brings an avatar's actor in line with its seat, held props and motions whenever these change. A
 * change starts a refresh that waits for the motions, the held props and the seat in that order,
 * and then clears the animation player and plays seat, holds and motions without waiting again.
 * The play steps read the components afresh instead of using what was seen before the waits, so a
 * refresh that resumes late still applies the current state. A poke takes a path of its own,
 * through a clip player on a scene node.
 */
#include "features/zone/sync/avatar_interact_anim_view.h"

#include "avatar/animation/animation_player.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/scene/waits.h"
#include "engine/timeline/animation_clip.h"
#include "engine/timeline/clip_player.h"
#include "entity/entity.h"
#include "services/assets/asset_loading.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_view.h"

namespace diorama {
namespace {

/// The row of the prop's own animations whose id is `animationId`; the last of several.
const ::Asset::Animation* CommonAnimation(const ::Asset::Prop& prop, std::string_view animationId) {
    const ::Asset::Animation* found = nullptr;
    for (const auto& animation : prop.common_animation().animations()) {
        if (animation.animation_id() == animationId) found = &animation;
    }
    return found;
}

/// The variant `animIndex` of a list of avatar animations, which wraps around; none for an empty
/// list or a negative index, which only the network can send.
template <class List>
const std::string* VariantId(const List& list, int animIndex) {
    // The negative index is refused first because its remainder could be negative as well. With
    // three variants, index 7 gives 7 % 3 = 1, the second one.
    if (list.empty() || animIndex < 0) return nullptr;
    return &list.Get(animIndex % list.size()).animation_id();
}

bool IsLoaded(const Ref<CObject>& furniture) {
    // A null furniture counts as not loaded, so the result of Element can be passed in unchecked.
    const auto view = furniture ? furniture->GetView<FurnitureViewComponent>() : nullptr;
    return view && view->Root() && view->ViewLoadComplete();
}

}  // namespace

void SpaceAvatarInteractAnimView::OnStart() {
    avatars_ = cso->GetCollection<AvatarInteractComponent, AvatarMotionComponent,
                                  CreateCompleteComponent, AvatarBagSitFurnitureComponent>();
    pokeable_ = cso->GetCollection<AvatarUserIdComponent, AvatarPokeComponent>();
    // Each handler added here is taken off in OnRemove with the same object and method; a new one
    // needs its counterpart there.
    avatars_->OnDirty += {this, &SpaceAvatarInteractAnimView::onAnimRefresh};
    pokeable_->OnDirty += {this, &SpaceAvatarInteractAnimView::onPoke};
}

void SpaceAvatarInteractAnimView::OnRemove() {
    if (avatars_) avatars_->OnDirty -= {this, &SpaceAvatarInteractAnimView::onAnimRefresh};
    if (pokeable_) pokeable_->OnDirty -= {this, &SpaceAvatarInteractAnimView::onPoke};
}

void SpaceAvatarInteractAnimView::onAnimRefresh(const Ref<CObject>& avatar,
                                                const Ref<CSODirtyComponent<>>&) {
    // Changes to an avatar whose creation is not complete start no refresh.
    const auto complete = FastAvatar(avatar).CreateComplete();
    if (complete && complete->Value()) RefreshAnimation(avatar);
}

void SpaceAvatarInteractAnimView::onPoke(const Ref<CObject>& avatar,
                                         const Ref<CSODirtyComponent<>>&) {
    Poke(avatar);
}

Ref<CObject> SpaceAvatarInteractAnimView::Element(std::string_view objectId) const {
    if (objectId.empty()) return nullptr;
    const auto found = cso->GetChildByKey<ObjectIdComponent>(objectId);
    // A child that is being destroyed counts as absent, so no animation is started on it.
    return found && !found->Destroying() ? found : nullptr;
}

Task<> SpaceAvatarInteractAnimView::RefreshAnimation(Ref<CObject> avatar) {
    try {
        // The three waits share one try block: when one of them throws, those after it are skipped
        // and the refresh goes straight on to playing.
        co_await WaitMotionAnim(avatar);
        co_await WaitHoladAnim(avatar);
        co_await WaitSitAnim(avatar);
    } catch (const std::exception& error) {
        // What has not loaded by now plays as far as it can.
        Log::Warning("The avatar's animations did not all load: {}", error.what());
    }
    // The component or the avatar may have gone during the waits, so both are checked before the
    // view is touched.
    if (!Added() || avatar->Destroying()) co_return;
    const auto view = avatar->GetView<AvatarViewComponent>();
    const auto actor = view ? view->GetActor() : nullptr;
    const auto player = actor ? actor->AvatarAnimPlayer() : nullptr;
    if (!player || !view->root()) co_return;

    // No wait lies between here and the end, so the clearing and the replay form one piece that
    // another refresh cannot split.
    player->RemoveAll();
    const auto interact = FastAvatar(avatar).AvatarInteract();
    const auto motion = FastAvatar(avatar).AvatarMotion();
    if (!interact || !motion) co_return;
    // The default posture is only for an avatar with no motion, seat or hold at all; a seated one
    // without a motion does not get it. It is written into the component because PlayMotionAsync
    // below plays from there.
    if (motion->Motion().empty() && interact->Sit.empty() && interact->Hold.empty()) {
        motion->SetMotionInfo(kDefaultPosture, 0, false);
    }
    // Starts from the plain parent, so that an avatar whose new seat cannot be used is not left at
    // its old one.
    view->ResetActorParent();
    PlaySeat(avatar);
    PlayHolds(avatar);
    // Comes after the parent reset and the new seat, so that the actor has been moved off queued
    // furniture before that is removed.
    RemovePreparedBagFurniture(avatar);
    view->PlayMotionAsync(*motion);
}

void SpaceAvatarInteractAnimView::PlaySeat(const Ref<CObject>& avatar) const {
    const auto view = avatar->GetView<AvatarViewComponent>();
    const auto seat = FastAvatar(avatar).AvatarInteract()->GetFirstSitInfo();
    if (!seat) {
        view->ResetActorParent();
        return;
    }
    const auto furniture = Element(seat->first);
    // A seat that is still not loaded after the wait is passed over, and the avatar stays where
    // the parent reset put it.
    if (!IsLoaded(furniture)) return;
    const auto conf = FastFurniture(furniture).PropConf();
    const ::Asset::Prop* prop = conf ? conf->Conf() : nullptr;
    const auto& [posIndex, animIndex, playTimes] = seat->second;
    // Unlike the animation index, the seat index does not wrap: with two seats only 0 and 1 pass.
    if (!prop || posIndex < 0 || posIndex >= prop->seat_list_size()) return;
    const auto& seatRow = prop->seat_list(posIndex);
    const auto root = furniture->GetView<FurnitureViewComponent>()->Root();
    // The avatar is put on the seat before its animation is looked up, so a seat without a usable
    // animation still holds it.
    view->SetSeatPos(root, seatRow.seat_name());
    const std::string* animationId = VariantId(seatRow.avatar_anim(), animIndex);
    const auto* animation = animationId ? CommonAnimation(*prop, *animationId) : nullptr;
    if (!animation) return;
    const auto options = New<OrmAnimPlayOptions>();
    // The number itself is not passed on: playTimes of 1 and 3 both give loopCount 0, and only 0
    // gives -1.
    options->loopCount = playTimes != 0 ? 0 : -1;  // Once, or for as long as it sits.
    view->HideAndPlay(*animation, root, view->Version(), options);
}

void SpaceAvatarInteractAnimView::PlayHolds(const Ref<CObject>& avatar) const {
    const auto view = avatar->GetView<AvatarViewComponent>();
    const auto interact = FastAvatar(avatar).AvatarInteract();
    // Walks a copy, so a change to the live map during playback does not upset the loop.
    const SpaceHoldMap holds = interact->Hold;
    for (const auto& [objectId, hold] : holds) {
        const auto furniture = Element(objectId);
        if (!furniture) continue;
        // One prop that is still loading holds back those after it too.
        if (!IsLoaded(furniture)) return;
        // Looks in the live map again, to skip a prop that was let go after the copy was made.
        if (!interact->Hold.Find(objectId)) continue;
        const auto conf = FastFurniture(furniture).PropConf();
        // A prop whose configuration does not mark it as one to hold plays nothing, even when it
        // is listed as held.
        const ::Asset::Prop* prop = conf && conf->IsHold() ? conf->Conf() : nullptr;
        if (!prop) continue;
        const std::string* animationId = VariantId(prop->hold().avatar_anim(), hold.AnimIndex);
        const auto* animation = animationId ? CommonAnimation(*prop, *animationId) : nullptr;
        if (!animation) continue;
        view->HideAndPlay(*animation, furniture->GetView<FurnitureViewComponent>()->Root(),
                          view->Version(), nullptr);
    }
}

void SpaceAvatarInteractAnimView::RemovePreparedBagFurniture(const Ref<CObject>& avatar) const {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (interact->Sit.empty()) avatar->GetView<AvatarViewComponent>()->ResetActorParent();
    const auto bag = FastAvatar(avatar).AvatarBagSitFurniture();
    if (bag->FurniturePrepareToRemove.empty()) return;
    // The queue is emptied before the first removal, so anything that comes back here meanwhile
    // finds no ids to remove twice.
    const auto queued = std::exchange(bag->FurniturePrepareToRemove, {});
    const auto furniture = cso->GetAbility<SpaceFurnitureAbility>();
    if (!furniture) return;
    for (const auto& objectId : queued) furniture->FurnitureRemove(objectId);
}

Task<> SpaceAvatarInteractAnimView::WaitMotionAnim(Ref<CObject> avatar) {
    const auto motion = FastAvatar(avatar).AvatarMotion();
    if (!motion) co_return;
    std::vector<Task<Ref<ResLoadResult>>> loads;
    // All the loads are requested before the first is awaited, so they can overlap instead of
    // queueing.
    for (const auto& [assetId, model] : motion->Motion()) {
        loads.push_back(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId));
    }
    for (auto& load : loads) {
        co_await AttachTaskToComp(std::move(load));
        if (!Added()) co_return;
    }
}

Task<> SpaceAvatarInteractAnimView::WaitFurnitureView(Ref<CObject> furniture) {
    const Weak<CObject> watched = furniture;
    co_await AttachTaskToComp(engine::WaitUntilOrTimeout(
        [watched] {
            const auto alive = watched.Lock();
            const auto view = alive ? alive->GetView<FurnitureViewComponent>() : nullptr;
            // A furniture or view that has gone ends the wait at once, as there is nothing left to
            // load.
            return !view || view->ViewLoadComplete();
        },
        kWaitTimeout));
}

Task<> SpaceAvatarInteractAnimView::WaitHoladAnim(Ref<CObject> avatar) {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (!interact) co_return;
    // The live map can change while this waits, so the loop runs over a copy. The props are
    // awaited one after another, each with a timeout of its own rather than a shared one.
    const SpaceHoldMap holds = interact->Hold;
    for (const auto& [objectId, hold] : holds) {
        const auto furniture = Element(objectId);
        if (!furniture) continue;
        co_await WaitFurnitureView(furniture);
        if (!Added()) co_return;
    }
}

Task<> SpaceAvatarInteractAnimView::WaitSitAnim(Ref<CObject> avatar) {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    // Only the first seat is awaited, the same one that PlaySeat uses. A missing seat, furniture
    // or view falls through as null and means no wait.
    const auto seat = interact ? interact->GetFirstSitInfo() : std::nullopt;
    const auto furniture = seat ? Element(seat->first) : nullptr;
    const auto view = furniture ? furniture->GetView<FurnitureViewComponent>() : nullptr;
    if (view && !view->ViewLoadComplete()) co_await WaitFurnitureView(furniture);
}

Task<> SpaceAvatarInteractAnimView::Poke(Ref<CObject> avatar) {
    const auto complete = FastAvatar(avatar).CreateComplete();
    const auto poke = FastAvatar(avatar).AvatarPoke();
    // Both the finished creation and the poke flag are needed; a change that finds the flag unset,
    // such as its own reset, ends here.
    if (!complete || !complete->Value() || !poke || !poke->IsBePoke()) co_return;

    const auto handle = LoadAssetAsyncEx<engine::AnimationClip>(kPokeClip);
    if (!handle) {
        Log::Warning("There is no poke clip at {}", kPokeClip);
        co_return;
    }
    co_await AttachTaskToComp(handle->GetTask());
    if (!Added() || avatar->Destroying()) co_return;
    const auto clip = handle->AssetObject().As<engine::AnimationClip>();
    const auto view = avatar->GetView<AvatarViewComponent>();
    Ref<engine::Node> target = view ? view->root() : nullptr;
    // A seated avatar is shaken with its seat.
    const auto interact = FastAvatar(avatar).AvatarInteract();
    if (const auto seat = interact ? interact->GetFirstSitInfo() : std::nullopt) {
        const auto furniture = Element(seat->first);
        const auto seatView = furniture ? furniture->GetView<FurnitureViewComponent>() : nullptr;
        // Falls back to the avatar's own root when the seat's furniture or its view is missing.
        if (seatView && seatView->Root()) target = seatView->Root();
    }
    if (!clip || !target) co_return;

    const auto player = target->GetOrAddComponent<engine::ClipPlayer>();
    // The clip is added to a node's player once, and later pokes of the same node find it by name.
    // A seat and an avatar have separate players.
    if (!player->FindClip(kPokeClipName)) {
        player->clips.push_back(New<engine::AnimationClip>(kPokeClipName, clip->Channels(), false));
    }
    player->Play(kPokeClipName);
    // The poke flag stays set for the length of the clip and is reset only after that.
    co_await AttachTaskToComp(engine::Delay(clip->Length()));
    if (!Added()) co_return;
    poke->ResetPoke();
}

}  // namespace diorama

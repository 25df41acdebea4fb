/*
 * Shows an avatar in the UI, plays the animations of assets on it and owns the props it
 * instantiates for them. Init supplies the layer, the holder for new props and the subscription to
 * the player's removals. Both PlayAnim overloads lead to PlayOne, which finds or makes the prop,
 * starts the animation and places avatar and prop together. A shared version count drops requests
 * that another start has overtaken. When the player removes an animation, DestroyAnim frees the
 * avatar from its prop and hides the prop; Destroy deletes the props this view made.
 */
#include "space/interaction/space_ui_avatar_view.h"

#include <algorithm>

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/animation_player.h"
#include "avatar/animation/animation_util.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "avatar/model/simple_actor.h"
#include "base/log.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/timeline/director.h"
#include "kit/layer_utility.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

using engine::Node;

// Copies the pose once without changing the parent, so the prop does not follow later moves of the
// avatar.
void MoveToAvatar(const Ref<Node>& prop, const Ref<Node>& avatarRoot) {
    if (!prop || !avatarRoot) return;
    prop->SetPosition(avatarRoot->Position());
    prop->SetRotation(avatarRoot->Rotation());
}

bool IsSeatFurniture(const ::Asset::Prop& row) {
    const auto& type = row.prop_type_info();
    return type.prop_type() == ::Asset::PropTypeNew_Furniture &&
           type.furniture_type_info().furniture_interaction_type() ==
               ::Asset::FurnitureInteractionType_Seat;
}

}  // namespace

SpaceUIAvatarView::SpaceUIAvatarView(const Ref<Actor>& avatar, const Ref<Node>& parent)
    : SpaceUIAvatarView(avatar, *avatar, parent, false) {
    // Set in the body because a delegating constructor cannot also initialise members. It lets
    // StartAnimation play animations that name slots.
    dressUpController_ = true;
}

SpaceUIAvatarView::SpaceUIAvatarView(const Ref<SimpleActor>& avatar, const Ref<Node>& parent)
    : SpaceUIAvatarView(avatar, *avatar, parent, true) {}

// `avatar` is kept as a plain pointer into the object that `owner` refers to, so `avatarOwner_`
// must be held as long as `avatar_` is used. Both public constructors dereference their actor,
// which must not be null.
SpaceUIAvatarView::SpaceUIAvatarView(Ref<Object> owner, IActorPlayer& avatar,
                                     const Ref<Node>& parent, bool keepParent)
    : avatarOwner_(std::move(owner)),
      avatar_(&avatar),
      dressUpController_(false),
      pObj_(avatar.RootSceneObject()) {
    // With a null parent, a SimpleActor's root is still passed to SetParent, while an Actor's root
    // stays where it is.
    if (pObj_ && (parent || keepParent)) pObj_->SetParent(parent, engine::Keep::World);
}

void SpaceUIAvatarView::Init(std::string_view layerName, const Ref<Node>& parent) {
    layerName_ = layerName;
    // Later read through Lock, so the holder may be gone by the time a prop is attached.
    holder_ = parent;
    if (const auto player = avatar_->AvatarAnimPlayer()) {
        player->OnRemove() += {this, &SpaceUIAvatarView::DestroyAnim};
    }
    IsActive = true;
    SetLayer(pObj_);
}

Task<> SpaceUIAvatarView::PlayAnim(AssetIds assetIds, Callback callback, int /*animIndex*/,
                                   bool muted, bool looping) {
    // Keeps the view alive across the wait, even if the caller lets go of it meanwhile.
    const Ref pin(this);
    // Taken before the wait. If two requests both note 5, the first to start an animation moves
    // the count to 6, and the other is then dropped in PlayOne.
    const int version = version_;
    std::vector<Task<Ref<ResLoadResult>>> loads;
    for (const std::string& assetId : assetIds) {
        loads.push_back(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId, -1, {},
                                                                          BusinessType::Global));
    }
    const auto loaded = co_await WhenAll(std::move(loads));
    // One failed load gives up the whole list, and the callback is not called.
    if (std::ranges::any_of(loaded, [](const auto& result) { return !result; })) co_return;
    // The pin keeps the object's memory, but Destroy may still have run during the wait.
    if (Destroyed) co_return;
    for (const std::string& assetId : assetIds) {
        PlayOne(assetId, callback, version, nullptr, muted, looping);
    }
}

// Passes the current version, so it is not outdated on entry. A prop given by the caller is not
// recorded, and Destroy leaves it alone.
void SpaceUIAvatarView::PlayAnim(const std::string& assetId, const Ref<Node>& prop,
                                 int /*animIndex*/, bool muted, bool looping) {
    PlayOne(assetId, nullptr, version_, prop, muted, looping);
}

void SpaceUIAvatarView::PlayOne(const std::string& assetId, const Callback& callback, int version,
                                Ref<Node> prop, bool muted, bool looping) {
    const auto report = [&] {
        if (callback) callback(GetAssetIds());
    };
    const auto entry = std::ranges::find(animations_, assetId, &AnimationEntry::assetId);
    // An asset whose prop is already recorded is not built again; the callback still hears the
    // current ids.
    if ((entry != animations_.end() && entry->object) || version != version_) return report();

    bool created = false;
    if (!prop) {
        Ref<ResLoadResult> loaded;
        // A failed load is only logged: the prop stays null, and the animation can still start
        // without one.
        try {
            loaded =
                ServiceAssetMgr::Instance()->GetAssetAndConfSync(assetId, -1, BusinessType::Global);
        } catch (const std::exception& error) {
            Log::Warning("{} did not load: {}", assetId, error.what());
        }
        prop = loaded && loaded->IsValid() ? loaded->GetDefaultInstance() : nullptr;
        if (prop) {
            prop->SetParent(holder_.Lock(), engine::Keep::World);
            SetLayer(prop);
            created = true;
        }
    }

    ::Asset::AssetType type{};
    const auto* row = ServiceAssetMgr::Instance()->GetConf(assetId, &type);
    // A prop without its row has no animation, but what was made for it is still kept.
    const bool rowlessProp = type == ::Asset::AssetType_Prop && !row;
    const ::Asset::Animation* animation = nullptr;
    if (!rowlessProp) {
        try {
            animation = AvatarHelper::GetAnimation(assetId, 0, 0);
        } catch (const std::exception& error) {
            // Neither held nor sat on: nothing plays, and nobody is told.
            Log::Warning("{}", error.what());
            return;
        }
    }
    const Ref<Node> avatarRoot = avatar_->RootSceneObject();
    switch (type) {
        case ::Asset::AssetType_Prop: {
            if (animation) StartAnimation(*animation, prop, version, muted, looping, 1);
            const auto* propRow = dynamic_cast<const ::Asset::Prop*>(row);
            // A prop without its row, or a seat that its model lacks, is shown unseated.
            if (!propRow) break;
            PlaySeatTimelines(*propRow, prop);
            if (!IsSeatFurniture(*propRow)) {
                MoveToAvatar(prop, avatarRoot);
                break;
            }
            // The avatar takes the first listed seat. Parenting it there and resetting its local
            // pose puts it exactly on the seat node.
            const Ref<Node> seat = propRow->seat_list().empty() || !prop
                                       ? nullptr
                                       : prop->FindDeep(propRow->seat_list(0).seat_name());
            if (seat && avatarRoot) {
                avatarRoot->SetParent(seat);
                avatarRoot->ResetLocal();
            }
            break;
        }
        case ::Asset::AssetType_Status:
        case ::Asset::AssetType_Emotion:
            if (animation) StartAnimation(*animation, prop, version, muted, looping, 1);
            MoveToAvatar(prop, avatarRoot);
            break;
        case ::Asset::AssetType_Posture:
            if (animation) StartAnimation(*animation, prop, version, muted, looping, 1);
            break;
        default: break;
    }
    // Records only props made here. One without a row is stored with a null animation, so
    // DestroyAnim passes over it and Destroy deletes it.
    if (created && (animation || rowlessProp)) animations_.push_back({animation, prop, assetId});
    report();
}

void SpaceUIAvatarView::PlaySeatTimelines(const ::Asset::Prop& row, const Ref<Node>& prop) const {
    const Ref<Node> timelines = prop ? prop->FindDeep("Timelines") : nullptr;
    if (!timelines) return;
    // Seat 0 is left out, being the one PlayOne puts the avatar on. With three seats, the
    // timelines of seats 1 and 2 play; with one seat, none do.
    for (int seat = 1; seat < row.seat_list_size(); ++seat) {
        for (const auto& seatAnim : row.seat_list(seat).seat_anim()) {
            const auto* animation =
                AvatarHelper::FindAnimation(seatAnim.animation_id(), row.common_animation());
            if (!animation) continue;
            for (const auto& node : animation->animation_graph()) {
                const Ref<Node> child = timelines->Find(node.timeline_name());
                const auto director = child ? child->GetComponent<engine::Director>() : nullptr;
                if (!director) continue;
                child->SetActive(true);
                director->Play();
            }
        }
    }
}

bool SpaceUIAvatarView::StartAnimation(const ::Asset::Animation& animation, const Ref<Node>& prop,
                                       int version, bool muted, bool looping, float speed) {
    // The count moves on even if the animation then fails to start, so other requests holding the
    // same version are outdated from here.
    if (version != version_++) return false;
    const auto player = avatar_->AvatarAnimPlayer();
    if (!animation.slot_id().empty()) {
        if (!dressUpController_) return false;
        SlotBites hidden = SlotBites::FromString(animation.slot_id());
        if (player) {
            for (const auto* playing : player->GetPlayingAnimtions()) {
                // Slots hidden by playing animations that do not conflict with the new one stay
                // hidden. If the new one names slot A and a compatible one B, both are hidden; a
                // conflicting one adds nothing.
                if (playing && !AnimationUtil::IsConflic(animation, *playing)) {
                    hidden |= SlotBites::FromString(playing->slot_id());
                }
            }
        }
        avatar_->SetHideSlots(hidden);
    }
    if (!player) return false;
    const auto options = New<OrmAnimPlayOptions>();
    options->muted = muted;
    options->loopCount = looping ? -1 : 0;  // Endless, or one pass.
    options->SetSpeed(speed);
    player->Add(animation, prop, options);
    return true;
}

// Entries stay in the list after their prop is hidden, so Destroy can still delete it.
void SpaceUIAvatarView::DestroyAnim(const ::Asset::Animation& animation, const Ref<Node>& removed) {
    for (auto entry = animations_.rbegin(); entry != animations_.rend(); ++entry) {
        if (!entry->animation || entry->animation->animation_id() != animation.animation_id()) {
            continue;
        }
        try {
            // An avatar seated inside the prop is moved out first; otherwise it would be hidden
            // along with it.
            if (removed && pObj_ && removed->FindDeep(pObj_->Name())) {
                pObj_->SetParent(holder_.Lock());
                pObj_->ResetLocal();
            }
            if (removed) removed->SetActive(false);
        } catch (const std::exception& error) {
            Log::Warning("{}", error.what());
        }
    }
}

void SpaceUIAvatarView::Destroy() {
    if (const auto player = avatar_->AvatarAnimPlayer()) {
        // Unsubscribed before the teardown, so removals it causes no longer reach DestroyAnim.
        player->OnRemove() -= {this, &SpaceUIAvatarView::DestroyAnim};
    }
    // The avatar may sit in one of the props: it leaves before they go.
    avatar_->Dispose();
    IsActive = false;
    for (const AnimationEntry& entry : animations_) {
        if (entry.object) entry.object->Destroy();
    }
    // Read by a PlayAnim that is still waiting for its loads, which then stops.
    Destroyed = true;
    animations_.clear();
}

bool SpaceUIAvatarView::IsAnimSupportDressup(const ::Asset::Animation& animation) const {
    return dressUpController_ || avatar_->IsAnimConflicDressup(animation);
}

void SpaceUIAvatarView::OnDressupChanged(const std::vector<Any>& /*tokens*/) {
    if (pObj_ && !layerName_.empty()) SetLayer(pObj_);
}

// Lists assets with a recorded prop; one that played without a prop made here does not appear.
SpaceUIAvatarView::AssetIds SpaceUIAvatarView::GetAssetIds() const {
    AssetIds ids;
    ids.reserve(animations_.size());
    for (const AnimationEntry& entry : animations_) ids.push_back(entry.assetId);
    return ids;
}

void SpaceUIAvatarView::SetLayer(const Ref<Node>& node) const {
    if (node && !layerName_.empty()) LayerUtility::SetLayer(node, engine::NameToLayer(layerName_));
}

}  // namespace diorama

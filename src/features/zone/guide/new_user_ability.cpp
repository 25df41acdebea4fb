/*
 * Guides a user through three steps in their own zone and remembers the step reached in local
 * storage. TryToShowNewUserTips loads the stored step and shows or closes its hint: a bubble on a
 * photo wall, the edit tip through an event, or a bubble on the user's avatar. SetNewUserProgress
 * hides the old hint, stores the next step and goes through TryToShowNewUserTips again. The step
 * in memory is 0 until that method has loaded it, so it has to run before progress is reported. An
 * avatar that is not in the room yet leaves a request behind, which OnUpdate takes up later.
 */
#include "features/zone/guide/new_user_ability.h"

#include <optional>
#include <string>

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/guide/new_user_tips.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/container_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/ui_tips.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneNewUserAbility);

namespace {

/// Where the bubbles stand from what they point at, in world units.
const Vector3 kContainerOffset{2, 1, 0};
const Vector3 kAvatarOffset{0, 0.5f, 0};

// The user's id is part of the key, so accounts that share a device keep separate progress: for
// the id "42" the key ends in "Key42".
std::string ProgressKey() {
    return std::string(PersonalZoneNewUserAbility::kProgressKey) + DataCenter::Instance()->MyUserId;
}

Ref<UITips2d> TipsOf(const Ref<CObject>& zone) {
    const auto context = zone->GetContext<UITips2dContext>();
    return context ? context->Tips2d() : nullptr;
}

/// Opens the bubble in the Normal layer, or answers null when the zone has no tips.
template <class T>
Ref<T> OpenBubble(const Ref<CObject>& zone) {
    // The zone is passed as argument 0, which the bubble's OnOpen keeps as the zone that a tap
    // acts in.
    const auto tips = TipsOf(zone);
    return tips ? tips->template Open<T>(TipsLayer::Normal, kTipsRankGuide, {zone}) : nullptr;
}

/// Fades the bubble in, and once it is in, sets its content waving.
template <class T>
void ShowBubble(const Ref<T>& tip) {
    // The fade ends later, when the bubble may already be gone, so the callback holds it weakly
    // and checks before starting the wave.
    const Weak<T> weak(tip);
    tip->FadeIn(Action<>([weak] {
        if (const auto shown = weak.Lock()) shown->PlayWave(shown->AnimationRootRectTransform);
    }));
}

/// Stops the wave, puts the content back and closes the bubble; nothing for none.
template <class T>
void CloseBubble(const Ref<CObject>& zone, Ref<T>& tip) {
    // Empties the caller's member before anything else, so a second close finds null and returns,
    // and the next show opens a new bubble.
    const Ref<T> closing = std::exchange(tip, nullptr);
    if (!closing) return;
    // The wave has to stop first, as it moves the same rectangle that ResetPosition puts back to y
    // 0.
    closing->StopWave(closing->AnimationRootRectTransform);
    closing->ResetPosition();
    if (const auto tips = TipsOf(zone)) tips->Close(closing);
}

}  // namespace

// Decides anew on every call, so a wall whose model appears later moves from its node's position
// to the model's.
std::optional<Vector3> PersonalZoneNewUserAbility::WallPosition(const Ref<CObject>& wall) {
    if (const auto holder = wall->GetComp<SceneObjectComponent>(); holder && holder->SceneObj()) {
        return holder->Position();
    }
    if (const auto& node = wall->Transform()) return node->Position();
    return std::nullopt;
}

int PersonalZoneNewUserAbility::StoredProgress() {
    return LocalStorage::GetInt(ProgressKey(), 0);
}

bool PersonalZoneNewUserAbility::Acts() const {
    return !cso->Destroying() && IsOwnZone(cso);
}

void PersonalZoneNewUserAbility::TryToShowNewUserTips(bool visible) {
    if (!Acts()) return;
    // Storage is read again on each call, and this is also where progress_ gets the value that
    // SetNewUserProgress compares with.
    progress_ = StoredProgress();
    switch (static_cast<PersonalZoneNewUserProgress>(progress_)) {
        case PersonalZoneNewUserProgress::kContainer: SetContainerBubbleVisible(visible); break;
        case PersonalZoneNewUserProgress::kEdit:
            cso->SendEvt(CSOSpaceEvt::EditTipVisible, {visible});
            break;
        case PersonalZoneNewUserProgress::kAvatar: SetAvatarBubbleVisible(visible); break;
        // A finished guide, step 3, ends here and shows nothing.
        default: break;
    }
}

void PersonalZoneNewUserAbility::SetNewUserProgress(int newUserProgress) {
    // With progress_ at 1 only 2 is accepted; a repeated 1 or an early 3 is ignored, so a caller
    // may report the same step more than once.
    if (!Acts() || newUserProgress != progress_ + 1) return;
    // The cases name the step being reached, so each hides the hint of the one before: reaching
    // kEdit (1) closes the wall's bubble of step 0.
    switch (static_cast<PersonalZoneNewUserProgress>(newUserProgress)) {
        case PersonalZoneNewUserProgress::kFinish: SetAvatarBubbleVisible(false); break;
        case PersonalZoneNewUserProgress::kAvatar:
            cso->SendEvt(CSOSpaceEvt::EditTipVisible, {false});
            break;
        case PersonalZoneNewUserProgress::kEdit: SetContainerBubbleVisible(false); break;
        default: break;
    }
    progress_ = newUserProgress;
    LocalStorage::SetInt(ProgressKey(), progress_);
    LocalStorage::Save();
    // Has to come after the store, because it reads the step back from storage and would otherwise
    // show the old hint again.
    TryToShowNewUserTips(true);
}

void PersonalZoneNewUserAbility::TryToHideTips() {
    // The references are kept, so a later call with true fades the same bubble in again instead of
    // opening another.
    if (userTip_) userTip_->FadeOut();
    if (containerTip_) containerTip_->FadeOut();
}

void PersonalZoneNewUserAbility::SetContainerBubbleVisible(bool visible) {
    if (!containerTip_) {
        containerTip_ = OpenBubble<PersonalZoneContainerNewUserTip>(cso);
        if (!containerTip_) return;
        // A room without photo walls still shows the bubble, where the tips put it.
        if (const auto wall = FirstPhotoWall(cso)) {
            const Weak<CObject> zone(cso);
            const Weak<CObject> target(wall);
            const Weak<PersonalZoneContainerNewUserTip> tip(containerTip_);
            // The wall is chosen once, when the bubble opens, but its position is looked up on
            // each call. If the zone is gone, the function destroys the bubble's node and the
            // returned zero is only a filler. The captures are weak, since a strong reference to
            // the bubble in a function given to that bubble could keep it alive.
            containerTip_->Follow(
                [zone, target, tip]() -> std::optional<Vector3> {
                    const auto owner = zone.Lock();
                    if (!owner || owner->Destroyed()) {
                        if (const auto shown = tip.Lock()) shown->GetNode()->Destroy();
                        return Vector3(0);
                    }
                    const auto wall = target.Lock();
                    if (!wall || wall->Destroyed()) return std::nullopt;
                    return WallPosition(wall);
                },
                kContainerOffset);
        }
    }
    if (visible) {
        ShowBubble(containerTip_);
    } else {
        CloseBubble(cso, containerTip_);
    }
}

void PersonalZoneNewUserAbility::SetAvatarBubbleVisible(bool visible) {
    const auto avatar = OwnAvatar(cso);
    // Set only when the bubble is asked for with no avatar and no open bubble. For example, true
    // without an avatar sets it and returns below; the call from OnUpdate then finds the avatar
    // and clears it. A call with false also drops a waiting request.
    avatarBubbleWanted_ = visible && !avatar && !userTip_;
    if (!userTip_ && avatar) {
        userTip_ = OpenBubble<PersonalZoneNewUserTip>(cso);
        if (userTip_) {
            const Weak<CObject> target(avatar);
            userTip_->Follow(
                [target]() -> std::optional<Vector3> {
                    const auto shown = target.Lock();
                    if (!shown || shown->Destroyed()) return std::nullopt;
                    const auto anchors = shown->GetComp<AvatarPosInfoComponent>();
                    if (!anchors) return std::nullopt;
                    return anchors->GetHeadPoint();
                },
                kAvatarOffset);
        }
    }
    if (!userTip_) return;
    if (visible) {
        ShowBubble(userTip_);
    } else {
        CloseBubble(cso, userTip_);
    }
}

Ref<CObject> PersonalZoneNewUserAbility::OwnAvatar(const Ref<CObject>& zone) {
    const auto spaceId = zone->GetContext<SpaceIdContext>();
    if (!spaceId) return nullptr;
    // Avatars are keyed by an id made from both the user and the space, so the plain user id would
    // not find one.
    const std::string key =
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, spaceId->SpaceId);
    const auto avatar = zone->GetChildByKey<AvatarUserIdComponent>(key);
    return avatar && !avatar->Destroyed() ? avatar : nullptr;
}

Ref<CObject> PersonalZoneNewUserAbility::FirstPhotoWall(const Ref<CObject>& zone) {
    for (const auto& container : zone->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
        if (container->Destroyed()) continue;
        if (container->GetComp<ContainerTypeDataComponent>()->Value() ==
            ::Asset::ContainerWallType_PhotoWall) {
            return container;
        }
    }
    return nullptr;
}

// Waits for the avatar by looking each update, but only while a request is open. A guide that has
// moved on from the avatar step drops the request. Once the avatar is found, the call clears the
// flag itself, so the bubble is tried once.
void PersonalZoneNewUserAbility::OnUpdate() {
    if (!avatarBubbleWanted_) return;
    if (progress_ != static_cast<int>(PersonalZoneNewUserProgress::kAvatar)) {
        avatarBubbleWanted_ = false;
    } else if (OwnAvatar(cso)) {
        SetAvatarBubbleVisible(true);
    }
}

void PersonalZoneNewUserAbility::OnRemove() {
    // The tips go with the zone; only the references are dropped here.
    userTip_ = nullptr;
    containerTip_ = nullptr;
}

}  // namespace diorama

#pragma once

#include <optional>

#include "base/math.h"
#include "entity/ability.h"
#include "entity/forward.h"

// The new-user guide: the first time a user looks at their own zone, three steps point at what to
// try, one at a time: a photo wall, the decorate button, the user's own avatar.

namespace diorama {

class PersonalZoneContainerNewUserTip;
class PersonalZoneNewUserTip;

/// How far the signed-in user has come through the guide.
enum class PersonalZoneNewUserProgress { kContainer = 0, kEdit = 1, kAvatar = 2, kFinish = 3 };

/// The guide of a zone. It acts only in the signed-in user's own zone, and keeps the progress in
/// the device's preferences under "PersonalZoneNewUserProgressKey" and the user's id, so that it
/// resumes where it stopped and never comes back once finished.
class PersonalZoneNewUserAbility final : public CSOAbilityComponent {
public:
    static constexpr char kProgressKey[] = "PersonalZoneNewUserProgressKey";

    /// Shows, or for false closes, what the stored step points at.
    void TryToShowNewUserTips(bool visible);
    /// A step reached; only the very next one is taken. It hides what the step before showed,
    /// stores the step and shows the next.
    void SetNewUserProgress(int newUserProgress);
    /// Fades out whichever bubbles are open; they stay open.
    void TryToHideTips();

    void SetContainerBubbleVisible(bool visible);
    void SetAvatarBubbleVisible(bool visible);

    int Progress() const { return progress_; }
    const Ref<PersonalZoneNewUserTip>& UserTip() const { return userTip_; }
    const Ref<PersonalZoneContainerNewUserTip>& ContainerTip() const { return containerTip_; }

    /// The signed-in user's avatar in the zone's room, or null.
    static Ref<CObject> OwnAvatar(const Ref<CObject>& zone);
    /// The zone's first photo wall, or null.
    static Ref<CObject> FirstPhotoWall(const Ref<CObject>& zone);
    /// Where a photo wall stands: its model's position, else its node's.
    static std::optional<Vector3> WallPosition(const Ref<CObject>& wall);
    /// The signed-in user's stored step; 0 when none is stored.
    static int StoredProgress();

private:
    /// Opens the avatar's bubble once the avatar that it waits for is in the room.
    void OnUpdate() override;
    void OnRemove() override;
    bool Acts() const;

    int progress_ = 0;
    /// The avatar's bubble was asked for before the avatar was in the room, as after a save,
    /// which loads the room's avatars again.
    bool avatarBubbleWanted_ = false;
    Ref<PersonalZoneNewUserTip> userTip_;
    Ref<PersonalZoneContainerNewUserTip> containerTip_;
};

}  // namespace diorama

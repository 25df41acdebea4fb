#pragma once

#include <optional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "entity/state.h"
#include "features/zone/records.h"

namespace diorama {

class CSOCollection;
struct asset_user_info;

/// Whether the zone is the signed-in user's own: its owner, the parameters' user, is the viewer
/// or was left empty.
bool IsOwnZone(const Ref<CObject>& zone);
/// The zone's owner: the parameters' user id, or else the viewer's.
std::string ZoneOwnerId(const Ref<CObject>& zone);

/// Makes the rooms and the environment, and waits until every element has been created.
class PersonalZoneCreateSpaceState final : public CSOState {
public:
    std::vector<Ref<ZoneSpaceModel>> SpaceList;

private:
    void OnEnter(const Args& args) override;
    void OnUpdate() override;
    void OnExit() override;
    void CreationFinished();

    Ref<CSOCollection> allObjs_;
};

/// The zone as a card inside a host page.
class PersonalZoneHomeState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;

    bool isSkipTween_ = true;
};

/// The zone full screen, as a visitor or its owner looks round it.
class PersonalZonePreviewState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;

    bool offlineFlag_ = true;
};

/// The owner decorates: the room as it was is kept to go back to, visitors, gifts and notes leave
/// the room, and the decoration panel opens.
class PersonalZoneEditState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnExit() override;
};

/// A zone that cannot be shown; its panel tells why.
class PersonalZoneSpecialState final : public CSOState {
public:
    std::optional<std::string> spaceId;

private:
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnExit() override;
};

/// A moderator's read-only look at a zone, with one way back.
class PersonalZoneReviewModeState final : public CSOState {
    void OnActive(bool active) override;
    void OnExit() override;
};

/// Follows the events that concern the zone while it is active: the host's news of posts on the
/// walls and of the music, the module coming back into view, and changed user records, which
/// redress their avatars.
class PersonalZoneEventAbility final : public CSOAbilityComponent {
public:
    /// A post went up: onto the photo walls of its room, after their pinned posts unless it is
    /// pinned itself; a praise reloads the praise boards; a song goes to the space audio.
    void OnContentPublish(const Json& body);
    /// A post, a praise, a song or a note was deleted.
    void OnContentDelete(const Json& body);
    /// A post was pinned or unpinned: its room's photo walls reload.
    void OnContentTop(const Json& body);

private:
    void OnActive(bool active) override;
    void OnRemove() override { OnActive(false); }
    void OnUpdateMusic(const Json& body);
    /// A note page closed: the visit page shows again.
    void OnNotePageClose(const Json& body);
    /// The note detail page closed: the visit page shows again, and the room its next notes.
    void OnNoteDetailsClose(const Json& body);
    void OnModuleVisible();
    void OnUpdateFriend(Ref<asset_user_info> record);
    void ReloadKuaKua() const;
    /// The room object of that space, or null.
    Ref<CObject> RoomOf(std::string_view spaceId) const;
};

/// Registered for the zone pool's sake; the zone itself never enters them.
class PersonalZoneDestroyState final : public CSOState {};
class PersonalZoneBackToPoolState final : public CSOState {};

/// Chooses the zone's state once the room is made and whenever the parameters change, and puts
/// the viewer's avatar into someone else's zone.
class PersonalZoneCheckStateAbility final : public CSOAbilityComponent {
public:
    void SwitchState(const Ref<PersonalZoneModuleParams>& params);
    void TryToInsertVisitor(const Ref<PersonalZoneModuleParams>& params);
    void InsertVisitorAvatar();
    /// Opens the page that the parameters' state asks for, and clears what it has used.
    void CheckState();
    /// "switchState" for the zone that is shown.
    void OpenSpaceDetailPage(const Ref<PersonalZoneModuleParams>& params);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnParamsDirty(const Ref<CSODirtyComponent<>>&);
    /// Asks the host for full screen, when the zone is a card.
    void CameraToFullScreen() const;
    /// Full screen and the preview, unless it is there already.
    void EnterPreviewFullScreen();
};

}  // namespace diorama

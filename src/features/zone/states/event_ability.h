#pragma once

#include <vector>

#include "base/connection.h"
#include "base/json.h"
#include "entity/ability.h"
#include "services/forward.h"

namespace diorama {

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
    void OnRemove() override { listening_.clear(); }
    void OnUpdateMusic(const Json& body);
    /// A note page closed: the visit page shows again.
    void OnNotePageClose(const Json& body);
    /// The note detail page closed: the visit page shows again, and the room its next notes.
    void OnNoteDetailsClose(const Json& body);
    /// The gift's page closed: another may open.
    void OnGiftDetailClose(const Json& body);
    void OnModuleVisible();
    void OnUpdateFriend(Ref<asset_user_info> record);
    void ReloadKuaKua() const;
    /// The room object of that space, or null.
    Ref<CObject> RoomOf(std::string_view spaceId) const;

    std::vector<Connection> listening_;  ///< While active.
};

}  // namespace diorama

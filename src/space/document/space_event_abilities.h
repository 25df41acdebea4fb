#pragma once

#include <string>

#include "base/record.h"
#include "entity/ability.h"

namespace diorama {

/// The host's notification that the user has written a note.
struct NoteMessage {
    std::string NoteId;
    std::string NoteContent;
    std::string BgColorString;
    std::string UserId;
    FIELDS((NoteId, "noteId"), (NoteContent, "noteContent"), (BgColorString, "bgColor"),
           (UserId, "userId"))
};

/// The ability of a room that places a note in it and posts that to the server.
class ISpaceNoteSender {
public:
    virtual void SendNote(std::string content, std::string colorStr) = 0;

protected:
    ~ISpaceNoteSender() = default;
};

/// While it is active, hands the host's notes to its room's ISpaceNoteSender.
class SpaceEventAbility : public CSOAbilityComponent {
    void OnActive(bool active) override;
    void OnRemove() override { notes_ = {}; }
    void OnAddNote(const Json& body);

    Connection notes_;
};

/// On a zone: has its containers and ornaments refresh whenever it becomes visible again.
class PersonalZoneMessageAbility : public CSOAbilityComponent {
    void OnStart() override;
    void OnRemove() override { listening_ = {}; }
    void OnPersonalZoneOnVisible();

    Connection listening_;
};

}  // namespace diorama

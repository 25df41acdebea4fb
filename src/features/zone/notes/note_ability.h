#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/server_paths.h"
#include "entity/ability.h"
#include "space/document/space_event_abilities.h"

namespace diorama {

class PersonalZoneSpaceNoteDataComponent;
struct new_content_info;

/// On a zone's room: its notes, each a small note furniture hung where there is room for it. It
/// posts a visitor's new note and hangs it at once, hangs the room's unread notes page by page,
/// keeping those that find no place in a queue, hangs the next of them whenever a note's page
/// closes, marks notes read, and takes notes down. The note state is the room's
/// PersonalZoneSpaceNoteDataComponent.
class PersonalZoneSpaceNoteAbility final : public CSOAbilityComponent, public ISpaceNoteSender {
public:
    static constexpr std::string_view NoteAssetId = "305734565580976129";
    static constexpr std::string_view PubNoteUrl = ServerPath::kContentAdd;
    static constexpr std::string_view NoteListUrl = ServerPath::kFeedQueryList;
    static constexpr std::string_view NoteReadedUrl = ServerPath::kContentSetRead;
    /// The one toast of every failure of a post, whatever the reason.
    static constexpr std::string_view kSendFailedToast = "可能含有敏感内容，请重新输入";
    static constexpr int kPageSize = 45;
    /// A load asks for at most this many pages.
    static constexpr int kMaxRequests = 10;
    /// The longest note that is posted, in characters as a reader sees them, as the host's editor
    /// allows: a longer one is refused with an error, and neither hung nor posted.
    static constexpr std::size_t kMaxNoteCharacters = 200;

    /// Hangs the note at once, posts it, and on success tells the owner; nobody waits for it.
    /// A note beyond kMaxNoteCharacters is refused: it throws ServiceException, code 3, which
    /// the host's event gets in its reply.
    void SendNote(std::string content, std::string colorStr) override;
    /// Hangs the room's unread notes, from the first page when `firstPage`; nobody waits for it.
    void LoadNotes(bool firstPage);
    /// Hangs the next note that waits, fetching a page first when none waits and more remain.
    void SupplyUnreadNotes();
    /// Tells the server that the owner has read the note; the answer is not read.
    void RequestNoteReaded(std::string noteId) const;
    /// Hangs a page of the feed in its order, where there is room, and queues the rest; a note that
    /// already hangs is skipped. True when any was queued.
    bool PlaceNotes(const std::vector<Ref<new_content_info>>& page);
    /// Takes down the note of that content id, if there is one.
    void RemoveNote(std::string_view noteId);
    /// Takes down every note of the room, and forgets the queue.
    void RemoveAll();
    /// Takes down the notes hung here, and forgets the queue.
    void RemoveAllLocalNotes();
    /// Forgets the notes hung here and the queue, and starts the feed over.
    void ClearNotes();

    /// That of the room of the zone's space id, while the room stands; else null.
    static Ref<PersonalZoneSpaceNoteAbility> OfZone(const Ref<CObject>& zone);

    /// The notes that wait for a place, first to hang first.
    const std::vector<Ref<new_content_info>>& UnreadNotes() const;

private:
    void OnStart() override;

    Task<> SendNoteRoutine(std::string content, std::string colorStr);
    Task<> LoadNotesRoutine(bool firstPage);
    Task<> SupplyUnreadNotesRoutine();
    /// The next page of the feed; none when the call failed, its reply cannot be read or the room
    /// went, and then the cursor stays.
    Task<std::optional<std::vector<Ref<new_content_info>>>> RequestNoteData();
    /// A note of that colour at a free place, or null when the room has none.
    Ref<CObject> CreateNote(std::string_view colorStr);
    /// Gives the placed note its id and has it drop into place.
    static void DropIn(const Ref<CObject>& note, const std::string& contentId);
    bool HasNote(const std::string& contentId) const;
    std::string SpaceId() const;
    void RemoveFurniture(const Ref<CObject>& note) const;
    void OnNoteCollision(const Ref<CObject>& note, const Ref<CObject>& other);

    Ref<PersonalZoneSpaceNoteDataComponent> noteDataComp_;
};

}  // namespace diorama

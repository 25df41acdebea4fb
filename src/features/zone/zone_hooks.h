#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "space/document/space_models.h"

namespace diorama {

class CObject;
class SpaceMenuTree;

/// One place where a part built apart from the zone plugs into it. Empty, it does nothing.
template <class... A>
struct ZoneHook {
    std::function<void(A...)> Function;

    void Raise(A... args) const {
        if (Function) Function(args...);
    }
};

/// The places of a personal zone that later parts fill, from app/ at start-up. Each names what
/// the zone asks of it; until a part registers, the zone goes on without it.
struct ZoneHooks {
    // The zone builder, at the places where these parts' components and abilities go.
    ZoneHook<const Ref<CObject>&> BuildGiftsAndNotes;       ///< After the zone's data components.
    ZoneHook<const Ref<CObject>&> BuildMomentPhoto;         ///< Among the zone's abilities.
    ZoneHook<const Ref<CObject>&> BuildGuide;               ///< The new-user guide.
    ZoneHook<const Ref<CObject>&> BuildRoomNotes;           ///< On each room: its notes.
    ZoneHook<const Ref<CObject>&, std::string> RemoveNote;  ///< From that room: the note's id.

    // What the states ask of those parts.
    ZoneHook<const Ref<CObject>&> OpenVisitPage;
    ZoneHook<const Ref<CObject>&, std::string> OpenNoteDetail;  ///< The note's id.
    ZoneHook<const Ref<CObject>&> OpenNoteEdit;
    ZoneHook<const Ref<CObject>&, std::string> OpenNoteList;  ///< At the note's id.
    ZoneHook<const Ref<CObject>&> OpenMomentPhoto;
    ZoneHook<const Ref<CObject>&> ShowGiftTimeline;  ///< The effect gifts, in the own zone.
    ZoneHook<const Ref<CObject>&> CloseVisitPage;
    ZoneHook<const Ref<CObject>&> LoadGiftsAndNotes;
    ZoneHook<const Ref<CObject>&> ReloadGifts;  ///< From the first page, unless some are unread.
    ZoneHook<const Ref<CObject>&, std::int64_t> PageTimeTrack;  ///< Milliseconds on the page.

    // What decorating asks of the gifts, the notes and the in-use menu.
    ZoneHook<const Ref<CObject>&> LoadRoomNotes;        ///< That room's, from the first page.
    ZoneHook<const Ref<CObject>&> RemoveGiftsAndNotes;  ///< Packaged DIY gifts and all notes.
    ZoneHook<const Ref<CObject>&> RecoverGifts;         ///< Re-places the backup's DIY gifts.
    ZoneHook<const Ref<CObject>&> CloseIndicatePanel;   ///< As decorating ends.
    /// Gives the decoration panel's menu tree the zone's in-use furniture.
    ZoneHook<const Ref<CObject>&, SpaceMenuTree&> BindInUseMenu;
    /// Whether the zone has furniture that the in-use menu would list; none without the menu.
    std::function<bool(const Ref<CObject>&)> HasInUseFurniture;
    /// Subscribes (true) or unsubscribes (false) the action to the zone's notice that its in-use
    /// list changed.
    ZoneHook<const Ref<CObject>&, const Action<>&, bool> ObserveInUseMenu;
    /// Reports a step of the new-user guide (its `PersonalZoneNewUserProgress` value) as done.
    ZoneHook<const Ref<CObject>&, int> SetNewUserProgress;
    /// The room's live sync asks, per received op, whether the zone is being decorated. The
    /// decoration then marks its backup as changed and answers true, and the op is not applied.
    std::function<bool(const Ref<CObject>&)> TakeLiveChange;

    static ZoneHooks& Get();
};

}  // namespace diorama

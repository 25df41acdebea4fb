#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "entity/forward.h"
#include "space/document/space_models.h"

namespace diorama {

/// One place where a part built apart from the zone plugs into it. Empty, it does nothing.
template <class... A>
struct ZoneHook {
    std::function<void(A...)> Function;

    void Raise(A... args) const {
        if (Function) Function(args...);
    }
};

/// A question that a part built apart from the zone answers. Unanswered, it is false.
template <class... A>
struct ZoneQuery {
    std::function<bool(A...)> Function;

    bool Ask(A... args) const { return Function && Function(args...); }
};

/// The places of a personal zone that later parts fill, from app/ at start-up. Each names what
/// the zone asks of it; until a part registers, the zone goes on without it.
struct ZoneHooks {
    // The zone builder, at the places where these parts' components and abilities go.
    ZoneHook<const Ref<CObject>&> BuildMomentPhoto;         ///< Among the zone's abilities.
    ZoneHook<const Ref<CObject>&> BuildGuide;               ///< The new-user guide.
    ZoneHook<const Ref<CObject>&> BuildRoomNotes;           ///< On each room: its notes.
    ZoneHook<const Ref<CObject>&, std::string> RemoveNote;  ///< From that room: the note's id.
    ZoneHook<const Ref<CObject>&> SupplyUnreadNotes;        ///< That room's next unread notes.

    // What the states and the visit page ask of those parts.
    ZoneHook<const Ref<CObject>&> OpenMomentPhoto;
    ZoneHook<const Ref<CObject>&> ShowGiftTimeline;  ///< The effect gifts, in the own zone.
    /// The visit page's timeline button; the callback when the timeline is over.
    ZoneHook<const Ref<CObject>&, std::function<void()>> ShowTimeline;
    ZoneHook<const Ref<CObject>&, std::string> MarkNoteRead;  ///< The note's id.
    /// The owner's online list folded: the visit page's effect-gift button, if gifts are unread.
    ZoneHook<const Ref<CObject>&> ShowUnreadEffectGifts;
    /// The notes, as the zone's room is made and when it is loaded again.
    ZoneHook<const Ref<CObject>&> LoadGiftsAndNotes;

    // What the panels over a selected object and the touch tools ask of the gifts.
    ZoneQuery<const Ref<CObject>&> IsGiftState;  ///< The zone shows its gift screens.
    /// With the gift shop open: edit the DIY gift that the furniture shows.
    ZoneHook<const Ref<CObject>&, const Ref<CObject>&> EditDiyProp;

    // What decorating asks of the gifts and the notes.
    ZoneHook<const Ref<CObject>&> LoadRoomNotes;        ///< That room's, from the first page.
    ZoneHook<const Ref<CObject>&> RemoveGiftsAndNotes;  ///< All notes.

    /// The new-user guide: a step (its `PersonalZoneNewUserProgress` value) reached, which it
    /// takes only from the step before.
    ZoneHook<const Ref<CObject>&, int> SetNewUserProgress;

    static ZoneHooks& Get();
};

}  // namespace diorama

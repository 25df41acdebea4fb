#pragma once

#include <functional>
#include <optional>
#include <string>

#include "features/zone/zone_hooks.h"

namespace diorama {

/// Where the parts that the touch tools call, but that are built apart from them, plug in: the
/// decoration and gift panels, the indicate panel, the visit page, the new-user guide and the gifts.
/// Filled from app/ at start-up; empty, each does nothing.
struct DecorationToolHooks {
    /// Pixels at the bottom of the screen that the open decoration panel, else the open gift panel,
    /// covers, where a finger does not steer a drag; nothing while neither is open.
    std::function<std::optional<float>(const Ref<CObject>& zone)> PanelBottom;
    /// A furniture drag has ended while the decoration panel is open: it pushes an undo snapshot.
    ZoneHook<const Ref<CObject>&> SaveZoneData;

    /// The indicate panel over the selected element (zone, element), and closing it.
    ZoneHook<const Ref<CObject>&, const Ref<CObject>&> ShowIndicate;
    ZoneHook<const Ref<CObject>&> CloseIndicate;

    /// The visit page: the avatar-bubble card click, the note card click (zone, action) and hiding
    /// its panel while a note opens.
    ZoneHook<const Ref<CObject>&> ClickAvatarBubbleCardTrack;
    ZoneHook<const Ref<CObject>&, std::string> ClickPostNoteCardTrack;
    ZoneHook<const Ref<CObject>&> HidePreviewPanel;

    /// The new-user guide: a step reached (zone, step), which it takes only from the step before.
    ZoneHook<const Ref<CObject>&, int> SetNewUserProgress;

    /// The gifts: opening a wrapped gift's furniture (zone, furniture).
    ZoneHook<const Ref<CObject>&, const Ref<CObject>&> OpenGift;

    static DecorationToolHooks& Get();
};

/// Steps of the new-user guide that the tools report.
enum class NewUserStep { kEdit = 1, kFinish = 3 };

}  // namespace diorama

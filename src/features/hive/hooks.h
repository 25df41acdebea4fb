#pragma once

#include <functional>

#include "base/math.h"
#include "base/ref.h"
#include "engine/render/forward.h"
#include "features/hive/forward.h"
#include "space/gestures/zone_space_gesture_tools.h"

namespace diorama {

class CObject;

/// What the hive asks of the parts that are built apart from its module and zone: the avatar
/// tips, live updates and the activity book. Filled from app/ at start-up; until a part registers,
/// the hive goes on without it.
struct HiveHooks {
    /// Adds the abilities and views of those parts to a zone that is being built, after its
    /// camera, rooms, input, panel and host messages.
    std::function<void(const Ref<CObject>& zone)> AddZoneAbilities;
    /// The Preview state is entered, the camera framed and the preview panel open: the book shows.
    std::function<void(const Ref<CObject>& zone)> OnPreview;

    /// While the book's step runs, its brush stands in for the Far brushes and its selection for
    /// both; an empty type when no step runs.
    std::function<BrushToolType(const Ref<CObject>& zone)> BookBrush;
    std::function<SelectToolType(const Ref<CObject>& zone)> BookSelection;
    /// Opens the book from the bookmark at that world position, seen by the hive camera.
    std::function<void(const Ref<CObject>& zone, const Ref<engine::Camera>& camera,
                       const Vector3& position)>
        ShowActivityBookMark;
    /// The back action while the open book holds it (the panel's `IsFreezeEscape`).
    std::function<void(const Ref<CObject>& zone)> OnBookEscape;
    /// The current user has left the group: the book closes if it shows.
    std::function<void(const Ref<CObject>& zone)> ResetBook;

    static HiveHooks& Get();
};

}  // namespace diorama

#pragma once

#include <functional>

#include "base/ref.h"
#include "features/hive/forward.h"

namespace diorama {

class CObject;

/// What the hive asks of the parts that are built apart from its module and zone: touch, the
/// preview panel, the avatar tips, live updates and the activity book. Filled from app/ at
/// start-up; until a part registers, the hive goes on without it.
struct HiveHooks {
    /// Adds the abilities and views of those parts to a zone that is being built, after its
    /// camera, rooms and host messages.
    std::function<void(const Ref<CObject>& zone)> AddZoneAbilities;
    /// The Preview state is entered and the camera framed: the preview panel opens and the book
    /// shows.
    std::function<void(const Ref<CObject>& zone)> OnPreview;
    /// The Preview state is left: the preview panel closes.
    std::function<void(const Ref<CObject>& zone)> OnLeavePreview;

    static HiveHooks& Get();
};

}  // namespace diorama

/*
 * Tells whether the pointer is over UI by casting a ray through the current event system and
 * counting the hits whose tag is not ignored. Without an event system the answer is false.
 */
#include "space/gestures/gesture_helper.h"

#include <algorithm>
#include <vector>

#include "base/global.h"
#include "engine/canvas/event_system.h"
#include "engine/input/input.h"

namespace diorama::GestureHelper {
namespace {

struct HitList {
    std::vector<engine::RaycastResult> results;
};

}  // namespace

bool IsOverUI(std::span<const std::string> ignoreTags) {
    return IsOverUI(engine::Input::PointerPosition(), ignoreTags);
}

bool IsOverUI(const Vector2& pointer, std::span<const std::string> ignoreTags) {
    const auto system = engine::EventSystem::Current();
    if (!system) return false;
    // This list is shared by all calls, so it must be left empty for the next one.
    auto& hits = Global<HitList>::Get().results;
    system->RaycastAll(pointer, hits);
    const auto ignored = [&](const engine::RaycastResult& hit) {
        // A hit without a node cannot be ignored and counts as UI.
        return hit.node && std::ranges::find(ignoreTags, hit.node->Tag()) != ignoreTags.end();
    };
    const auto count = std::ranges::count_if(hits, [&](const auto& hit) { return !ignored(hit); });
    hits.clear();
    return count > 0;
}

}  // namespace diorama::GestureHelper

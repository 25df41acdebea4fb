#include "kit/raycast_utility.h"

#include "base/snapshot.h"
#include "engine/input/input.h"

namespace diorama::RaycastUtility {

using engine::EventSystem;

bool IsPointerOverUIObject() {
    return IsPointerOverUIObject(engine::Input::PointerPosition());
}

bool IsPointerOverUIObject(const Vector2& pos) {
    const auto eventSystem = EventSystem::Current();
    return eventSystem && eventSystem->NodeAt(pos);
}

bool IsPointerOverUIObject(const Ref<engine::Canvas>& canvas, const Vector2& screenPosition) {
    return IsPointerOverUIObject(canvas->GetComponent<engine::GraphicRaycaster>(), screenPosition);
}

bool IsPointerOverUIObject(const Ref<engine::GraphicRaycaster>& uiRaycaster,
                           const Vector2& screenPosition) {
    ScratchVector<engine::RaycastResult> hits;
    uiRaycaster->Raycast(screenPosition, hits);
    return !hits.empty();
}

std::vector<engine::RaycastResult> UIObjectsUnderPointer() {
    std::vector<engine::RaycastResult> hits;
    if (const auto eventSystem = EventSystem::Current()) {
        eventSystem->RaycastAll(engine::Input::PointerPosition(), hits);
    }
    return hits;
}

}  // namespace diorama::RaycastUtility

/*
 * Keeps a block's scene node in step with its position and outline components. Change notices only
 * set dirty flags, and OnUpdate applies them, so several changes between two updates cost one
 * pass. Removal tears down the outlines, then both walls and the floor.
 */
#include "space/elements/shell_views.h"

#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"

namespace diorama {

void BlockViewComponent::Refresh() {
    for (const bool isLeft : {true, false}) {
        const auto slot = WallSlot(cso, isLeft);
        // A block with no wall on either side marks nothing.
        if (slot && slot->Wall()) posDirty_ = outlineDirty_ = true;
    }
}

void BlockViewComponent::OnStart() {
    const auto& view = Transform();
    view->ResetLocal();
    if (const auto space = cso->GetContext<SpaceTransformContext>()) {
        view->SetParent(space->SpaceTransform, engine::Keep::World);
    }
    // The node stays hidden until OnActive or OnShowView turns it on.
    view->SetActive(false);
    const auto follow = [this](const Ref<CSODirtyComponent<>>& component, auto onDirty) {
        if (!component) return;
        subscriptions_.push_back(component->OnDirty.Connect({this, onDirty}));
        // Runs the handler once at connection, so that a value set before OnStart is applied too.
        onDirty(component);
    };
    follow(FastBlock(cso).Pos(), [this](const auto&) { posDirty_ = outlineDirty_ = true; });
    follow(FastBlock(cso).BlockOutline(), [this](const auto&) { outlineDirty_ = true; });
    outlineDirty_ = true;
}

void BlockViewComponent::OnRemove() {
    // Goes first, so that no notice reaches this view while its parts are destroyed.
    subscriptions_.clear();
    RemoveOutlines();
    for (const bool isLeft : {true, false}) {
        if (const auto slot = WallSlot(cso, isLeft); slot && slot->Wall()) slot->Wall()->Destroy();
    }
    if (const auto floor = cso->GetComp<FloorComponent>(); floor && floor->Floor()) {
        floor->Floor()->Destroy();
    }
}

void BlockViewComponent::OnActive(bool active) {
    if (Transform()) Transform()->SetActive(active);
}

void BlockViewComponent::OnUpdate() {
    if (std::exchange(posDirty_, false)) {
        // Turns whole grid cells into scene units, relative to the parent set in OnStart.
        Transform()->SetLocalPosition(Vector3(FastBlock(cso).Pos()->Pos()) * kGridUnit);
    }
    if (std::exchange(outlineDirty_, false)) {
        const auto outline = FastBlock(cso).BlockOutline();
        // Only the change to None is handled here; any other colour leaves the outlines as they
        // are.
        if (outline && outline->BlockColorType() == EmBlockColorType::None) RemoveOutlines();
    }
}

void BlockViewComponent::RemoveOutlines() const {
    for (const auto& wrapper : Transform()->GetComponentsInChildren<BlockOutlineWraper>()) {
        wrapper->Destroy();
    }
}

bool FloorViewComponent::TakesRoomColor(const std::string& assetId) const {
    return assetId == SpaceConst::DefaultFloor;
}

}  // namespace diorama

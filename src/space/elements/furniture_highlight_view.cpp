/*
 * Turns changes in an entity's interaction components and model holder into drawing on its model.
 * One dirty listener hands each changed component to OnDirtyNotify(), which picks a branch by
 * type: a furniture's interaction sets seat marker and outline, an avatar's only the outline, and
 * a new model gets a new outline renderer. The renderer lives in the entity's
 * FurnitureOutlineViewComponent, through which the branches share it. Seat nodes are searched for
 * in the current model when they are needed.
 */
#include "space/elements/furniture_highlight_view.h"

#include <algorithm>

#include "services/assets/service_asset_mgr.h"
#include "space/document/scene_object_component.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/interact_component.h"
#include "space/grid/views/furniture_outline_view.h"

namespace diorama {
namespace {

using Matcher = DirtyMatcher;

// OnStart() and OnRemove() both take the matcher from here, so that the listener removed is the
// one that was added.
Matcher Watched() {
    return Matcher::AnyOf<FurnitureInteractComponent, FurnitureOutlineViewComponent,
                          AvatarInteractComponent, SceneObjectComponent>();
}

}  // namespace

void FurnitureHighlightView::OnStart() {
    cso->AddDirtyListener(Watched(), {this, &FurnitureHighlightView::OnDirty});
}

void FurnitureHighlightView::OnRemove() {
    cso->RemoveDirtyListener(Watched(), {this, &FurnitureHighlightView::OnDirty});
}

Ref<engine::Node> FurnitureHighlightView::Object() const {
    const auto holder = Fast(cso).GameObject();
    return holder ? holder->SceneObj() : nullptr;
}

void FurnitureHighlightView::OnDirty(DirtyComponents components, DirtyType /*type*/) {
    for (const auto& component : components) OnDirtyNotify(component);
}

void FurnitureHighlightView::OnDirtyNotify(const Ref<CSODataComponent<>>& component) {
    if (const auto interact = component.As<FurnitureInteractComponent>()) {
        if (interact->ShowSitView) {
            // Not awaited, so the outline below does not wait for the marker's asset.
            ShowSitPlace(interact->ShowSitIndex);
        } else {
            if (!Object()) return;  // Nothing is drawn before the model is there.
            for (const auto& holder : SeatHolders()) {
                if (holder) holder->SetActive(false);
            }
        }
        return ShowOutline(interact->ShowOutLine, interact->isRed);
    }
    if (component.As<SceneObjectComponent>()) {
        if (const auto model = Object()) {
            // A renderer is made for one model, so a new model replaces it even if one is set,
            // unlike in EnsureOutlineView().
            cso->GetOrAddComp<FurnitureOutlineViewComponent>()->SetFurnitureOutlineView(
                New<FurnitureOutlineView>(model));
        }
        return;
    }
    if (const auto avatar = component.As<AvatarInteractComponent>()) {
        EnsureOutlineView();
        // An avatar's outline is never the warning one.
        return ShowOutline(avatar->ShowOutLine(), false);
    }
}

// Fills the renderer only where none is set. Without a model it stays null, and ShowOutline() then
// does nothing.
void FurnitureHighlightView::EnsureOutlineView() const {
    const auto outline = cso->GetOrAddComp<FurnitureOutlineViewComponent>();
    if (outline->furnitureOutlineView) return;
    if (const auto model = Object())
        outline->SetFurnitureOutlineView(New<FurnitureOutlineView>(model));
}

void FurnitureHighlightView::ShowOutline(bool show, bool isRed) const {
    const auto outline = Fast(cso).FurnitureOutlineView();
    const auto renderer = outline ? outline->furnitureOutlineView : nullptr;
    if (!renderer) return;
    if (show) {
        renderer->AddOutline(isRed);
    } else {
        renderer->RemoveOutline();
    }
}

std::vector<Ref<engine::Node>> FurnitureHighlightView::SeatHolders() const {
    std::vector<Ref<engine::Node>> holders;
    const auto model = Object();
    const auto traps = model ? model->FindDeep("Traps") : nullptr;
    if (!traps) return holders;
    // A null is kept for a seat without a "zuowei", so that the index stays the seat number: with
    // three seats, the second lacking one, the list is {a, null, c} and seat 2 is still c.
    for (const auto& seat : traps->Children()) holders.push_back(seat->FindDeep("zuowei"));
    return holders;
}

Task<> FurnitureHighlightView::ShowSitPlace(int seatIndex) {
    const auto holders = SeatHolders();
    // With three seats only 0 to 2 pass; any other index leaves the markers as they are.
    if (seatIndex < 0 || seatIndex >= std::ssize(holders)) co_return;

    if (const auto holder = holders[seatIndex]) {
        holder->SetActive(true);
        const bool loading = std::ranges::any_of(
            loadingHolders_, [&](const auto& weak) { return weak.Lock() == holder; });
        // One marker a holder, however quickly the calls come.
        if (holder->ChildCount() == 0 && !loading) {
            loadingHolders_.push_back(holder);
            try {
                const auto asset =
                    co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
                        std::string(SeatMarkerAssetId)));
                // Done before the cancel check, so that a cancelled call does not leave its holder
                // listed as loading. Holders that have died meanwhile go too.
                std::erase_if(loadingHolders_, [&](const auto& weak) {
                    return !weak.Lock() || weak.Lock() == holder;
                });
                if (IsCanceled()) co_return;
                const auto marker = asset ? asset->GetDefaultInstance() : nullptr;
                if (!marker) co_return;
                marker->SetActive(true);
                marker->SetParent(holder);
                marker->ResetLocal();
            } catch (const std::exception& error) {
                std::erase_if(loadingHolders_, [&](const auto& weak) {
                    return !weak.Lock() || weak.Lock() == holder;
                });
                Log::Warning("The seat marker failed to load: {}", error.what());
                // The empty child makes ChildCount() 1, so later calls for this seat do not ask
                // for the failed asset again.
                engine::Node::Create("dummy")->SetParent(holder);
            }
        }
    }
    // Searched again because the model may have changed during the wait above.
    const auto current = SeatHolders();
    for (int i = 0; i < std::ssize(current); ++i) {
        if (i != seatIndex && current[i]) current[i]->SetActive(false);
    }
}

}  // namespace diorama

/*
 * Runs the panel stack, a vector whose back is the top. Push pauses the old top, takes the new
 * panel through its opening steps and only then stores it; the various ways to close all end in
 * ClosePanel, which takes a panel off and may resume the one below. Panel hooks can open or close
 * panels themselves, so loops that run hooks walk a copy of the stack and check the status again
 * before each panel. Init has to come first, since the canvas, the mask and the view parent are
 * found there.
 */
#include "entity/ui/cso_ui.h"

#include <algorithm>

#include "base/snapshot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/assets.h"
#include "entity/cso.h"
#include "entity/hook_guard.h"

namespace diorama {
namespace {

using engine::Node;

auto IsOfClass(const TypeInfo& type) {
    return [&type](const Ref<CSOPanel>& panel) { return panel->Type() == type; };
}

template <class Iterator, class Predicate>
Ref<CSOPanel> FindPanel(Iterator from, Iterator to, Predicate matches) {
    const Iterator found = std::find_if(from, to, matches);
    return found == to ? nullptr : *found;
}

bool HasClosed(const Ref<CSOPanel>& panel) {
    return panel->PanelStatus() == CSOPanelStatus::Close;
}

}  // namespace

// A part that the template lacks is left null. RefreshMaskIndex allows for that in BgMask.
void CSOUIRef::Bind(const Ref<PrefabReference>& rc) {
    Prefab = rc;
    UICanvas = rc->GetProperty<engine::Canvas>("UICanvas");
    Layer1 = rc->GetProperty<Node>("Layer1");
    Layer2 = rc->GetProperty<Node>("Layer2");
    Common = rc->GetProperty<Node>("Common");
    Layer3 = rc->GetProperty<Node>("Layer3");
    Layer4 = rc->GetProperty<Node>("Layer4");
    BgMask = rc->GetProperty<Node>("BgMask");
}

void CSOUI::Init() {
    const auto root = engine::BuiltInResources().Load<Node>("CSOUI")->Instantiate();
    root->SetName("CSOUI");
    root->KeepAcrossScenes();
    viewRef_.Bind(root->GetComponent<PrefabReference>());
    canvasGroup_ = Canvas()->GetComponent<engine::CanvasGroup>();
    CSO::RegisterUpdate({this, &CSOUI::Update});
}

void CSOUI::Push(const Ref<CSOPanel>& panel, Args args) {
    // A top panel that opens another as it closes has been paused already.
    if (!panels_.empty() && !panels_.back()->closing_) Ref(panels_.back())->InnerPause();
    // Set before any hook runs, because a panel that closes itself in OnOpen reaches the stack
    // through it.
    panel->csoui = this;
    panel->InnerOpen(std::move(args));
    try {
        // LoadView is not wrapped in LoggingFailure, so its exception arrives here. The panel has
        // not been pushed yet, so resuming the one below restores the stack.
        if (!HasClosed(panel)) panel->LoadView();
    } catch (...) {
        ResumeTheTopPanel();
        throw;
    }
    // A panel may close itself at any step of its opening, and then stays off the stack.
    if (!HasClosed(panel)) panel->InnerResume();
    // Checked once more because OnResume may have closed the panel. ClosePanel has then already
    // resumed the one below.
    if (!HasClosed(panel)) panels_.push_back(panel);
}

Ref<CSOPanel> CSOUI::FindFirst(const TypeInfo& type) const {
    return FindPanel(panels_.begin(), panels_.end(), IsOfClass(type));
}

Ref<CSOPanel> CSOUI::FindLast(const TypeInfo& type) const {
    return FindPanel(panels_.rbegin(), panels_.rend(), IsOfClass(type));
}

Ref<CSOPanel> CSOUI::GetByAlias(const std::optional<std::string>& alias) const {
    return FindPanel(panels_.begin(), panels_.end(),
                     [&](const Ref<CSOPanel>& panel) { return panel->Alias == alias; });
}

void CSOUI::Close(std::optional<std::string> alias) {
    // An empty optional matches the panels without an alias. The status check skips a panel that
    // the hooks of an earlier one have closed.
    for (const Ref<CSOPanel>& panel : Snapshot(panels_)) {
        if (panel->Alias == alias && !HasClosed(panel)) ClosePanel(panel);
    }
}

void CSOUI::CloseAll() {
    Snapshot closing(panels_);
    std::ranges::reverse(closing);
    ClosePanels(closing);
}

void CSOUI::CloseAll(const TypeInfo& type) {
    ScratchVector<Ref<CSOPanel>> closing;
    std::ranges::copy_if(panels_, std::back_inserter(closing), IsOfClass(type));
    ClosePanels(closing);
}

// Leaves out the resume between closes, so that a panel about to be closed is not woken first.
// Closing A, B and C from the top never resumes B or A on the way; whatever is on top at the end
// is resumed once.
void CSOUI::ClosePanels(std::span<const Ref<CSOPanel>> panels) {
    for (const Ref<CSOPanel>& panel : panels) {
        if (!HasClosed(panel)) ClosePanel(panel, false);
    }
    if (!panels.empty()) ResumeTheTopPanel();
}

// Taken by value, so the panel outlives its removal from the stack. The closing_ flag turns a
// nested close from OnPause or OnClose into a no-op. The panel leaves the stack before
// DestroyView, so a mask refresh made there no longer finds it.
void CSOUI::ClosePanel(Ref<CSOPanel> panel, bool resumeTopPanel) {
    if (!panel || std::exchange(panel->closing_, true)) return;
    panel->InnerPause();
    panel->InnerClose();
    panel->closing_ = false;
    std::erase(panels_, panel);
    panel->DestroyView();
    if (resumeTopPanel) ResumeTheTopPanel();
}

void CSOUI::ResumeTheTopPanel() {
    if (panels_.empty()) return;
    const Ref<CSOPanel> top = panels_.back();
    // After a lower panel closes, the top is still Open and gets no second OnResume. A top that is
    // in the middle of closing is also in Pause, hence the second test.
    if (top->PanelStatus() == CSOPanelStatus::Pause && !top->closing_) top->InnerResume();
}

void CSOUI::Update() {
    for (const Ref<CSOPanel>& panel : Snapshot(panels_)) {
        if (!HasClosed(panel)) LoggingFailure([&] { panel->OnUpdate(); });
    }
}

bool CSOUI::BackGesture() {
    bool consumed = false;
    // The extra Ref keeps the panel alive if OnEscape closes it. If the hook throws, the action
    // counts as not consumed.
    if (!panels_.empty()) LoggingFailure([&] { consumed = Ref(panels_.back())->OnEscape(); });
    return consumed;
}

void CSOUI::RefreshMaskIndex() const {
    const Ref<Node>& mask = viewRef_.BgMask;
    if (!mask) return;
    const auto masked = FindPanel(panels_.rbegin(), panels_.rend(),
                                  [](const Ref<CSOPanel>& panel) { return panel->WantsMask(); });
    // With the mask at 2 and the view at 5, the mask goes to 4 and the view ends at 5 again. With
    // the mask at 7 and the view at 3, the mask takes 3 and pushes the view to 4.
    const int index = masked ? masked->uiDetail_->GetNode()->SiblingIndex() : -1;
    mask->SetActive(index >= 1);

    // Coming from below, the mask leaves a gap that moves the view down by one.
    if (index >= 1) mask->SetSiblingIndex(mask->SiblingIndex() < index ? index - 1 : index);
}

void CSOUI::SetViewParent(const Ref<Node>& panelObj) const {
    panelObj->SetParent(viewRef_.Common);
    panelObj->SetAsLastSibling();
}

Rect CSOUI::CanvasRect() const {
    return Canvas()->GetComponent<engine::RectTransform>()->GetRect();
}

// A canvas in mid-fade, say at 0.5, counts as hidden, as does one without a group.
bool CSOUI::IsVisible() const {
    return canvasGroup_ && canvasGroup_->alpha >= 0.99f;
}

void CSOUI::SetVisible(bool isVisible) const {
    if (!canvasGroup_) return;
    canvasGroup_->alpha = isVisible ? 1 : 0;
    canvasGroup_->interactable = isVisible;
}

void CSOUI::SetCanvasAlpha(float alpha) const {
    canvasGroup_->alpha = alpha;
}

}  // namespace diorama

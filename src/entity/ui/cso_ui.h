#pragma once

#include <vector>

#include "engine/canvas/forward.h"
#include "entity/ui/panel.h"
#include "entity/ui/prefab_reference.h"

namespace diorama {

/// The parts of the built-in template "CSOUI", from back to front.
struct CSOUIRef final : IPrefabRef {
    Ref<PrefabReference> Prefab;
    Ref<engine::Canvas> UICanvas;
    Ref<engine::Node> Layer1;
    Ref<engine::Node> Layer2;
    Ref<engine::Node> Common;  ///< Holds the views and the mask.
    Ref<engine::Node> Layer3;
    Ref<engine::Node> Layer4;
    Ref<engine::Node> BgMask;

    void Bind(const Ref<PrefabReference>& rc) override;
};

/// The panel stack. The panel opened last is the top, and those below it are paused. Their views
/// share one canvas, which outlives scenes. Panels are matched by their exact class.
class CSOUI final : public Object {
public:
    /// Makes the canvas and has the panels updated every frame, after the entities.
    void Init();

    /// Opens another panel, whether or not one of its class is open. A failure of its LoadView
    /// reaches the caller and leaves the stack as it was.
    template <std::derived_from<CSOPanel> T>
    Ref<T> Open(Args args = {}) {
        const Ref<T> panel = New<T>();
        Push(panel, std::move(args));
        return panel;
    }

    template <std::derived_from<CSOPanel> T>
    Ref<T> OpenWithAlias(std::string alias, Args args = {}) {
        const Ref<T> panel = Open<T>(std::move(args));
        panel->Alias = std::move(alias);
        return panel;
    }

    /// From the bottom up.
    template <std::derived_from<CSOPanel> T>
    std::vector<Ref<T>> Get() const {
        std::vector<Ref<T>> found;
        for (const Ref<CSOPanel>& panel : panels_) {
            if (panel->Type() == TypeOf<T>()) found.push_back(panel.UncheckedCast<T>());
        }
        return found;
    }

    /// The lowest, or null.
    template <std::derived_from<CSOPanel> T>
    Ref<T> GetFirst() const {
        return FindFirst(TypeOf<T>()).template UncheckedCast<T>();
    }
    Ref<CSOPanel> GetByAlias(const std::optional<std::string>& alias) const;

    /// Closes the topmost of that class, if there is one.
    template <std::derived_from<CSOPanel> T>
    void Close() {
        CloseLast<T>();
    }

    template <std::derived_from<CSOPanel> T>
    void CloseLast() {
        ClosePanel(FindLast(TypeOf<T>()));
    }

    template <std::derived_from<CSOPanel> T>
    void CloseFirst() {
        ClosePanel(GetFirst<T>());
    }

    /// These two close from the bottom up.
    void Close(std::optional<std::string> alias);

    template <std::derived_from<CSOPanel> T>
    void CloseAll() {
        CloseAll(TypeOf<T>());
    }

    /// From the top down.
    void CloseAll();

    /// Does nothing for null.
    void ClosePanel(Ref<CSOPanel> panel, bool resumeTopPanel = true);

    template <std::derived_from<CSOPanel> T>
    void ShowView() const {
        if (const auto panel = GetFirst<T>()) panel->ShowView();
    }

    template <std::derived_from<CSOPanel> T>
    void HideView() const {
        if (const auto panel = GetFirst<T>()) panel->HideView();
    }

    /// Offers the back action to the top panel, and tells whether that consumed it.
    bool BackGesture();

    /// Puts the mask directly under the topmost shown view that wants it, or hides it if there is
    /// none or that view is the first of its layer. A panel that is still opening does not count.
    void RefreshMaskIndex() const;

    /// Makes the node the front one among the views.
    void SetViewParent(const Ref<engine::Node>& panelObj) const;

    const Ref<engine::Canvas>& Canvas() const { return viewRef_.UICanvas; }
    /// In the canvas's own units.
    Rect CanvasRect() const;
    /// The layer in front of every view.
    const Ref<engine::Node>& Layer4() const { return viewRef_.Layer4; }

    bool IsVisible() const;
    /// A hidden canvas takes no presses either.
    void SetVisible(bool isVisible) const;
    void SetCanvasAlpha(float alpha) const;

private:
    void Push(const Ref<CSOPanel>& panel, Args args);
    Ref<CSOPanel> FindFirst(const TypeInfo& type) const;
    Ref<CSOPanel> FindLast(const TypeInfo& type) const;
    void CloseAll(const TypeInfo& type);
    void ClosePanels(std::span<const Ref<CSOPanel>> panels);
    void ResumeTheTopPanel();
    void Update();

    std::vector<Ref<CSOPanel>> panels_;  // From the bottom up.
    CSOUIRef viewRef_;
    Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace diorama

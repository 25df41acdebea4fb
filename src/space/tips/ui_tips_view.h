#pragma once

#include <functional>
#include <optional>

#include "base/any.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/forward.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"
#include "entity/ui/prefab_reference.h"

namespace diorama {

/// The layers of a tips root; a higher one is drawn over a lower one.
enum class TipsLayer { Bottom, Normal, Top };

/// The base of every tip: a small panel that a tips root opens on one of its layers.
class UITipsViewBase : public engine::Behaviour {
public:
    TipsLayer tipsLayer = TipsLayer::Normal;
    int sortingOrder = 0;  ///< Within the layer; higher is drawn later.
    bool is3D = false;     ///< Set by the root: whether its canvas lies in the world.
    /// Whether it stands on the object that it marks, which the tips' layout keeps it on.
    bool isMark = false;
    Ref<PrefabReference> prefabReference;

    /// Views read their open arguments here.
    virtual void OnOpen(const Args& /*args*/) {}
    bool Visible() const { return visible_; }
    /// Stops the tip's tweens, and shows it whole or hides it.
    virtual void SetVisible(bool visible);

    /// Whether the tips' layout has it make way for what ranks above it (TipsLayout): it is then
    /// not shown, whatever it would show otherwise, until it yields no more.
    bool Yielded() const { return yielded_; }
    void SetYielded(bool yielded);

protected:
    /// Shows or hides the node for its own reasons; a yielded tip stays hidden.
    void SetShown(bool shown);

    bool visible_ = true;
    bool yielded_ = false;
    bool shownBeforeYield_ = false;
};

/// What a generic tip does, apart from its widgets: it follows a world point every frame after all
/// updates, can face the way the camera looks, fades in and out, and bobs.
class UITipsFollower : public UITipsViewBase {
public:
    using PointSource = std::function<std::optional<Vector3>()>;

    /// Follows a node, on the canvas plane.
    void Follow(const Ref<engine::Node>& target, const Vector3& offset);
    /// Follows a point; none leaves the tip where it is. An error is logged and that frame skipped.
    void Follow(PointSource getPos, const Vector3& offset);
    void LookAtCamera();

    virtual void FadeIn(Action<> completeAct = nullptr);
    virtual void FadeOut(Action<> completeAct = nullptr);
    /// Bobs the element, or the tip itself, 15 units up and back for ever.
    virtual void PlayWave(const Ref<engine::RectTransform>& waveTransform = nullptr);
    void StopWave(const Ref<engine::RectTransform>& waveTransform = nullptr);
    virtual void UpdateFollow();

    /// Stands the tip where it follows to, moved by `screenShift` pixels across the screen: the
    /// tips' layout's way out.
    void PlaceShifted(const Vector2& screenShift);

    Ref<engine::Camera> wordCamera;

protected:
    void LateUpdate() override { UpdateFollow(); }
    /// The world camera of the nearest canvas on or above the tip.
    void FindCamera();

    Weak<engine::Node> followTarget;
    PointSource followTargetFunc;
    Vector3 followOffset{0};
    bool isLookAtCamera = false;

    /// Where the last follow put the tip, before the layout moved it.
    std::optional<Vector3> followedPosition_;

private:
    struct Wave {
        Weak<engine::Node> node;
        Ref<engine::Tween> tween;
    };
    std::vector<Wave> waves_;
};

/// A tip with its generated widget binding `T`, bound as the tip's node wakes.
template <class T>
class UITipsView : public UITipsFollower {
public:
    Ref<T> viewRef;

protected:
    virtual void OnAwake() {}
    virtual void OnViewDestroy() {}

    void Wake() override {
        prefabReference = GetNode()->template GetComponent<PrefabReference>();
        viewRef = New<T>();
        if (prefabReference) viewRef->Bind(prefabReference);
        FindCamera();
        OnAwake();
    }

    void OnDestroy() override {
        if (viewRef) std::exchange(viewRef, nullptr)->Dispose();
        prefabReference = nullptr;
        OnViewDestroy();
    }
};

}  // namespace diorama

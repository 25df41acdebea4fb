#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/connection.h"
#include "base/ordered_map.h"
#include "engine/canvas/forward.h"
#include "engine/render/forward.h"
#include "entity/data_component.h"
#include "space/tips/tips_layout.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/forward.h"

namespace diorama {

/// Owns a canvas with three layers, and opens, sorts, finds and closes the tips on it. A tip's
/// template is "Assets/Arts/Export/UITips/<its class>.prefab".
class UITips : public Object {
public:
    static constexpr std::string_view kTemplateFolder = "Assets/Arts/Export/UITips/";

    template <std::derived_from<UITips> T>
    static Ref<T> Create() {
        return New<T>();
    }

    ~UITips() override;

    virtual void Init(const Ref<engine::Camera>& camera, bool isNotDestroy);

    /// Opens a tip of exactly that class on the layer. Throws Error if its template is missing or
    /// does not carry that class.
    template <std::derived_from<UITipsViewBase> T>
    Ref<T> Open(TipsLayer layer, int sortingOrder, const Args& args = {}) {
        return Open(TypeOf<T>(), layer, sortingOrder, args).template UncheckedCast<T>();
    }
    Ref<UITipsViewBase> Open(const TypeInfo& type, TipsLayer layer, int sortingOrder,
                             const Args& args);

    /// Nothing for null or for a tip that is not open here.
    void Close(const Ref<UITipsViewBase>& tips);
    /// The last one of exactly that class in the first layer that has one.
    template <std::derived_from<UITipsViewBase> T>
    void Close() {
        Close(TypeOf<T>());
    }
    void Close(const TypeInfo& type);

    /// Open tips of exactly that class, layer by layer, each front to back.
    template <std::derived_from<UITipsViewBase> T>
    std::vector<Ref<T>> Get() const {
        std::vector<Ref<T>> found;
        for (const auto& tip : Get(TypeOf<T>())) found.push_back(tip.template UncheckedCast<T>());
        return found;
    }
    std::vector<Ref<UITipsViewBase>> Get(const TypeInfo& type) const;
    std::vector<Ref<UITipsViewBase>> GetAll() const;

    virtual void AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips);
    /// Takes the tip out and destroys its node.
    void RemoveTips(TipsLayer layer, const Ref<UITipsViewBase>& tips);
    /// Drops dead tips and orders each layer's siblings by their sorting order.
    void SortLayers();

    /// Destroys the root and every tip on it.
    void Destroy();

    const Ref<engine::Node>& Root() const { return rootObj; }

protected:
    virtual Ref<engine::Node> InitRoot() = 0;
    /// Binds the root's widgets, the canvas to the camera, and takes the three layers.
    template <class Binding>
    void BindRoot(const Ref<engine::Camera>& camera, Ref<Binding>& binding);

    Ref<engine::Node> rootObj;
    std::array<Ref<engine::Node>, 3> layersObj;
    OrderedMap<TipsLayer, std::vector<Ref<UITipsViewBase>>> tipsPool;
};

/// Tips on a canvas that the scene camera draws. Each frame, once they have followed their
/// points, it lays them out by the one rule of TipsLayout against the screen's panels.
class UITips2d final : public UITips {
public:
    void Init(const Ref<engine::Camera>& camera, bool isNotDestroy) override;
    void AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) override;
    void SetUICanvasDistance(float distance);
    void ResetUICanvasDistance() { SetUICanvasDistance(originPlaneDistance); }

    /// Moves or yields every following tip so that none covers a panel or a tip in front of it.
    void LayOut();

    Ref<CSOUITips2dRef> viewRef;
    float originPlaneDistance = 0;

protected:
    Ref<engine::Node> InitRoot() override;

private:
    /// The screen rectangle of a tip where it stands now.
    static std::optional<Rect> ScreenRectOf(UITipsFollower& tip);

    Connection layoutPhase_;
    TipsLayout layout_;
    std::vector<UITipsFollower*> laidOut_;
    std::vector<Rect> ground_;
    std::vector<Rect> heads_;
    std::vector<Rect> wanted_;
    std::vector<TipsLayout::Kind> kinds_;
    std::vector<TipsLayout::Spot> spots_;
};

/// Tips on a canvas in the world.
class UITips3d final : public UITips {
public:
    void Init(const Ref<engine::Camera>& camera, bool isNotDestroy) override;
    void AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) override;

    Ref<CSOUITips3dRef> viewRef;

protected:
    Ref<engine::Node> InitRoot() override;
};

/// A zone's 2D tips root, made on first use with the zone camera and destroyed with the zone.
class UITips2dContext : public CSOContextComponent<> {
public:
    ~UITips2dContext() override;
    Weak<CObject> ZoneCso;
    const Ref<UITips2d>& Tips2d();
    /// The root if it has been made, without making it.
    const Ref<UITips2d>& Made() const { return tips2d_; }

    void OnZoneDestroyed();

private:
    Ref<UITips2d> tips2d_;
};

/// A zone's 3D tips root, made on first use with the zone camera and destroyed with the zone.
class UITips3dContext : public CSOContextComponent<> {
public:
    ~UITips3dContext() override;
    Weak<CObject> ZoneCso;
    const Ref<UITips3d>& Tips3d();

    void OnZoneDestroyed();

private:
    Ref<UITips3d> tips3d_;
};

}  // namespace diorama

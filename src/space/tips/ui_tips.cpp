/*
 * Opens tips as nodes on a canvas with three layer nodes, keeps them in one list per layer, and
 * matches the nodes' sibling order to their sorting orders. Init has to run before a tip is
 * opened, because it makes the root and takes the layers that Open hangs tips on. The 2D root also
 * runs a pass in the late update phase: it measures the following tips on the screen, front first,
 * hands the rectangles to the layout, and shifts or yields the tips by the answer. The zone
 * contexts make such a root on first use and destroy it with the zone or with themselves.
 */
#include "space/tips/ui_tips.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "entity/cobject.h"
#include "services/assets/service_asset_mgr.h"
#include "space/camera/space_camera_abilities.h"
#include "space/tips/tips_heads.h"
#include "widgets/bindings/shared_bindings.h"

namespace diorama {
namespace {

Ref<engine::Node> InstantiateBuiltIn(std::string_view name) {
    const auto root = engine::BuiltInResources().Load<engine::Node>(name)->Instantiate();
    // BindRoot prints this name when the root turns out to have no canvas.
    root->SetName(std::string(name));
    return root;
}

}  // namespace

UITips::~UITips() {
    Destroy();
}

void UITips::Destroy() {
    tipsPool.clear();
    // The member is emptied before the node is destroyed, so a second call does nothing. That
    // happens in ordinary use: the contexts call Destroy, and the destructor calls it again later.
    if (rootObj) std::exchange(rootObj, nullptr)->Destroy();
}

void UITips::Init(const Ref<engine::Camera>& /*camera*/, bool isNotDestroy) {
    // The layers stay null until BindRoot takes them, so a subclass calls BindRoot right after
    // this Init.
    layersObj = {};
    rootObj = InitRoot();
    if (isNotDestroy) rootObj->KeepAcrossScenes();
}

template <class Binding>
void UITips::BindRoot(const Ref<engine::Camera>& camera, Ref<Binding>& binding) {
    binding = ViewBinding::To<Binding>(rootObj);
    if (!binding->UICanvas) throw Error("the tips root {} has no canvas", rootObj->Name());
    binding->UICanvas->SetWorldCamera(camera);
    const Ref<engine::Node> canvas = binding->UICanvas->GetNode();
    // The child index equals the value of TipsLayer: child 0 is Bottom, 1 Normal, 2 Top. The
    // root's template has to keep its layers as the canvas's first three children in that order.
    for (int i = 0; i < 3; ++i) layersObj[i] = canvas->Child(i);
}

Ref<UITipsViewBase> UITips::Open(const TypeInfo& type, TipsLayer layer, int sortingOrder,
                                 const Args& args) {
    const std::string path = std::string(kTemplateFolder) + type.Name() + ".prefab";
    // A layer value outside 0 to 2 makes at() throw std::out_of_range before anything is
    // instantiated.
    const Ref<engine::Node> node =
        ServiceAssetMgr::Instance()->Instantiate(path, layersObj.at(int(layer)), false);
    if (!node) throw Error("no tip at {}", path);
    const auto tip = node->GetComponent(type).template As<UITipsViewBase>();
    if (!tip) {
        // The node already hangs on the layer but is in no list yet, so nothing else here would
        // remove it before the throw.
        node->Destroy();
        throw Error("the tip at {} is no {}", path, type.Name());
    }
    // Layer and order are set before the tip joins the pool: Close looks for it by tipsLayer, and
    // SortLayers compares sortingOrder.
    tip->tipsLayer = layer;
    tip->sortingOrder = sortingOrder;
    // AddTips is virtual and sets is3D. It has to come before OnOpen, where a tip may call Follow,
    // which places it at once and reads is3D.
    AddTips(layer, tip);
    tip->OnOpen(args);
    // Sorting after OnOpen takes in a sorting order that the tip changed there, and drops the tip
    // if it lost its node.
    SortLayers();
    return tip;
}

void UITips::Close(const Ref<UITipsViewBase>& tips) {
    if (!tips) return;
    // Just the list of the tip's own layer is searched, so tipsLayer must stay as Open set it.
    const auto* list = tipsPool.Find(tips->tipsLayer);
    // RemoveTips destroys the node of whatever it is given, in a list or not. This check is what
    // keeps a tip of another root alive.
    if (list && std::ranges::find(*list, tips) != list->end()) RemoveTips(tips->tipsLayer, tips);
}

void UITips::Close(const TypeInfo& type) {
    for (auto& [layer, list] : tipsPool) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it && &(*it)->Type() == &type) {
                RemoveTips(layer, *it);
                return;
            }
        }
    }
}

std::vector<Ref<UITipsViewBase>> UITips::Get(const TypeInfo& type) const {
    std::vector<Ref<UITipsViewBase>> found;
    for (const auto& [layer, list] : tipsPool) {
        for (const auto& tip : list) {
            // Comparing the addresses of the type records matches the exact class; a tip of a
            // derived class is passed over.
            if (tip && &tip->Type() == &type) found.push_back(tip);
        }
    }
    return found;
}

std::vector<Ref<UITipsViewBase>> UITips::GetAll() const {
    std::vector<Ref<UITipsViewBase>> found;
    // Dead tips leave the lists in SortLayers, so one whose node has died since then is still in
    // the result. The result is a copy, and closing tips while walking it does not disturb the
    // walk.
    for (const auto& [layer, list] : tipsPool) found.insert(found.end(), list.begin(), list.end());
    return found;
}

void UITips::AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) {
    tipsPool[layer].push_back(tips);
}

void UITips::RemoveTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) {
    if (auto* list = tipsPool.Find(layer)) std::erase(*list, tips);
    if (tips && tips->GetNode()) tips->GetNode()->Destroy();
}

void UITips::SortLayers() {
    for (auto& [layer, list] : tipsPool) {
        // This goes first because the loops below use every remaining tip and its node unchecked.
        std::erase_if(list, [](const Ref<UITipsViewBase>& tip) { return !tip || !tip->GetNode(); });
        // Few tips share a layer: an insertion sort keeps equal orders as they were opened.
        for (std::size_t i = 1; i < list.size(); ++i) {
            // With orders 0, 5, 5, 3 the last tip moves left past both fives and stops at 0, which
            // gives 0, 3, 5, 5.
            for (std::size_t j = i; j > 0 && list[j]->sortingOrder < list[j - 1]->sortingOrder;
                 --j) {
                std::swap(list[j], list[j - 1]);
            }
        }
        // The list position becomes the sibling index, so the last tip in the list is drawn over
        // the others of its layer.
        for (int i = 0; i < std::ssize(list); ++i) list[i]->GetNode()->SetSiblingIndex(i);
    }
}

Ref<engine::Node> UITips2d::InitRoot() {
    return InstantiateBuiltIn("CSOUITips2d");
}

void UITips2d::Init(const Ref<engine::Camera>& camera, bool isNotDestroy) {
    UITips::Init(camera, isNotDestroy);
    BindRoot(camera, viewRef);
    // Read before SetUICanvasDistance can change it, since ResetUICanvasDistance goes back to this
    // value.
    originPlaneDistance = viewRef->UICanvas->planeDistance;
    // After every tip has followed its point in its own late update.
    layoutPhase_ = engine::OnPhase(engine::Phase::LateUpdate).Connect({this, &UITips2d::LayOut});
}

namespace {

/// Adds the corners of what `node` and its shown descendants draw, the root counted as shown
/// (a yielded tip is off).
void CollectDrawnCorners(engine::Node& node, std::vector<Vector3>& corners) {
    const auto graphic = node.GetComponent<engine::Graphic>();
    const auto rect = node.GetComponent<engine::RectTransform>();
    if (graphic && graphic->Enabled() && rect) {
        for (const Vector3& corner : rect->WorldCorners()) corners.push_back(corner);
    }
    for (const auto& child : node.Children()) {
        // The child's own flag is asked, not its state in the hierarchy: under a yielded tip,
        // whose root is off, the latter would be false for every descendant.
        if (child->ActiveSelf()) CollectDrawnCorners(*child, corners);
    }
}

}  // namespace

std::optional<Rect> UITips2d::ScreenRectOf(UITipsFollower& tip) {
    const auto rect = tip.GetNode()->GetComponent<engine::RectTransform>();
    if (!rect || !tip.wordCamera) return std::nullopt;
    // The buffer outlives the call to keep its capacity, hence the clear below. `measure` reads
    // whatever it holds at the moment, first the root's corners and later the drawn ones.
    static thread_local std::vector<Vector3> corners;
    corners.clear();
    for (const Vector3& corner : rect->WorldCorners()) corners.push_back(corner);
    const auto measure = [&]() -> std::optional<Rect> {
        // The bounds start inside out, so the first corner sets both. lowest() is needed for the
        // upper one, as min() of a float is the smallest positive value.
        Vector2 low(std::numeric_limits<float>::max());
        Vector2 high(std::numeric_limits<float>::lowest());
        for (const Vector3& corner : corners) {
            const Vector3 screen = tip.wordCamera->WorldToScreenPoint(corner);
            // A corner level with the camera or behind it has no usable screen position, so one
            // such corner leaves the whole tip unmeasured.
            if (screen.z <= 0) return std::nullopt;
            low = glm::min(low, Vector2(screen));
            high = glm::max(high, Vector2(screen));
        }
        return Rect::FromMinMax(low, high);
    };
    const auto own = measure();
    // A tip whose root is only a point to hang from is what it draws; one that draws nothing at
    // the moment (its content faded out) takes no room.
    if (!own || (own->width >= 1 && own->height >= 1)) return own;
    corners.clear();
    CollectDrawnCorners(*tip.GetNode(), corners);
    // With no corners, `measure` would return the inside-out bounds as a rectangle, so the empty
    // case is caught first.
    return corners.empty() ? std::nullopt : measure();
}

void UITips2d::LayOut() {
    // Destroy empties rootObj but leaves viewRef and the phase connection, so this can still be
    // called after it.
    if (!rootObj || !viewRef || !viewRef->UICanvas) return;
    // laidOut_, wanted_ and kinds_ run in parallel, entry i being the same tip in each. A tip is
    // skipped before the first push or not at all.
    laidOut_.clear();
    wanted_.clear();
    kinds_.clear();
    bool groundKnown = false;
    Ref<engine::Camera> camera;
    // Front first: the top layer, and within a layer the last drawn.
    for (const int layer : {int(TipsLayer::Top), int(TipsLayer::Normal), int(TipsLayer::Bottom)}) {
        const auto* list = tipsPool.Find(TipsLayer(layer));
        if (!list) continue;
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            auto* tip = dynamic_cast<UITipsFollower*>(it->get());
            if (!tip || !tip->GetNode() || tip->GetNode()->Destroyed()) continue;
            // A tip that is off for its own reasons takes no room. A yielded one is off because of
            // this layout and has to be tried again, or it would never come back.
            if (!tip->Yielded() && !tip->GetNode()->ActiveInHierarchy()) continue;
            // The panels are collected once, and not at all in a frame that has no following tip
            // to place.
            if (!groundKnown) {
                CollectTipsGround(viewRef->UICanvas.get(), ground_);
                groundKnown = true;
            }
            // A yielded tip is off, so it did not follow this frame.
            if (tip->Yielded()) tip->UpdateFollow();
            // Takes back the last frame's shift before measuring. A tip whose follow did not move
            // it this frame would otherwise be measured where the layout had put it, and the
            // shifts would add up.
            tip->PlaceShifted(Vector2(0));
            const auto rect = ScreenRectOf(*tip);
            if (!rect) continue;
            laidOut_.push_back(tip);
            wanted_.push_back(*rect);
            kinds_.push_back(tip->isMark ? TipsLayout::Kind::Mark : TipsLayout::Kind::Floating);
            // ScreenRectOf gives no rectangle without a camera, so the frontmost measured tip
            // supplies this one.
            if (!camera) camera = tip->wordCamera;
        }
    }
    if (laidOut_.empty()) return;
    heads_.clear();
    if (camera) TipsHeads::Collect(*camera, heads_);
    layout_.Solve(ground_, heads_, TipsSafeArea(), wanted_, spots_, kinds_);
    for (std::size_t i = 0; i < laidOut_.size(); ++i) {
        // A tip that yields keeps the unshifted place given above, and one that is shown again is
        // switched on before it is moved.
        laidOut_[i]->SetYielded(!spots_[i].shown);
        if (spots_[i].shown) laidOut_[i]->PlaceShifted({spots_[i].shiftX, spots_[i].shiftY});
    }
}

void UITips2d::AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) {
    UITips::AddTips(layer, tips);
    // For a 2D tip that follows a point source, UpdateFollow then flattens it onto the canvas
    // plane.
    tips->is3D = false;
}

void UITips2d::SetUICanvasDistance(float distance) {
    // Does nothing before Init has bound the canvas.
    if (viewRef && viewRef->UICanvas) viewRef->UICanvas->planeDistance = distance;
}

Ref<engine::Node> UITips3d::InitRoot() {
    return InstantiateBuiltIn("CSOUITips3d");
}

void UITips3d::Init(const Ref<engine::Camera>& camera, bool isNotDestroy) {
    UITips::Init(camera, isNotDestroy);
    // Unlike the 2D root, this one connects no layout pass, so it neither shifts nor yields its
    // tips.
    BindRoot(camera, viewRef);
}

void UITips3d::AddTips(TipsLayer layer, const Ref<UITipsViewBase>& tips) {
    UITips::AddTips(layer, tips);
    // Lets a tip that follows a point source keep the depth of that point.
    tips->is3D = true;
}

namespace {

// Null if the zone is gone or has no camera ability. MakeOnce asks once, when it makes the root,
// so a camera that the zone gets later does not reach the canvas from here.
Ref<engine::Camera> ZoneCamera(const Weak<CObject>& zone) {
    const auto cso = zone.Lock();
    const auto param = cso ? cso->GetAbilityByBaseClass<SpaceCameraParamAbility>() : nullptr;
    return param ? param->Camera() : nullptr;
}

/// Makes the root once; it goes with the zone, which would otherwise leave one a visit.
template <class Root, class Context>
const Ref<Root>& MakeOnce(Ref<Root>& root, Context& context) {
    if (root) return root;
    root = UITips::Create<Root>();
    // Passing true keeps the root across scene changes, which is why its end is tied to the zone
    // below.
    root->Init(ZoneCamera(context.ZoneCso), true);
    // Without a live zone the root is made all the same, and then goes with the context's
    // destructor.
    if (const auto zone = context.ZoneCso.Lock()) {
        zone->OnDestroy += {&context, &Context::OnZoneDestroyed};
    }
    return root;
}

}  // namespace

UITips2dContext::~UITips2dContext() {
    // Destroyed outright, since merely dropping this reference would leave the root standing while
    // someone else holds one.
    if (tips2d_) tips2d_->Destroy();
}

const Ref<UITips2d>& UITips2dContext::Tips2d() {
    // The result refers to the member itself and so turns null in OnZoneDestroyed; a caller that
    // keeps the root longer needs its own Ref.
    return MakeOnce(tips2d_, *this);
}

void UITips2dContext::OnZoneDestroyed() {
    if (tips2d_) std::exchange(tips2d_, nullptr)->Destroy();
}

UITips3dContext::~UITips3dContext() {
    if (tips3d_) tips3d_->Destroy();
}

const Ref<UITips3d>& UITips3dContext::Tips3d() {
    return MakeOnce(tips3d_, *this);
}

void UITips3dContext::OnZoneDestroyed() {
    // Emptying the member leaves the destructor nothing to destroy, and a later Tips3d() would
    // make a new root.
    if (tips3d_) std::exchange(tips3d_, nullptr)->Destroy();
}

}  // namespace diorama

/*
 * Places the outermost canvases, refreshes their batches and hands these to the renderer. Driver
 * hooks three points of the frame: the layout phase fits and refreshes, a camera's collecting adds
 * the canvases it shows, and the overlay step draws the rest over everything. Refreshing has to
 * come before submitting, which only reads the batches. Nested canvases take their scale and
 * camera from the root, which RootOf finds.
 */
#include "engine/canvas/canvas.h"

#include "base/snapshot.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/kept_overlay.h"
#include "engine/render/active_list.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/frame.h"

namespace engine {

REGISTER_TYPE(Canvas);

/// Hooks the canvases into the frame.
struct Canvas::Driver {
    template <class Visit>
    static void ForEachCanvas(Visit visit) {
        // The list is complete before the first visit, so enabling or disabling a canvas does not
        // disturb the loop; its pointers are raw, so a visit must not destroy one.
        ScratchVector<Canvas*> canvases;
        CollectInDrawOrder(canvases);
        for (Canvas* canvas : canvases) visit(*canvas);
    }

    static void Refresh() {
        // The glyphs and icons that this frame's graphics show first are drawn together, on a few
        // threads, rather than a graphic's few at a time: the texts of a new panel often have two
        // or three new glyphs each, and a glyph takes milliseconds. Main thread only.
        static AtlasWants wants;
        ForEachCanvas([](Canvas& canvas) {
            canvas.FitToScreen();
            CanvasBatches::GatherGlyphs(canvas, wants);
        });
        GlyphAtlas& atlas = GlyphAtlas::Get();
        atlas.DrawAhead(wants.glyphs, wants.icons);
        // The wants are static to reuse their storage, so they are emptied here, or the next frame
        // would ask for these again.
        wants.Clear();

        const auto refresh = [](Canvas& canvas) {
            canvas.FitToScreen();
            canvas.batches_.Refresh(canvas);
        };
        ForEachCanvas(refresh);

        // What does not fit even into an empty atlas stays blank, and is not tried every frame.
        if (!atlas.TakeOverflow()) return;
        atlas.StartAfresh();
        // Every canvas goes again, since they all share the atlas that was just emptied.
        ForEachCanvas(refresh);
        // The result is dropped: the call only takes the mark of a second overflow, which would
        // otherwise start the atlas afresh next frame.
        atlas.TakeOverflow();
    }

    template <class Draw>
    static void Submit(const Canvas& canvas, Draw draw) {
        for (int batch = 0; batch < canvas.batches_.Count(); ++batch) {
            DrawItem item = canvas.batches_.ItemOf(batch);
            item.objectToWorld = canvas.OwnNode().LocalToWorld();
            item.layer = canvas.OwnNode().Layer();
            item.sortingOrder = canvas.sortingOrder;
            draw(std::move(item));
        }
    }

    static void Collect(DrawList& list) {
        ForEachCanvas([&](Canvas& canvas) {
            // A Camera canvas goes only to its own camera's list, and is fitted again because the
            // camera may have moved since the layout. A World canvas goes to the list of each
            // camera that collects.
            if (canvas.renderMode == RenderMode::Camera &&
                canvas.worldCamera_ == &list.GetCamera()) {
                canvas.FitToScreen();
            } else if (canvas.renderMode != RenderMode::World) {
                return;
            }
            Submit(canvas, [&](DrawItem item) { list.Add(std::move(item)); });
        });
    }

    static void DrawOverlays(RenderContext& context) {
        static std::vector<DrawItem> items;
        static std::vector<Rect> boxes;
        ForEachCanvas([&](const Canvas& canvas) {
            if (!canvas.IsOverlay()) return;
            Submit(canvas, [&](DrawItem item) { items.push_back(std::move(item)); });
            const Matrix4 toScreen = canvas.OwnNode().LocalToWorld();
            for (const Rect& box : canvas.batches_.Boxes())
                boxes.push_back(BoundsOf(box, toScreen));
        });
        Global<Driver>::Get().kept.Draw(context, items, boxes);
        // The items hold their meshes and materials, which the canvases may drop.
        items.clear();
        boxes.clear();
    }

    // Declared before the connections, so that it is destroyed after them.
    KeptOverlay kept;
    Connection layout = OnPhase(Phase::Layout).Connect(&Refresh);
    Connection collecting = RenderPipeline::Get().collecting.Connect(&Collect);
    Connection overlay = RenderPipeline::Get().overlay.Connect(&DrawOverlays);
};

Ref<Camera> Canvas::WorldCamera() const {
    const Weak<Camera>& camera = RootOf(GetNode())->worldCamera_;
    return camera ? camera.Lock() : nullptr;
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    worldCamera_ = camera;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    const Ref<Canvas> root = RootOf(GetNode());
    // On a screen 1500 pixels wide, a reference width of 750 gives 2.
    if (root->renderMode == RenderMode::World || root->referenceWidth <= 0) return 1;
    return root->ScreenSize().x / root->referenceWidth;
}

Ref<Canvas> Canvas::RootOf(const Ref<Node>& node) {
    Ref<Canvas> root;
    for (Ref<Node> above = node; above; above = above->Parent()) {
        // The walk goes on to the top, each find replacing the last, so the outermost canvas wins;
        // null if there is none.
        if (const auto canvas = above->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

void Canvas::CollectInDrawOrder(std::vector<Canvas*>& canvases) {
    const auto order = [](const Canvas* canvas) {
        // Sorts by overlay last, then camera depth, then sorting order, then distance. The
        // distance is negated to put far before near: -20 sorts ahead of -5.
        const Ref<Camera> camera = canvas->IsOverlay() ? nullptr : canvas->EventCamera();
        const Vector3 place = canvas->OwnNode().Position();
        return std::tuple(canvas->IsOverlay(), camera ? camera->depth : 0, canvas->sortingOrder,
                          camera ? -camera->WorldToViewportPoint(place).z : 0);
    };
    for (const Ref<Canvas>& canvas : ActiveList<Canvas>::All()) {
        if (RootOf(canvas->GetNode()) != canvas) continue;
        // Inserting after equal keys keeps ties in the order of the active list.
        canvases.insert(std::ranges::upper_bound(canvases, order(canvas.get()), {}, order),
                        canvas.get());
    }
}

std::optional<Vector2> Canvas::ScreenToLocal(const Ref<Node>& node, const Vector2& screenPoint) {
    const Ref<Canvas> canvas = RootOf(node);
    // With no canvas or no ray the result is empty, and `node`, which may then be null, is not
    // touched.
    const std::optional<Ray> ray = canvas ? canvas->ScreenRay(screenPoint) : std::nullopt;
    return ray ? PointOnPlane(*ray, node->LocalToWorld()) : std::nullopt;
}

std::optional<Ray> Canvas::ScreenRay(const Vector2& screenPoint) const {
    if (IsOverlay()) return Ray{{screenPoint, 0}};
    const Ref<Camera> camera = EventCamera();
    return camera ? std::optional(camera->ScreenPointToRay(screenPoint)) : std::nullopt;
}

std::optional<Vector2> Canvas::WorldToScreen(const Vector3& world) const {
    if (IsOverlay()) return world;
    const Ref<Camera> camera = EventCamera();
    return camera ? std::optional<Vector2>(camera->WorldToScreenPoint(world)) : std::nullopt;
}

void Canvas::FitToScreen() {
    const Ref<Node> node = GetNode();
    if (renderMode == RenderMode::World || RootOf(node) != this) return;
    // In the canvas's own units: 1500 by 3000 pixels at a scale of 2 make 750 by 1500.
    const Vector2 size = ScreenSize() / ScaleFactor();
    const Ref<RectTransform> rect = GetRectTransform();
    // With both anchors at one point, the size delta is the whole size, whatever the parent's.
    rect->SetAnchors({}, {});
    rect->SetPivot(Vector2(0.5f));
    rect->SetSizeDelta(size);

    // The pivot is in the middle, so an overlay sits at the centre of the screen, one world unit
    // to a pixel.
    Vector3 position(ScreenSize() / 2.0f, 0);
    Quaternion rotation;
    float scale = ScaleFactor();
    if (!IsOverlay()) {
        rotation = worldCamera_->GetNode()->Rotation();
        position = worldCamera_->GetNode()->Position() + rotation * kForward * planeDistance;
        // Makes the height fill the view at the plane: a half height of 5 and 1000 units give 2 *
        // 5 / 1000 = 0.01.
        scale = 2 * worldCamera_->HalfHeightAt(planeDistance) / size.y;
    }
    const Ref<Node> parent = node->Parent();
    node->SetPosition(position);
    node->SetRotation(rotation);
    // Dividing by the parent's scale leaves the wanted scale in the world: 0.01 under a parent of
    // 2 becomes 0.005. The lower bound avoids dividing by zero.
    node->SetLocalScale(scale / (parent ? glm::max(parent->LossyScale(), 1e-6f) : Vector3(1)));
}

void Canvas::OnEnable() {
    Global<Driver>::Get();
    ActiveList<Canvas>::Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    ActiveList<Canvas>::Remove(*this);
}

bool Canvas::IsOverlay() const {
    return renderMode == RenderMode::Overlay || (renderMode == RenderMode::Camera && !worldCamera_);
}

// At least 1 each way, as FitToScreen and ScaleFactor divide by what comes of it. A World canvas
// without a camera must not get here; both return before that.
Vector2 Canvas::ScreenSize() const {
    const ScreenFacts& screen = Platform::Get().screen;
    return glm::max(
        IsOverlay() ? Vector2Int(screen.width, screen.height) : worldCamera_->PixelArea().Size(),
        1);
}

// The fallback to the main camera serves World canvases; callers ask IsOverlay first, which covers
// a Camera canvas without one.
Ref<Camera> Canvas::EventCamera() const {
    return worldCamera_ ? worldCamera_.Lock() : Camera::Main();
}

}  // namespace engine

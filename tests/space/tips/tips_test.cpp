/*
 * Opens tips on a root built by hand and checks their order, lookup, closing, following, fading
 * and waving; a last test checks the roots that a zone owns. HandTips builds a canvas with three
 * layers, and its Add puts a tip on one of them, registers it and sorts. The tests then run frames
 * or seconds and read the nodes back, since following and animation only advance with time.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "space/tips/ui_tips.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/pack/sample_pack.h"
#include "widgets/bindings/shared_bindings.h"

namespace diorama {
namespace {

using engine::Node;
using test::Near;

// BubbleTip derives from NameTip so that a lookup by NameTip can show whether it goes by exact
// class or also takes subclasses.
class NameTip : public UITipsFollower {};
class BubbleTip final : public NameTip {};
// Add names a tip's node after its type, through TypeOf.
REGISTER_TYPE(NameTip);
REGISTER_TYPE(BubbleTip);

/// A root made by hand, on a canvas that the camera draws, or in the world.
class HandTips final : public UITips {
public:
    explicit HandTips(bool world) : world_(world) {}

    // The base has to run first: the canvas and the layers are attached to `rootObj`, which it
    // sets up.
    void Init(const Ref<engine::Camera>& camera, bool isNotDestroy) override {
        UITips::Init(camera, isNotDestroy);
        const auto canvas = rootObj->AddComponent<engine::Canvas>();
        canvas->renderMode = world_ ? engine::RenderMode::World : engine::RenderMode::Camera;
        canvas->SetWorldCamera(camera);
        // Add finds a layer's node by the number of its TipsLayer value, so the nodes must be
        // stored in that order.
        for (int i = 0; i < 3; ++i) {
            layersObj[i] = Node::Create("Layer", rootObj);
            engine::RectTransform::Of(layersObj[i]);
        }
    }

    // The layer and the order have to be set before SortLayers, which places the nodes by them. A
    // new node starts as the last child, so its final place comes from the sort and not from the
    // order of the calls.
    template <class T>
    Ref<T> Add(TipsLayer layer, int order) {
        const auto node = Node::Create(std::string(TypeOf<T>().Name()), layersObj[int(layer)]);
        engine::RectTransform::Of(node);
        const auto tip = node->AddComponent<T>();
        tip->tipsLayer = layer;
        tip->sortingOrder = order;
        AddTips(layer, tip);
        tip->is3D = world_;
        SortLayers();
        return tip;
    }

protected:
    // A bare node is enough as root, because Init adds the canvas and the layers itself.
    Ref<Node> InitRoot() override { return Node::Create("HandTips"); }

private:
    bool world_;
};

class TipsTest : public test::EngineTest {
protected:
    TipsTest() {
        camera->orthographic = true;
        camera->GetNode()->SetPosition({0, 0, -10});
        tips->Init(camera, false);
    }

    Ref<engine::Camera> camera = Node::Create("Camera")->AddComponent<engine::Camera>();
    Ref<HandTips> tips = New<HandTips>(false);
};

TEST_F(TipsTest, TipsAreOrderedFindableAndClosedByExactClass) {
    // Added as 5, 1, 3 so that neither the order of adding nor its reverse would pass for sorted.
    const auto five = tips->Add<NameTip>(TipsLayer::Normal, 5);
    const auto one = tips->Add<BubbleTip>(TipsLayer::Normal, 1);
    const auto three = tips->Add<NameTip>(TipsLayer::Normal, 3);
    EXPECT_EQ(one->GetNode()->SiblingIndex(), 0);
    EXPECT_EQ(three->GetNode()->SiblingIndex(), 1);
    EXPECT_EQ(five->GetNode()->SiblingIndex(), 2);

    // The BubbleTip is left out although it is a NameTip by inheritance, and the rest come in
    // sorting order, not in the order they were added.
    EXPECT_EQ(tips->Get<NameTip>(), (std::vector<Ref<NameTip>>{three, five}));
    tips->Close<NameTip>();  // The last one of the layer.
    EXPECT_EQ(tips->Get<NameTip>(), (std::vector<Ref<NameTip>>{three}));
    tips->Close(nullptr);
    tips->Close(five);  // No longer open: nothing happens.
    // `one` and `three` remain: neither the null nor the tip already closed has removed anything.
    EXPECT_EQ(tips->GetAll().size(), 2u);
    // Destroyed without going through Close, so the root still lists it until SortLayers drops the
    // dead entry.
    three->GetNode()->DestroyNow();
    tips->SortLayers();
    EXPECT_EQ(tips->GetAll(), (std::vector<Ref<UITipsViewBase>>{one}));
}

TEST_F(TipsTest, AFollowingTipStaysOnItsPlaneAndSkipsAFailingFrame) {
    const auto tip = tips->Add<NameTip>(TipsLayer::Top, 0);
    Vector3 head(1, 2, 3);
    bool fail = false;
    // The callback is asked again as frames run and reads `head` and `fail` by reference, so both
    // must live as long as the tip follows.
    tip->Follow(
        [&]() -> std::optional<Vector3> {
            if (fail) throw Error("the avatar is gone");
            return head;
        },
        Vector3(0, 0.5f, 0));
    RunFrames();
    // The head is at z 3, but the tip keeps to its layer's plane. Their world positions therefore
    // differ, and they are compared on the screen, within half a pixel.
    EXPECT_NEAR(engine::RectTransform::Of(tip->GetNode())->AnchoredPosition3D().z, 0, 1e-4f);
    const Vector2 first = camera->WorldToScreenPoint(tip->GetNode()->Position());
    EXPECT_THAT(
        Vector3(first, 0),
        Near(Vector3(Vector2(camera->WorldToScreenPoint(head + Vector3(0, 0.5f, 0))), 0), 0.5f));

    fail = true;
    const Vector3 before = tip->GetNode()->Position();
    // The failing callback is logged, and the tip stays where the last good frame put it.
    RunFrames();
    EXPECT_THAT(tip->GetNode()->Position(), Near(before));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the avatar is gone")));
}

TEST_F(TipsTest, AFadeOutInterruptedByAFadeInEndsVisible) {
    const auto tip = tips->Add<NameTip>(TipsLayer::Normal, 0);
    tip->FadeOut();
    // Stops part of the way through the fade-out. The full second after FadeIn leaves time for a
    // fade-out that was not cancelled to finish and hide the tip.
    RunSeconds(0.2);
    tip->FadeIn();
    RunSeconds(1);
    EXPECT_TRUE(tip->GetNode()->ActiveSelf());
    EXPECT_NEAR(tip->GetNode()->GetComponent<engine::CanvasGroup>()->alpha, 1, 1e-4f);
    EXPECT_THAT(tip->GetNode()->LocalScale(), Near({1, 1, 1}));

    tip->StopWave();  // Not waving: nothing happens.
    tip->PlayWave();
    RunSeconds(0.6);
    tip->StopWave();
    // Read after the stop, wherever that leaves the tip. An exact comparison is right, since
    // nothing may move it any more.
    const float y = engine::RectTransform::Of(tip->GetNode())->AnchoredPosition().y;
    RunSeconds(0.5);
    EXPECT_EQ(engine::RectTransform::Of(tip->GetNode())->AnchoredPosition().y, y);
}

using ZoneTipsTest = test::WithSamplePack<test::EngineTest>;

TEST_F(ZoneTipsTest, AZoneHasOneRootOfEachKindWhichGoesWithIt) {
    const auto zone = CSO::Create("zone");
    const auto flat = zone->AddContext<UITips2dContext>();
    const auto world = zone->AddContext<UITips3dContext>();
    // Both contexts get their zone before it becomes active.
    flat->ZoneCso = world->ZoneCso = zone;
    zone->Active(true);

    const Ref<UITips2d> first = flat->Tips2d();
    // Asking again must give the same root, not build a second one.
    EXPECT_EQ(flat->Tips2d(), first);
    // Weak, so that these handles do not themselves keep alive the nodes whose end is checked
    // below.
    const Weak<engine::Node> flatRoot = first->Root();
    const Weak<engine::Node> worldRoot = world->Tips3d()->Root();
    EXPECT_TRUE(flatRoot.Lock() && worldRoot.Lock());
    EXPECT_EQ(first->viewRef->UICanvas->renderMode, engine::RenderMode::Camera);

    zone->Destroy();
    RunFrames();
    EXPECT_FALSE(flatRoot.Lock());
    EXPECT_FALSE(worldRoot.Lock());
}

}  // namespace
}  // namespace diorama

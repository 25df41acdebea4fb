/*
 * Feeds touches into the engine's input and checks what comes out, at three levels.
 * PlayerInputGesture turns touches into taps, presses, drags and pinches, which a recording
 * receiver writes down. In the zone tests ZoneSpacePlayerInputGesture is the receiver instead, and
 * picks an element by a ray through the camera to start an operation on it. The last test calls
 * SpaceSelectionAbility without any touches. Timing matters throughout: touches are delivered
 * first, then a frame runs, then the dispatcher is polled, and a click is reported some frames
 * after its release.
 */
#include <random>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "space/camera/camera_builder.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_view_ability.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/elements/block_components.h"
#include "space/gestures/camera_input_brush.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/space_selection_ability.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using engine::TouchPhase;
using testing::ElementsAre;

/// Writes down every gesture as a line.
struct Recorder final : IPlayerInputGesture {
    std::vector<std::string> log;
    // Handed to the dispatcher as its answer. While it is false, the finger left over from a pinch
    // starts no gesture of its own, as the pinch test expects.
    bool twoEndTriggersOne = false;

    std::span<const std::string> IgnoreOverUITags() const override { return {}; }
    bool isCanTwoEndTriggerOne() const override { return twoEndTriggersOne; }
    void ProcessClickDown(const Vector2& p) override { Add("down", p); }
    void ProcessClick(const Vector2& p) override { Add("click", p); }
    void ProcessDoubleClick(const Vector2& p) override { Add("double", p); }
    void ProcessPressing(const Vector2& p) override { Add("press", p); }
    void ProcessDrag(const Vector2& p) override { Add("drag", p); }
    void ProcessDragEnd() override { log.push_back("drag end"); }
    // The second finger's position is dropped from the line, so the expected pinch lines show the
    // first finger alone.
    void ProcessTwoFingerStart(const Vector2& p, const Vector2&) override { Add("two start", p); }
    void ProcessTwoFinger(const Vector2& p, const Vector2&) override { Add("two", p); }
    void ProcessTwoFingerEnd() override { log.push_back("two end"); }

    // Whole coordinates print without decimals, which is why the expected lines read "down 100
    // 100".
    void Add(std::string_view what, const Vector2& p) {
        log.push_back(fmt::format("{} {} {}", what, p.x, p.y));
    }
    /// The lines, and forgets them.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

class GestureTest : public test::EngineTest {
protected:
    struct News {
        int finger;
        TouchPhase phase;
        Vector2 position;
    };

    /// One frame with that news of the fingers, then a poll, as a gesture ability makes it.
    void Frame(std::initializer_list<News> news = {}) {
        // News has to be delivered before the frame runs and the poll has to come after it, or the
        // dispatcher would look at the touches of the frame before.
        for (const News& item : news)
            engine::Input::Deliver(item.finger, item.phase, item.position);
        RunFrames();
        dispatcher->UpdateInput();
    }
    // Lets time pass with no news. Ten frames are about 0.33 s, so one is about a thirtieth of a
    // second.
    void Frames(int count) {
        while (count-- > 0) Frame();
    }
    void Tap(const Vector2& at) {
        Frame({{0, TouchPhase::Began, at}});
        Frame({{0, TouchPhase::Ended, at}});
    }

    // Declared before the dispatcher, which is built on a reference to it and is destroyed first.
    Recorder receiver;
    Ref<PlayerInputGesture> dispatcher = New<PlayerInputGesture>(receiver);
};

// The finger strays by (20, 10), about 22 pixels, which is under the click distance of 40, so this
// is still a tap and keeps its down point. The click is held back after the release because a
// second tap could still make it a double click.
TEST_F(GestureTest, ATapIsReportedAtItsDownPointAMomentAfterTheRelease) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100"));
    Frame({{0, TouchPhase::Moved, {120, 110}}});
    Frame({{0, TouchPhase::Ended, {120, 110}}});
    Frames(2);
    EXPECT_THAT(receiver.Take(), ElementsAre());  // 0.067 s after the release.
    Frames(2);
    EXPECT_THAT(receiver.Take(), ElementsAre("click 100 100"));
}

TEST_F(GestureTest, TwoQuickTapsAreOneDoubleClickAndSlowOnesTwoClicks) {
    Tap({100, 100});
    // Starts in the frame right after the first release and 4 pixels aside. The pair gives one
    // double click at the second down point and no click for either tap.
    Tap({104, 100});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100", "down 104 100", "double 104 100"));

    Tap({100, 100});
    // Five frames, about 0.17 s, outlast the wait for a second tap, so the first click is already
    // out when the next finger goes down.
    Frames(5);
    Tap({100, 100});
    Frames(5);
    EXPECT_THAT(receiver.Take(),
                ElementsAre("down 100 100", "click 100 100", "down 100 100", "click 100 100"));
}

// A press does not rule out a drag: the finger then moves 50 pixels, more than the click distance
// of 40. The release reports its position as one more drag before the end.
TEST_F(GestureTest, AHeldFingerPressesThenDragsAndEnds) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frames(10);  // 0.33 s
    Frame({{0, TouchPhase::Moved, {100, 150}}});
    Frame({{0, TouchPhase::Ended, {100, 150}}});
    Frame();
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100", "press 100 100", "drag 100 150",
                                             "drag 100 150", "drag end"));
}

// The move is exactly 40 pixels, too far for a click or a press and not far enough for a drag. The
// twelve frames are longer than the ten that bring a press in the test above, so its absence is
// not a matter of time.
TEST_F(GestureTest, ExactlyTheClickDistanceIsNeitherDragNorPressNorClick) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {140, 100}}});
    Frames(12);
    Frame({{0, TouchPhase::Ended, {140, 100}}});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100"));
}

TEST_F(GestureTest, AFingerThatMovesFarDragsWithoutAClick) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {100, 160}}});
    Frame({{0, TouchPhase::Moved, {100, 200}}});
    // The release carries a position of its own, which must reach the receiver as a last drag;
    // otherwise the drag would finish at 200 instead of 210.
    Frame({{0, TouchPhase::Ended, {100, 210}}});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100", "drag 100 160", "drag 100 200",
                                             "drag 100 210", "drag end"));
}

TEST_F(GestureTest, APinchReleasedFingerByFingerLeavesLaterTapsWorking) {
    Frame({{0, TouchPhase::Began, {100, 100}}, {1, TouchPhase::Began, {300, 100}}});
    Frame({{1, TouchPhase::Moved, {400, 100}}});
    // A finger that ends is still counted in the poll of that frame, which gives the third "two"
    // line. The end of the pinch follows a frame later.
    Frame({{1, TouchPhase::Ended, {400, 100}}});
    Frame();  // One finger left: the gesture ends, and the finger starts nothing.
    Frame({{0, TouchPhase::Ended, {100, 100}}});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 100 100", "two start 100 100", "two 100 100",
                                             "two 100 100", "two 100 100", "two end"));
    // A finger left marked as down, or a pinch left open, would swallow or alter this tap.
    Tap({50, 50});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 50 50", "click 50 50"));
}

TEST_F(GestureTest, ADragThatGainsAFingerEndsAndStartsTwo) {
    Frame({{0, TouchPhase::Began, {100, 100}}});
    Frame({{0, TouchPhase::Moved, {100, 200}}});
    // Drops the down and drag lines, so that the expectation below covers a single poll.
    receiver.Take();
    Frame({{1, TouchPhase::Began, {300, 200}}});
    // The drag must be closed before the pinch opens, so that the receiver does not have both
    // running. The positions are those of the finger that was dragging, not of the new one.
    EXPECT_THAT(receiver.Take(), ElementsAre("drag end", "down 100 200", "down 100 200",
                                             "two start 100 200", "two 100 200"));
}

/// Counts the gestures, and allocates nothing doing so.
struct Counter final : IPlayerInputGesture {
    int calls = 0;
    std::span<const std::string> IgnoreOverUITags() const override { return {}; }
    bool isCanTwoEndTriggerOne() const override { return false; }
    void ProcessClickDown(const Vector2&) override { ++calls; }
    void ProcessClick(const Vector2&) override { ++calls; }
    void ProcessDoubleClick(const Vector2&) override { ++calls; }
    void ProcessPressing(const Vector2&) override { ++calls; }
    void ProcessDrag(const Vector2&) override { ++calls; }
    void ProcessDragEnd() override { ++calls; }
    void ProcessTwoFingerStart(const Vector2&, const Vector2&) override { ++calls; }
    void ProcessTwoFinger(const Vector2&, const Vector2&) override { ++calls; }
    void ProcessTwoFingerEnd() override { ++calls; }
};

TEST_F(GestureTest, PollingAllocatesNothing) {
    Counter counter;
    // Replaces the fixture's dispatcher, which reports to the Recorder.
    dispatcher = New<PlayerInputGesture>(counter);
    const auto poll = [&](std::initializer_list<News> news) {
        for (const News& item : news)
            engine::Input::Deliver(item.finger, item.phase, item.position);
        RunFrames();
        // Just the poll is measured; delivering the news and running the frame stay outside the
        // count.
        return test::CountAllocations([&] { dispatcher->UpdateInput(); });
    };
    EXPECT_EQ(poll({{0, TouchPhase::Began, {100, 100}}}), 0);
    EXPECT_EQ(poll({{0, TouchPhase::Moved, {100, 300}}}), 0);  // A drag.
    EXPECT_EQ(poll({{1, TouchPhase::Began, {300, 300}}}), 0);  // A pinch.
    EXPECT_EQ(poll({{1, TouchPhase::Moved, {400, 300}}}), 0);
    EXPECT_EQ(poll({{0, TouchPhase::Ended, {100, 300}}, {1, TouchPhase::Ended, {400, 300}}}), 0);
    EXPECT_EQ(poll({}), 0);
    // Guards the zeros above: a poll that recognised no gestures would allocate nothing as well.
    EXPECT_GT(counter.calls, 4);
    // The counter is a local and dies before the dispatcher, a member of the fixture, so the
    // dispatcher is shut down while its receiver still exists.
    dispatcher->Dispose();
}

TEST_F(GestureTest, RandomStreamsNeverLeaveTheInputStuck) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                 TouchPhase::Canceled};
    for (int frame = 0; frame < 600; ++frame) {
        const int count = int(random() % 4);
        for (int i = 0; i < count; ++i) {
            const Vector2 at(float(random() % 720), float(random() % 1280));
            // Fingers and phases are drawn independently, so the stream has fingers that end
            // without having begun, begin twice or move while up.
            engine::Input::Deliver(int(random() % 3), phases[random() % 4], at);
        }
        RunFrames();
        // About one frame in five is skipped, so the dispatcher can miss the very frame in which a
        // finger went down or up.
        if (random() % 5 != 0) dispatcher->UpdateInput();  // Some frames go unpolled.
    }
    // Lifts all three fingers the stream can use, whether they are down or not, so that the
    // closing tap is made by a single finger.
    for (int finger = 0; finger < 3; ++finger) {
        engine::Input::Deliver(finger, TouchPhase::Ended, {0, 0});
    }
    // Gives gestures that were still open time to finish; what they and the stream reported is
    // then thrown away.
    Frames(3);
    receiver.Take();
    Tap({10, 10});
    Frames(5);
    EXPECT_THAT(receiver.Take(), ElementsAre("down 10 10", "click 10 10"));
}

// Zone dispatch

struct Tools {
    std::vector<std::string> log;
};
// Operations are named by type in Table and built elsewhere, so a test cannot pass them a log.
// They write through this pointer instead, which must be set for as long as one of them can run.
Tools* tools = nullptr;

class Operation final : public ZoneSpaceZoneSpaceGestureOperation {
public:
    using ZoneSpaceZoneSpaceGestureOperation::ZoneSpaceZoneSpaceGestureOperation;

private:
    void OnStart() override { tools->log.push_back("start " + Id()); }
    void OnStartDouble() override { tools->log.push_back("double " + Id()); }
    void OnStop() override { tools->log.push_back("stop " + Id()); }
    std::string Id() const {
        // An operation started on empty space has no object, and logs "none" in place of an id.
        return BrushCObject ? BrushCObject->GetComp<ObjectIdComponent>()->ObjId() : "none";
    }
};

// Gives furniture an operation and no type a brush. Empty space gets the same Operation, so a tap
// that hits nothing leaves a line too. The selection is the real ray pick, which is what the zone
// tests are after.
class Table final : public IZoneSpaceInputBrushAndOperation {
public:
    bool IsExistOperation(CSOType type) const override { return type == CSOType::Furniture; }
    OperationToolType GetOperationType(CSOType, const Ref<CObject>&,
                                       const Ref<CObject>&) const override {
        return OperationToolType::Of<Operation>();
    }
    bool IsExistBrush(CSOType) const override { return false; }
    BrushToolType GetBrushType(CSOType, const Ref<CObject>&, const Ref<CObject>&) const override {
        return {};
    }
    CameraToolType GetCameraBursh(const Ref<CObject>&) const override {
        return CameraToolType::Of<CameraInputBrush>();
    }
    OperationToolType GetOperationNone(const Ref<CObject>&) const override {
        return OperationToolType::Of<Operation>();
    }
    SelectToolType GetSelection(const Ref<CObject>&) const override {
        return SelectToolType::Of<LayerRaySelectCObject>();
    }
};

class ZoneGestureTest : public GestureTest {
protected:
    ZoneGestureTest() {
        // Comes before anything that could start an operation, since Operation uses the pointer
        // unchecked.
        tools = &record;
        // The random streams draw their points from this same 720 by 1280 range.
        engine::Platform::Get().screen = {720, 1280};
        cameraEntity->GetView<CameraViewAbility>()->SetCameraVisible(true);
        zone->Active(true);
        RunFrames();

        // A box at the centre of the view, tagged as the sofa's.
        const auto box = engine::Node::Create("sofa");
        box->SetLayer(engine::NameToLayer("Furniture"));
        box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2));
        // The collider's node is not attached to the sofa object made below; both are given the id
        // "sofa", and the two must stay equal for the pick to end at that object.
        box->AddComponent<BoxGetFurniture>()->Init("sofa");
        const auto sofa = CSO::CreateWithParent(zone, "sofa");
        sofa->AddComp<ObjectIdComponent>("sofa");
        sofa->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Furniture);

        // UI over the whole screen that is only a bubble.
        engine::Node::Create("EventSystem")->AddComponent<engine::EventSystem>();
        const auto canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas->GetNode()->AddComponent<engine::GraphicRaycaster>();
        bubble = engine::Node::Create("Bubble", canvas->GetNode());
        const auto rect = engine::RectTransform::Of(bubble);
        // Anchors at opposite corners stretch the bubble over the whole canvas, so every tap in
        // these tests lands on UI first.
        rect->SetAnchors({0, 0}, {1, 1});
        bubble->AddComponent<engine::SpriteImage>();
        bubble->SetTag("BigBubble");

        // Takes the place of the Recorder: the dispatcher is built anew on the zone's receiver, so
        // the inherited Frame and Tap now drive the zone.
        receiverZone = New<ZoneSpacePlayerInputGesture>(zone, camera(), New<Table>());
        dispatcher = New<PlayerInputGesture>(*receiverZone);
        RunFrames();
    }
    ~ZoneGestureTest() override {
        // A test can finish with an operation still running, as the bubble test does. The receiver
        // and the zone therefore go first, and the log pointer is cleared after them, in case a
        // stop is still written.
        receiverZone->Dispose();
        zone->Destroy();
        tools = nullptr;
    }

    Ref<engine::Camera> camera() const {
        return cameraEntity->GetComp<SceneObjectComponent>()->GetCamera();
    }
    /// Where the world's origin is on the screen.
    Vector2 Centre() const { return Vector2(camera()->WorldToScreenPoint(Vector3(0))); }

    Tools record;
    // Must stay above cameraEntity, which is created as a child of it.
    Ref<CObject> zone = CSO::Create("zone");
    Ref<CObject> cameraEntity = CSO::CreateWithParent<CameraBuilder>(zone, "camera");
    Ref<engine::Node> bubble;
    Ref<ZoneSpacePlayerInputGesture> receiverZone;
};

TEST_F(ZoneGestureTest, ARealRayPicksTheElementThroughABubble) {
    Tap(Centre());
    // Waits until the first tap has been reported as a click; a second tap too soon could be taken
    // as part of a double click.
    Frames(5);
    // Near the corner of the screen, away from the box. The sofa's operation stops before the one
    // for empty space starts, and that one is left running.
    Tap({20, 20});
    Frames(5);
    EXPECT_THAT(record.log, ElementsAre("start sofa", "stop sofa", "start none"));

    bubble->SetTag("Untagged");  // Any other UI covers the scene.
    record.log.clear();
    Tap(Centre());
    Frames(5);
    // A covered tap does nothing at all: it starts no operation and does not even stop the one
    // still running from the tap on empty space.
    EXPECT_THAT(record.log, ElementsAre());
}

TEST_F(ZoneGestureTest, RandomStreamsGiveTheCameraNoNaN) {
    std::mt19937 random(11);
    const auto data = cameraEntity->GetComp<CameraDataComponent>();
    for (int frame = 0; frame < 900; ++frame) {
        const int count = int(random() % 3);
        for (int i = 0; i < count; ++i) {
            const Vector2 at(float(random() % 720), float(random() % 1280));
            // Draws from the values 0 to 4, one more phase than the list in the other random test,
            // and the camera has to stay finite under each.
            const TouchPhase phase = TouchPhase(random() % 5);
            engine::Input::Deliver(int(random() % 3), phase, at);
        }
        // The news is already delivered, so this runs the frame and polls. No frame goes unpolled
        // here.
        Frame();
        const CameraParamters& shown = data->Shadow();
        // Checks the values shown as well as the current size, and rejects infinities along with
        // NaN. It stops at the first bad frame, since later ones would mostly repeat the same
        // failure.
        ASSERT_TRUE(std::isfinite(shown.Size) && std::isfinite(shown.Angle.x) &&
                    std::isfinite(shown.Angle.y) && std::isfinite(shown.Position.x) &&
                    std::isfinite(shown.Position.z) && std::isfinite(data->m_Current.Size))
            << "frame " << frame;
    }
}

struct SelectionLog final : ISelectCObject {
    // An empty reference means that nothing is selected any more, and is written as "none".
    void SelectCObject(const Ref<CObject>&, const Ref<CObject>& selected) override {
        heard.push_back(selected ? selected->Name() : "none");
    }
    std::vector<std::string> heard;
};

TEST_F(GestureTest, TheSelectionOutlinesOneBlockAndForgetsWhatIsDestroyed) {
    const auto room = CSO::Create("room");
    const auto selection = room->AddAbility<SpaceSelectionAbility>();
    room->Active(true);
    const auto a = CSO::CreateWithParent(room, "a");
    const auto b = CSO::CreateWithParent(room, "b");
    a->AddComp<BlockOutlineComponent>();
    b->AddComp<BlockOutlineComponent>();

    selection->SetSelectBlockCObject(a);
    // Selecting the same block again must leave it green, not switch it off.
    selection->SetSelectBlockCObject(a);
    EXPECT_EQ(a->GetComp<BlockOutlineComponent>()->BlockColorType(), EmBlockColorType::enGreen);
    // Moving the selection has to clear the old outline as well, or two blocks would be green at
    // once.
    selection->SetSelectBlockCObject(b);
    EXPECT_EQ(a->GetComp<BlockOutlineComponent>()->BlockColorType(), EmBlockColorType::None);
    EXPECT_EQ(b->GetComp<BlockOutlineComponent>()->BlockColorType(), EmBlockColorType::enGreen);

    SelectionLog log;
    selection->SetSelectCObject(&log);
    selection->SetSelectCSObject(a);
    a->Destroy();
    EXPECT_FALSE(selection->SelectCSObject());
    // Asked twice on purpose: the loss of the destroyed object must reach the listener once, so
    // the log holds a single "none".
    EXPECT_FALSE(selection->SelectCSObject());
    EXPECT_THAT(log.heard, ElementsAre("a", "none"));
    // The ability was given the address of a local, so it is taken back before the room is
    // destroyed and the log goes out of scope.
    selection->SetSelectCObject(nullptr);
    room->Destroy();
}

}  // namespace
}  // namespace diorama

#include "features/hive/book/activity_book_ability.h"

#include "avatar/animation/animation_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/physics/colliders.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book.h"
#include "features/hive/book/activity_content.h"
#include "features/hive/book/book_input.h"
#include "features/hive/book/book_preloader.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/preview/confirm_panel.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/states/zone_states.h"
#include "features/hive/touch/gesture_ability.h"
#include "kit/local_storage.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "space/tips/ui_tips.h"
#include "support/hive/hive_app_test.h"
#include "support/space/held_asset.h"
#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/ui_type_const.h"

namespace diorama {
namespace {

using Step = HiveZoneActivityBookAbility::StepType;
constexpr char kListPath[] = "api/proxy/group/v3/get_group_activity_content_list";
/// Near the lower left corner of the screen, in pixels: beside the open book.
constexpr Vector2 kBeside{40, 160};

class HiveActivityBookTest : public test::HiveAppTest {
protected:
    void SetUp() override { SkipNotices(); }

    static Ref<HiveZoneActivityBookAbility> BookAbility() {
        return Zone()->GetAbility<HiveZoneActivityBookAbility>();
    }
    static Step CurrentStep() { return BookAbility()->CurrStepType(); }
    static Ref<HiveActivityBookAbility> Pages() {
        const auto& book = BookAbility()->Book();
        return book ? book->GetAbility<HiveActivityBookAbility>() : nullptr;
    }
    static Ref<engine::Node> BookNode() {
        const auto& book = BookAbility()->Book();
        const auto view = book ? book->GetView<HiveActivityBookLoadView>() : nullptr;
        return view ? view->BoolObj : nullptr;
    }
    static Ref<HiveZonePreviewStatePanel> Panel() {
        return MyApp::UI()->GetFirst<HiveZonePreviewStatePanel>();
    }
    static bool CameraInput() {
        const auto& receiver = Zone()->GetAbility<HiveZoneGestureAbility>()->Receiver();
        return receiver->GetCameraInput()->Enabled();
    }
    static float TipsDistance() {
        return Zone()->GetContext<UITips2dContext>()->Tips2d()->viewRef->UICanvas->planeDistance;
    }
    std::size_t PageRequests() const { return phone.journal.Find({{"call", kListPath}}).size(); }

    /// Opens the apartment with the book's notice read, and presses the book's mark.
    void PressBookMark(const std::string& groupId = "880001") {
        LocalStorage::SetBool(kFirstHiveBookNotice, false);
        OpenHive(groupId);
        RunSeconds(1);
        Panel()->OnBookMarkPress();
    }
    /// The same, and waits until the book has opened.
    void OpenBook(const std::string& groupId = "880001") {
        PressBookMark(groupId);
        ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
        RunFrames(3);
    }
    /// Where the middle of that node's collider shows.
    static Vector2 ScreenOfNode(const Ref<engine::Node>& node) {
        return ScreenOf(node->GetComponent<engine::Collider>()->WorldBounds().center);
    }
    /// The picture slot of that content number on the held pages of the spread.
    static Ref<engine::Node> HeldSlot(int number) {
        for (const int page : {0, 1}) {
            for (const auto& slot : Pages()->ShownStencil(page)->contentDatas) {
                if (slot.num == number) return slot.gObj;
            }
        }
        return nullptr;
    }
    /// A swipe that the book's brush sees from its first step on, as the brush is told it.
    void Swipe(const Vector2& from, float dx) {
        Touch(engine::TouchPhase::Began, from);
        for (int step = 1; step <= 8; ++step) {
            Touch(engine::TouchPhase::Moved, from + Vector2(dx * float(step) / 8, 0));
        }
        Touch(engine::TouchPhase::Ended, from + Vector2(dx, 0));
        RunFrames(2);
    }
    /// The brush alone: a drag of exactly `dx` pixels from the pixel at `at`.
    void BrushDrag(const Vector2& at, float dx) {
        const Vector2 from = glm::round(at);
        const auto brush = HiveBookBrush();
        brush->Start(from);
        brush->Update(from + Vector2(dx / 2, 0));
        brush->Update(from + Vector2(dx, 0));
        brush->End();
    }
    static Ref<IZoneSpaceGestureBrush> HiveBookBrush() {
        const auto& receiver = Zone()->GetAbility<HiveZoneGestureAbility>()->Receiver();
        return receiver->GetOrAddGestureBrush(BrushToolType::Of<HiveZoneBurshBook>(),
                                              BookAbility()->Book());
    }
    /// Presses the mark of the open apartment while that load is held, and lets the load fail.
    void RefuseAtOpening(test::HeldAsset& held) {
        LocalStorage::SetBool(kFirstHiveBookNotice, false);
        Panel()->OnBookMarkPress();
        RunSeconds(1);
        // It waits for the load, with the camera held and drags going to the book.
        ASSERT_EQ(CurrentStep(), Step::Init);
        EXPECT_FALSE(CameraInput());

        const std::size_t logged = Logged().size();
        held.Refuse();
        ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::None; }));
        EXPECT_THAT(std::vector(Logged().begin() + std::ptrdiff_t(logged), Logged().end()),
                    testing::Contains(
                        testing::Field(&LogEntry::text, "The activity book could not be loaded")));
        EXPECT_FALSE(BookAbility()->Book());
        EXPECT_FALSE(BookAbility()->MaskCanvas());
        EXPECT_TRUE(CameraInput());
        EXPECT_TRUE(MyApp::UI()->IsVisible());
        EXPECT_EQ(TipsDistance(),
                  Zone()->GetContext<UITips2dContext>()->Tips2d()->originPlaneDistance);

        Panel()->OnBookMarkPress();
        EXPECT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    }
    /// The picture that the slot of that content number shows.
    static Ref<engine::Texture> PictureOf(int number) {
        return HeldSlot(number)->GetComponent<engine::Renderer>()->Materials().front()->GetTexture(
            "_BaseMap");
    }
    static Ref<engine::Texture> LeftPageMap() {
        return Pages()->MaterialSets()[0].front()->GetTexture("_BaseMap");
    }
};

TEST_F(HiveActivityBookTest, TheMarkShowsItsNoticeOnceAndThenTheBookFliesOutOfIt) {
    OpenHive("880001");
    RunSeconds(1);
    Panel()->OnBookMarkPress();
    const auto notice = MyApp::UI()->GetFirst<CSOHiveConfirmPanel>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetModel().title, "公寓活动手账");
    EXPECT_FALSE(LocalStorage::GetBool(kFirstHiveBookNotice, true));
    EXPECT_EQ(CurrentStep(), Step::None);
    notice->Submit();
    // While the models load: camera input off, and a second press changes nothing.
    EXPECT_EQ(CurrentStep(), Step::Init);
    EXPECT_FALSE(CameraInput());
    Panel()->ShowActivityBookMark(Vector3(0));
    EXPECT_TRUE(RunUntilRecord(
        {{"call", kListPath}, {"params", {{"group_id", "880001"}, {"last_id", 0}}}}));
    EXPECT_TRUE(RunUntilRecord({{"call", "StaticService/track"},
                                {"params",
                                 {{"event", "clickWidget"},
                                  {"params",
                                   {{"page", "PageApartment"},
                                    {"lounge_id", "880001"},
                                    {"author_id", "10001"},
                                    {"is_guest", 0}}}}}}));
    EXPECT_TRUE(RunUntilRecord({{"message", "hidGroupDetails"}}));
    EXPECT_TRUE(RunUntilRecord({{"message", "hidRecommendUsers"}}));

    EXPECT_EQ(PageRequests(), 1U);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Enter; }));
    const auto book = BookAbility()->Book();
    EXPECT_EQ(book->Name(), "Book");
    EXPECT_EQ(book->Parent(), Zone());
    EXPECT_EQ(BookNode()->Layer(), engine::NameToLayer("UI3D"));
    EXPECT_EQ(TipsDistance(), 32);
    const auto mask = BookAbility()->MaskCanvas();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetComponentInChildren<engine::Canvas>()->planeDistance, 30);

    // The flight: 0.2 s of veil, 0.2 s out of the mark, 0.5 s to the middle, then the opening,
    // whose clip is the longest part at 1 s.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return CurrentStep() == Step::Showed;
    }));
    EXPECT_NEAR(frames * kFrameSeconds, 1.9, 0.15);
    EXPECT_EQ(mask->GetComponentInChildren<engine::CanvasGroup>()->alpha, 1);
    // The panels have faded as the veil came.
    EXPECT_FALSE(MyApp::UI()->IsVisible());
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    const float k = camera->orthographicSize / 12;
    EXPECT_NEAR(BookNode()->LocalScale().x, 0.9f * k, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(BookNode()->LocalRotation(), FromEuler(Vector3(-30, 45, 0)))), 1,
                1e-5);
    // In front of the veil and behind the near plane.
    const float depth = glm::dot(BookNode()->Position() - camera->GetNode()->Position(),
                                 camera->GetNode()->Forward());
    EXPECT_GT(depth, camera->nearClipPlane);
    EXPECT_LT(depth, 30);
    // The page request went out once, at the opening; the next press opens at once.
    EXPECT_EQ(PageRequests(), 1U);
}

TEST_F(HiveActivityBookTest, OnANarrowPhoneTheOpenBookStaysInsideTheScreen) {
    auto& screen = engine::Platform::Get().screen;
    screen.width = 1080;
    screen.height = 2400;
    OpenBook();
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    // Narrower than the book takes at the size's own factor: it is held to 92 % of the width.
    EXPECT_LT(BookAbility()->BookScaleByCameraSize(), camera->orthographicSize / 12);
    // The covers' box, which the whole book takes touches in.
    const auto cover = BookNode()->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(cover);
    float left = static_cast<float>(screen.width);
    float right = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 half = cover->Size() * 0.5f;
        const Vector3 local =
            cover->center + Vector3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                    corner & 4 ? half.z : -half.z);
        const float x = camera->WorldToScreenPoint(BookNode()->TransformPoint(local)).x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(right, static_cast<float>(screen.width));
}

TEST_F(HiveActivityBookTest, TheFirstSpreadShowsItsLayoutSnapshotAndPictures) {
    OpenBook();
    ASSERT_TRUE(RunUntil([] { return Pages()->PendingPages().empty(); }));
    EXPECT_EQ(Pages()->CurrIndex(), 0);
    for (const int slot : {0, 1}) {
        ASSERT_TRUE(Pages()->ShownStencil(slot));
        EXPECT_EQ(Pages()->ShownStencil(slot)->GetNode()->Name(), "03_01");
    }
    EXPECT_FALSE(Pages()->ShownStencil(2));
    EXPECT_FALSE(Pages()->ShownStencil(3));
    const auto preloader = BookAbility()->Preloader();
    // Both held pages show the one snapshot of activity 0, rendered once.
    EXPECT_EQ(LeftPageMap(), preloader->GetExistedRt(0));
    EXPECT_EQ(Pages()->MaterialSets()[1].front()->GetTexture("_BaseMap"), LeftPageMap());
    EXPECT_EQ(preloader->RenderCount(), 1);
    // The spread shares the three pictures out, the first on the left page and the others on
    // the right, so none shows twice.
    std::vector<int> numbers;
    for (const int page : {0, 1}) {
        for (const auto& slot : Pages()->ShownStencil(page)->contentDatas) {
            numbers.push_back(page * 10 + slot.num);
            EXPECT_FALSE(slot.isTogether);
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 12, 13}));
    // Three pictures, none of them shown as gone.
    for (const int number : {1, 2, 3}) {
        EXPECT_TRUE(PictureOf(number));
        EXPECT_NE(PictureOf(number), preloader->GetDeletedTexture());
    }
    // The neighbour's pictures are on their way or in.
    EXPECT_GT(preloader->LoadedCount() + preloader->RunningCount(), 2);
}

// Every layout of the open book's pages, of either variant, shows its pictures upright and
// unmirrored: the top of a picture (its texture's v runs from the bottom) above its bottom on the
// screen, and its left to the left of its right.
TEST_F(HiveActivityBookTest, EveryLayoutShowsItsPicturesUpright) {
    OpenBook();
    int slots = 0;
    // The held pages, and the face of the loose page that lies up while it rests on the right.
    for (const auto& [bone, anchor] : {std::pair("QX_gr_books_08_jnt02", "moban_left_point"),
                                       std::pair("QX_gr_books_08_jnt03", "moban_right_point"),
                                       std::pair("QX_gr_books_08_jnt04", "moban_right_point")}) {
        for (const auto& layout : BookNode()->FindDeep(bone)->Find(anchor)->Children()) {
            for (const auto& slot : layout->GetComponent<BookStencil>()->contentDatas) {
                SCOPED_TRACE(layout->Name() + "/" + slot.gObj->Name());
                const auto& mesh = slot.gObj->GetComponent<engine::MeshRenderer>()->mesh->Data();
                ASSERT_FALSE(mesh.positions.empty());
                // Where the texture's corners (0, 0) and (1, 1) show, as the nearest vertices do.
                const auto screenNear = [&](const Vector2& uv) {
                    std::size_t nearest = 0;
                    for (std::size_t i = 1; i < mesh.uvs.size(); ++i) {
                        if (glm::distance(mesh.uvs[i], uv) < glm::distance(mesh.uvs[nearest], uv)) {
                            nearest = i;
                        }
                    }
                    return ScreenOf(slot.gObj->TransformPoint(mesh.positions[nearest]));
                };
                const Vector2 bottomLeft = screenNear({0, 0});
                const Vector2 topRight = screenNear({1, 1});
                EXPECT_GT(topRight.y, bottomLeft.y + 50);
                EXPECT_GT(topRight.x, bottomLeft.x + 50);
                ++slots;
            }
        }
    }
    // One to four pictures, two variants: 10 slots on each page.
    EXPECT_EQ(slots, 30);
}

// In 880005, the second picture of the newest activity was deleted by its author: it is shown as
// gone, and a tap on it says so.
TEST_F(HiveActivityBookTest, APictureThatIsGoneIsShownSoAndATapSaysSo) {
    OpenBook("880005");
    ASSERT_TRUE(RunUntil([] { return Pages()->PendingPages().empty(); }));
    const auto preloader = BookAbility()->Preloader();
    EXPECT_NE(PictureOf(1), preloader->GetDeletedTexture());
    EXPECT_EQ(PictureOf(2), preloader->GetDeletedTexture());
    Tap(ScreenOfNode(HeldSlot(2)));
    EXPECT_TRUE(RunUntilRecord({{"toast", "内容已不存在"}}));
    EXPECT_TRUE(phone.journal.Find({{"call", "PageRouterService/push"}}).empty());
}

TEST_F(HiveActivityBookTest, ASwipeOnAPageTurnsItAndTheEndsAreToldOnlyWhenKnown) {
    OpenBook();
    const auto right = ScreenOfNode(BookNode()->FindDeep("book_shu02"));

    BrushDrag(right, 80);
    EXPECT_EQ(CurrentStep(), Step::Showed);
    BrushDrag(right, -81);
    EXPECT_EQ(CurrentStep(), Step::Showed);
    EXPECT_TRUE(RunUntilRecord({{"toast", "已经是最新一页了"}}));
    // Beside the pages the drag counts for nothing.
    BrushDrag(kBeside, 300);
    EXPECT_EQ(CurrentStep(), Step::Showed);

    Swipe(right, 160);
    EXPECT_EQ(CurrentStep(), Step::Fliping);
    EXPECT_EQ(Pages()->CurrIndex(), 1);
    // A swipe during the turn is ignored to its end.
    BrushDrag(right, 200);
    EXPECT_EQ(Pages()->CurrIndex(), 1);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    RunFrames(2);
    for (const int slot : {0, 1}) {
        EXPECT_EQ(Pages()->ShownStencil(slot)->GetNode()->Name(), "01_02");
    }
    EXPECT_FALSE(Pages()->ShownStencil(2));
    // Both held pages show the one snapshot of activity 1; that of activity 0 is free for reuse.
    EXPECT_EQ(BookAbility()->Preloader()->UsedRtCount(), 1);
    EXPECT_EQ(BookAbility()->Preloader()->FreeRtCount(), 1);
    EXPECT_EQ(LeftPageMap(), BookAbility()->Preloader()->GetExistedRt(1));

    // Five are loaded and "last_id" is 5: from index 2 on, a turn asks for the next page first,
    // once, however many turns follow before the reply.
    phone.Delay(kListPath, 5);
    BrushDrag(right, 81);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    EXPECT_EQ(PageRequests(), 1U);
    BrushDrag(right, 81);
    EXPECT_TRUE(RunUntilRecord({{"call", kListPath}, {"params", {{"last_id", 5}}}}));
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    BrushDrag(right, 81);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    BrushDrag(right, 81);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
    EXPECT_EQ(Pages()->CurrIndex(), 4);
    EXPECT_EQ(PageRequests(), 2U);
    // The last one loaded, and more to come: nothing, and no toast.
    BrushDrag(right, 81);
    EXPECT_EQ(CurrentStep(), Step::Showed);
    EXPECT_EQ(Pages()->CurrIndex(), 4);
    phone.Restore(kListPath);
    ASSERT_TRUE(RunUntil(
        [] { return Zone()->GetComp<HiveZoneActivityContentDataComponent>()->Count() == 10; },
        900));
    EXPECT_TRUE(phone.journal.Find({{"toast", "已经是最早一页了"}}).empty());

    // To the end, where the server has said -1.
    while (Pages()->CurrIndex() < 11) {
        const int before = Pages()->CurrIndex();
        BrushDrag(right, 81);
        ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }, 900));
        ASSERT_EQ(Pages()->CurrIndex(), before + 1);
    }
    EXPECT_TRUE(Zone()->GetComp<HiveZoneActivityContentDataComponent>()->IsLast());
    EXPECT_EQ(PageRequests(), 3U);
    BrushDrag(right, 81);
    EXPECT_TRUE(RunUntilRecord({{"toast", "已经是最早一页了"}}));
}

TEST_F(HiveActivityBookTest, ATapOpensThePicturesAndBesideTheBookCloses) {
    OpenBook();
    ASSERT_TRUE(RunUntil([] { return Pages()->PendingPages().empty(); }));
    Tap(ScreenOfNode(HeldSlot(2)));
    ASSERT_TRUE(RunUntilRecord({{"call", "PageRouterService/push"}}));
    const auto push = phone.journal.Find({{"call", "PageRouterService/push"}}).back();
    const auto& params = push.at("params");
    EXPECT_EQ(params.at("routePath"), "open_image_preview_page");
    const auto& images = params.at("params").at("images");
    ASSERT_EQ(images.size(), 3U);
    EXPECT_EQ(params.at("params").at("selectIndex"), 1);
    EXPECT_TRUE(images[0].at("imageUrl").get<std::string>().ends_with("hills.png"));
    EXPECT_EQ(images[0].at("imageWidth"), 256);
    EXPECT_EQ(images[0].at("userInfo").at("userid"), "10001");
    EXPECT_EQ(images[1].at("userInfo").at("name"), "阿澈");

    // The veil's button takes a press half a second after the last one at the soonest. The
    // preview closes again.
    phone.pages.Close();
    RunSeconds(0.6);
    Tap(ScreenOfNode(HeldSlot(3)));
    ASSERT_TRUE(RunUntilRecord(
        {{"call", "PageRouterService/push"}, {"params", {{"params", {{"selectIndex", 2}}}}}}));
    phone.pages.Close();
    // The book away from its pictures: nothing.
    const std::size_t before = phone.journal.Find({{"toast", "*"}}).size();
    RunSeconds(0.6);
    Tap(ScreenOfNode(BookNode()->FindDeep("book_shu01")));
    RunFrames(5);
    EXPECT_EQ(CurrentStep(), Step::Showed);
    EXPECT_EQ(phone.journal.Find({{"toast", "*"}}).size(), before);

    // Beside it: the book flies home in 1.7 s and everything comes back.
    RunSeconds(0.6);
    Tap(kBeside);
    EXPECT_EQ(CurrentStep(), Step::GoOut);
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return CurrentStep() == Step::None;
    }));
    EXPECT_NEAR(frames * kFrameSeconds + 0.15, 1.7, 0.2);
    EXPECT_FALSE(BookAbility()->Book());
    EXPECT_FALSE(Zone()->GetChildByKey<ObjectIdComponent>(HiveActivityBookBuilder::kObjectId));
    EXPECT_TRUE(CameraInput());
    EXPECT_EQ(TipsDistance(), Zone()->GetContext<UITips2dContext>()->Tips2d()->originPlaneDistance);
    EXPECT_TRUE(MyApp::UI()->IsVisible());
    EXPECT_FALSE(Panel()->IsFreezeEscape);
    // The next opening starts from the first page again.
    Panel()->OnBookMarkPress();
    EXPECT_TRUE(RunUntilRecord({{"call", kListPath}, {"params", {{"last_id", 0}}}}));
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
}

TEST_F(HiveActivityBookTest, BackClosesTheBookOnlyWhenItIsAtRest) {
    PressBookMark();
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Enter; }));
    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CurrentStep(), Step::Enter);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));

    BrushDrag(ScreenOfNode(BookNode()->FindDeep("book_shu02")), 120);
    ASSERT_EQ(CurrentStep(), Step::Fliping);
    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CurrentStep(), Step::Fliping);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));

    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CurrentStep(), Step::GoOut);
    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CurrentStep(), Step::GoOut);
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::None; }));
    // The apartment stays: the module did not take the back action.
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
}

TEST_F(HiveActivityBookTest, AnEmptyListShowsTheEmptyBooksBackgroundOnBothPages) {
    OpenBook("880004");
    const auto empty =
        BookAbility()->Preloader()->GetBg(HiveActivityBookPreloader::kEmptyBackground);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(RunUntil([&] { return LeftPageMap() == empty; }));
    EXPECT_EQ(Pages()->MaterialSets()[1].front()->GetTexture("_BaseMap"), empty);
    for (const int slot : {0, 1, 2, 3}) EXPECT_FALSE(Pages()->ShownStencil(slot));
    EXPECT_EQ(Pages()->CurrIndex(), -1);
}

TEST_F(HiveActivityBookTest, ARemovalInAnyStepTakesTheBookAwayAndNothingOfItActsLater) {
    const struct {
        const char* name;
        Step during;
        std::function<void()> remove;
    } cases[] = {
        {"special state", Step::Enter,
         [] { Zone()->EnterState<HiveZoneSpecialState>({std::string("公寓已解散")}); }},
        {"own removal", Step::Init, [] { BookAbility()->ResetBook("10001"); }},
        {"own removal while turning", Step::Fliping, [] { BookAbility()->ResetBook("10001"); }},
        {"closing", Step::GoOut, [] { BookAbility()->DoRemove(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressBookMark();
        if (c.during == Step::Fliping || c.during == Step::GoOut) {
            ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Showed; }));
            if (c.during == Step::Fliping) {
                BrushDrag(ScreenOfNode(BookNode()->FindDeep("book_shu02")), 120);
            } else {
                BookAbility()->GoOut();
            }
        }
        ASSERT_TRUE(RunUntil([&] { return CurrentStep() == c.during; }));
        if (c.during != Step::Init) RunFrames(2);
        // Another member's removal leaves the book.
        BookAbility()->ResetBook("10002");
        EXPECT_EQ(CurrentStep(), c.during);

        c.remove();
        EXPECT_EQ(CurrentStep(), Step::None);
        EXPECT_FALSE(BookAbility()->Book());
        EXPECT_FALSE(BookAbility()->MaskCanvas());
        EXPECT_TRUE(CameraInput());
        EXPECT_TRUE(MyApp::UI()->IsVisible());
        RunSeconds(2.5);
        EXPECT_EQ(CurrentStep(), Step::None);
        EXPECT_FALSE(BookAbility()->Book());
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

// A book model or a veil that cannot be read: the opening gives up where it waits for them, says
// why and leaves the apartment as it was, and the next press, with the package readable again,
// opens.
TEST_F(HiveActivityBookTest, ABookThatFailsToLoadLeavesTheApartmentAsItWas) {
    OpenHive("880001");
    RunSeconds(1);
    test::HeldAsset book{std::string(HiveZoneActivityBookAbility::BookAssetId)};
    RefuseAtOpening(book);
}

TEST_F(HiveActivityBookTest, AVeilThatFailsToLoadLeavesTheApartmentAsItWas) {
    OpenHive("880001");
    RunSeconds(1);
    test::HeldAsset veil{test::HeldAsset::Location{
        UITypeConst::GetPrefabPath(HiveZoneActivityBookAbility::kMaskCanvas)}};
    RefuseAtOpening(veil);
}

// The hive closes while the book grows at the middle of the screen and its opening clip plays: the
// wait for both ends with the book, and nothing polls the ability once it is gone.
TEST_F(HiveActivityBookTest, TheHiveClosingAsTheBookOpensLeavesNothingWaitingOnIt) {
    PressBookMark();
    // The veil fades in, the book pops up and flies to the middle in 0.9 s; then it grows as its
    // opening clip plays.
    ASSERT_TRUE(RunUntil([] { return CurrentStep() == Step::Enter; }));
    RunSeconds(1);
    ASSERT_EQ(CurrentStep(), Step::Enter);
    // The opening clip is held where it is, so that it has not ended when the hive goes.
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    OrmAnimationMgr::Instance()
        ->CreatePropAnimationWrap(std::to_string(camera->InstanceId()))
        ->PauseAll();

    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    RunSeconds(1);
    OpenHive("880001");
    RunSeconds(1);
    EXPECT_EQ(CurrentStep(), Step::None);
}

}  // namespace
}  // namespace diorama

/*
 * Follows the home module through opening, pausing and resuming, and checks what it tells the
 * phone, which layout it returns to and which objects it rebuilds. Tests boot at a chosen time of
 * day because the theme and the backdrop depend on it, then open home and wait for its stage. A
 * resume replaces the home object, so `Home()` is asked again after one and not kept, save where
 * the old object is itself under test.
 */
#include "features/home/home_module.h"
#include "app/composition.h"
#include "base/date_time.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/match/match_ability.h"
#include "features/home/stage/load_view.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "kit/local_storage.h"
#include "services/boot/task_load_home_resource.h"
#include "services/root/my_app.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

constexpr char kFirstScreenLoaded[] = "AppColdLaunchService/unityFirstSceneLoadFinish";

class HomeModuleTest : public test::HomeAppTest {
protected:
    std::size_t Count(const host::Json& pattern) const {
        return phone.journal.Find(pattern).size();
    }
};

TEST_F(HomeModuleTest, TheFirstResumeTellsTheThemeAndTheFirstScreenOnceARun) {
    BootAt(15, 0);
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_EQ(Count({{"message", "homeThemeChange"}, {"params", {{"theme_type", 2}}}}), 1u);
    EXPECT_EQ(Count({{"call", kFirstScreenLoaded},
                     {"params", {{"cp_status", "success"}, {"service_name", "HomeScene"}}}}),
              1u);
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    // Counted without the theme number, so that a repeat with another theme would be noticed as
    // well.
    EXPECT_EQ(Count({{"message", "homeThemeChange"}}), 1u);
    EXPECT_EQ(Count({{"call", kFirstScreenLoaded}}), 1u);
}

TEST_F(HomeModuleTest, AResumeInAnotherBandTellsItsTheme) {
    BootAt(16, 59, 30);
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    // The clock passes from 16:59:30 to 17:00:30, over the edge of a band. It is moved before the
    // cover, so that the resume reads the later time.
    engine::Time::Skip(60);
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_EQ(Count({{"message", "homeThemeChange"}, {"params", {{"theme_type", 2}}}}), 1u);
    EXPECT_EQ(Count({{"message", "homeThemeChange"}, {"params", {{"theme_type", 3}}}}), 1u);
}

TEST_F(HomeModuleTest, APauseBeforeTheStageHasLoadedReportsTheFirstScreenItself) {
    BootAt(15, 0);
    OpenHome();
    // The case depends on the pause coming first; if the stage had already loaded, the test would
    // prove nothing, so it stops here.
    ASSERT_FALSE(Home()->GetComp<HomeModuleLoadFinishComponent>()->Value());
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    RunSeconds(0.5);
    // One report in all: the early pause makes it, and the stage that loads afterwards must not
    // make it again. The half second leaves time for a late duplicate.
    EXPECT_EQ(Count({{"call", kFirstScreenLoaded}}), 1u);
}

TEST_F(HomeModuleTest, WithoutTheFlagOrWithUnreadableParametersThereIsNoFirstScreenReport) {
    BootAt(15, 0);
    // Text that cannot be read as parameters leaves `ModuleParams` null. Home must still load, and
    // without the flag it reports no first screen.
    OpenHome("FirstScreen: yes");
    ASSERT_TRUE(UntilLoaded());
    EXPECT_FALSE(Module()->ModuleParams());
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_EQ(Count({{"call", kFirstScreenLoaded}}), 0u);
}

TEST_F(HomeModuleTest, AFoldWhilePausedComesBackFoldedAndAnUnfoldIsDropped) {
    BootAt(15, 0);
    OpenHome();
    ASSERT_TRUE(UntilLoaded());

    Open("Empty");
    EXPECT_TRUE(Message("fold").result.is_null());
    phone.pages.Close();
    // There may be no home object while the resume is rebuilding it, so the pointer is tested
    // before the state.
    ASSERT_TRUE(RunUntil([] { return Home() && Home()->IsInState<HomeFoldState>(); }));
    EXPECT_EQ(Home()->GetComp<HomeMatchStateComponent>()->Value(), MatchState::Fold);
    // The fold happened out of sight, so the layout is set at once with no movement, and
    // `LastState` is empty again once it has been used.
    EXPECT_FALSE(Home()->GetComp<HomeMatchStateComponent>()->WithAnimate);
    EXPECT_FALSE(Module()->LastState);

    // Folded as it went, it comes back folded; an unfold while away changes nothing.
    Open("Empty");
    Message("unfold");
    phone.pages.Close();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_TRUE(Home()->IsInState<HomeFoldState>());

    // With home in front, the same message takes effect at once: the state is read with no frames
    // run in between.
    Message("unfold");
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
    Open("Empty");
    Message("unfold");
    phone.pages.Close();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
}

TEST_F(HomeModuleTest, EachResumeBuildsAFreshObjectWithAllItsParts) {
    BootAt(15, 0);
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    // This reference keeps the old object readable after the resume, so that it can be compared
    // with the new one and seen to be destroyed.
    const auto first = Home();
    const auto parts = FastHome(first);
    EXPECT_TRUE(parts.HomeModuleParams()->Params->FirstScreen);
    EXPECT_EQ(parts.HomeTimeZone()->Value(), HomeTimeZoneType::Daytime);
    EXPECT_FLOAT_EQ(parts.HomeMatchNaViewHeight()->Value(), 271.0f / 812.0f);
    EXPECT_EQ(parts.HomeModuleEntry()->Value(), Module());
    EXPECT_TRUE(parts.HomeMatchAbility() && parts.HomeNativeUIMsgAbility());
    // No object and a dead object are told apart: null gives an empty part, while the destroyed
    // one further down throws.
    EXPECT_FALSE(FastHome(nullptr).HomeMatchState());

    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_NE(Home(), first);
    EXPECT_TRUE(first->Destroyed());
    EXPECT_THROW(FastHome(first), Error);
}

TEST_F(HomeModuleTest, TheColdStartPreloadsTheBackdropOfNowByThePathTheStageStored) {
    BootAt(18, 0);
    const HomeBackgrounds backgrounds = Composition::GetHomeBackgrounds();
    ASSERT_EQ(backgrounds.assetIds.size(), 4u);
    // The order matters as well as the ids, because `indexForNow` picks from this list by the
    // number of the band.
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(backgrounds.assetIds[band], HomeMatchLoadView::BgAssetIds[band]);
    }
    EXPECT_EQ(backgrounds.indexForNow(), static_cast<int>(HomeTimeZoneType::Sunset));

    const std::string sunset(HomeMatchLoadView::BgAssetIds[2]);
    // Nothing is stored until a stage has loaded. The path appears after home has been opened
    // once, and it is stored under the asset's id.
    EXPECT_TRUE(TaskLoadHomeResource::GetHomeBgPath(sunset).empty());
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_THAT(TaskLoadHomeResource::GetHomeBgPath(sunset), testing::EndsWith(".prefab"));
}

}  // namespace
}  // namespace diorama

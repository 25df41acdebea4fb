/*
 * Follows what an avatar's view plays once its actor is loaded: which of several plays wins, what
 * comes after the last animation, how bad requests are refused, and where the actor hangs while
 * seated. Play takes the version of the view it was prepared against and refuses an outdated one
 * through its complete callback. AvatarPlayingAnimComponent records what was started, while the
 * actor's player holds what runs. The tests at the end watch the born effect until the animation
 * ends or the avatar is destroyed.
 */
#include <gmock/gmock.h>

#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

namespace Plays = test::Plays;

class AvatarViewTest : public test::InteractionTest {
protected:
    AvatarViewTest() {
        avatar = AddAvatar("a", {0, 0, 0});
        view = avatar->GetView<AvatarViewComponent>();
    }

    // Asks the actor's player rather than the component's record, so the view must already have
    // its actor.
    std::vector<std::string> Playing() const {
        std::vector<std::string> ids;
        for (const auto* animation : view->GetActor()->AvatarAnimPlayer()->GetPlayingAnimtions()) {
            ids.push_back(animation->animation_id());
        }
        return ids;
    }

    Ref<CObject> avatar;
    Ref<AvatarViewComponent> view;
};

TEST_F(AvatarViewTest, ALoadedAvatarIsCompleteAndStandsWhereItsBodyIs) {
    ASSERT_TRUE(view->root());
    EXPECT_TRUE(avatar->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_EQ(view->root()->LocalScale(), Vector3(1));
    const auto pos = avatar->GetComp<AvatarPosInfoComponent>();
    EXPECT_TRUE(pos->IsAvatarAssigned());
    // The down position lies 0.3 below the body. A component with no avatar assigned answers zero
    // instead.
    EXPECT_NEAR(pos->GetDownPosition().y, pos->GetBodyPosition().y - 0.3f, 1e-5);
    EXPECT_EQ(AvatarPosInfoComponent().GetDownPosition(), Vector3(0));
}

TEST_F(AvatarViewTest, OfTwoPlaysPreparedAgainstOneVersionOnlyTheFirstRuns) {
    // Read once and used for both plays. The first play moves the view on to a new version, so the
    // second arrives with an old one and its callback gets false.
    const int version = view->Version();
    std::vector<bool> flags;
    const auto complete = [&](const ::Asset::Animation* animation, const Ref<engine::Node>&,
                              bool flag) { flags.push_back(flag && animation); };
    view->Play(Plays::Pose, 0, version, nullptr, complete, nullptr);
    view->Play(Plays::SitDown, 0, version, nullptr, complete, nullptr);
    EXPECT_THAT(flags, testing::ElementsAre(true, false));
    RunFrames(2);
    EXPECT_THAT(Playing(), testing::Contains("Proud"));
    EXPECT_THAT(Playing(), testing::Not(testing::Contains("Floor")));
}

TEST_F(AvatarViewTest, AnAsynchronousPlayIsDroppedWhenAnotherCameMeanwhile) {
    int calls = 0;
    // The task is kept and awaited only after the other motion has been started, so its request is
    // outdated by the time it finishes. The callback must still come exactly once.
    auto late = view->PlayAnimAsync(
        Plays::SitDown, 0, nullptr, [&](auto*, const auto&, bool) { ++calls; }, nullptr);
    auto& motion = *avatar->GetComp<AvatarMotionComponent>();
    motion.SetMotionInfo(Plays::Pose, 0, true);
    view->PlayMotionAsync(motion);
    Await(late);
    EXPECT_EQ(calls, 1);
    RunFrames(2);
    EXPECT_THAT(Playing(), testing::Not(testing::Contains("Floor")));
}

TEST_F(AvatarViewTest, WhenTheLastAnimationEndsTheDefaultPostureReturns) {
    view->Play(Plays::Pose, 0, view->Version(), nullptr, nullptr, nullptr);
    const auto playing = avatar->GetComp<AvatarPlayingAnimComponent>();
    ASSERT_EQ(playing->Animations.size(), 1u);
    // The entry is copied, because it leaves the list when the animation completes while row and
    // pose are still needed below.
    const auto [row, pose, assetId, index] = playing->Animations.front();

    // The player tells of the end, as it does after the last pass.
    const auto player = view->GetActor()->AvatarAnimPlayer();
    player->Remove(*row);
    player->OnComplete()(*row, pose);
    // The default posture comes in over later frames, so the test polls until Stand is the single
    // entry.
    ASSERT_TRUE(RunUntil([&] {
        return playing->Animations.size() == 1 &&
               playing->Animations.front().assetId == Plays::Stand;
    }));
    RunFrames(2);
    EXPECT_FALSE(pose);
    EXPECT_THAT(Playing(), testing::Contains("Idle"));
}

TEST_F(AvatarViewTest, AnUnknownAssetOrVariantPlaysNothingAndCrashesNothing) {
    int refused = 0;
    // Counts refusals: a callback with a false flag adds one, a successful play adds nothing.
    const auto complete = [&](auto*, const auto&, bool flag) { refused += !flag; };
    view->Play(Plays::Pose, -4, view->Version(), nullptr, complete, nullptr);
    // An unknown asset both calls back with false and throws, while the bad variant above only
    // calls back. In the asynchronous form the error comes out when the task is awaited. That
    // makes three refusals.
    EXPECT_THROW(view->Play("999", 0, view->Version(), nullptr, complete, nullptr), Error);
    auto task = view->PlayAnimAsync("999", 0, nullptr, complete, nullptr);
    EXPECT_THROW(Await(task), Error);
    EXPECT_EQ(refused, 3);
}

TEST_F(AvatarViewTest, APropAnimationSeatsTheActorAtItsFirstSeat) {
    view->Play(Plays::BeanBag, 0, view->Version(), nullptr, nullptr, nullptr);
    const auto playing = avatar->GetComp<AvatarPlayingAnimComponent>();
    ASSERT_EQ(playing->Animations.size(), 1u);
    const auto bag = playing->Animations.front().target;
    EXPECT_EQ(view->root()->Parent(), bag->FindDeep("Seat0"));
    // Leaving lets it go back under the avatar, before the bag is gone.
    view->ResetActorParent();
    // ResetActorParent does not unseat the actor. It stays under Seat0 until LeaveSeatPos is
    // called with that bag.
    EXPECT_EQ(view->root()->Parent(), bag->FindDeep("Seat0"));
    view->LeaveSeatPos(bag);
    EXPECT_EQ(view->root()->Parent(), view->Transform());
}

}  // namespace
}  // namespace diorama

namespace diorama {
namespace {

/// The born effects under the node, at any depth.
int BornEffects(const Ref<engine::Node>& root) {
    int count = 0;
    // A view without a root counts as zero effects, so the tests can poll from before the actor
    // shows.
    if (root) {
        root->ForEachNode([&count](engine::Node& node) {
            count += node.Name().starts_with("vfx_activity_onstage_002");
        });
    }
    return count;
}

class AvatarBornTest : public test::InteractionTest {
protected:
    /// An avatar that plays the born animation as its actor shows, as a visitor does.
    Ref<CObject> AddBornAvatar(const std::string& userId) {
        const auto avatar = avatars->LoadAvatar(AvatarRecord(userId, {0, 0, 0}), {}, false);
        // Has to be set before frames run and the actor appears. AddAvatar would be too late, as
        // it settles before it returns.
        avatar->GetComp<AvatarStartLoadFlagComponent>()->WithBornAnim = true;
        return avatar;
    }
};

TEST_F(AvatarBornTest, TheEffectGoesWhenTheAnimationEndsAndWhenTheAvatarGoesFirst) {
    const auto whole = AddBornAvatar("a");
    const auto wholeView = whole->GetView<AvatarViewComponent>();
    // Waiting for the effect to appear comes first, since a count of zero also holds before it has
    // started.
    ASSERT_TRUE(RunUntil([&] { return BornEffects(wholeView->root()) == 1; }));
    EXPECT_TRUE(RunUntil([&] { return BornEffects(wholeView->root()) == 0; }, 120));

    // Cut short while the effect plays: the actor goes back to the pool without it.
    const auto cut = AddBornAvatar("b");
    const auto cutView = cut->GetView<AvatarViewComponent>();
    ASSERT_TRUE(RunUntil([&] { return BornEffects(cutView->root()) == 1; }));
    // Kept apart from the view, which gives up its actor when the avatar goes.
    const Ref<engine::Node> actorRoot = cutView->root();
    cut->Destroy();
    Settle();
    EXPECT_EQ(BornEffects(actorRoot), 0);
}

}  // namespace
}  // namespace diorama

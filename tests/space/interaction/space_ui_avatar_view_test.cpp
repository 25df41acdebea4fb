/*
 * Plays animations and props on a pooled actor shown through a SpaceUIAvatarView, and checks where
 * the actor's root hangs at each stage. A request names assets; the view starts an animation,
 * keeps an entry of animation, prop and asset id for what it made, and answers through a callback
 * that the fixture records. Removing the animation or destroying the view must put the actor back
 * without destroying it.
 */
#include "space/interaction/space_ui_avatar_view.h"

#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/scene/layers.h"
#include "services/assets/service_asset_mgr.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

namespace Plays = test::Plays;

class SpaceUIAvatarViewTest : public test::InteractionTest {
protected:
    // The actor has to finish its initialisation before the view takes it. Afterwards its root is
    // a child of `holder` on the UI3D layer, which the first test checks.
    SpaceUIAvatarViewTest() {
        const auto user = asset_user_info::CreateDefaultInfo();
        user->EnsureDressData();
        user->userinfos->userid = "a";
        actor = ActorPool::Instance()->GetActor(user, BusinessType::PersonalRoom);
        Await(actor->WaitInit());
        RunFrames(2);
        holder = engine::Node::Create("Holder");
        view = New<SpaceUIAvatarView>(actor, holder);
        view->Init("UI3D", holder);
    }

    // Copies the ids out in the player's order, so a test can compare them with plain strings.
    std::vector<std::string> Playing() const {
        std::vector<std::string> ids;
        for (const auto* animation : actor->AvatarAnimPlayer()->GetPlayingAnimtions()) {
            ids.push_back(animation->animation_id());
        }
        return ids;
    }

    std::vector<SpaceUIAvatarView::AssetIds> calls;
    // One element of `calls` is the id list of one callback. The lambda holds `this`, so it must
    // not be called after the fixture is gone.
    SpaceUIAvatarView::Callback Record() {
        return [this](const SpaceUIAvatarView::AssetIds& ids) { calls.push_back(ids); };
    }

    Ref<Actor> actor;
    Ref<engine::Node> holder;
    Ref<SpaceUIAvatarView> view;
};

TEST_F(SpaceUIAvatarViewTest, AListRequestPlaysOnlyItsFirstAssetAndAnswersForEach) {
    EXPECT_EQ(actor->Root()->Parent(), holder);
    EXPECT_EQ(actor->Root()->Layer(), engine::NameToLayer("UI3D"));
    Await(view->PlayAnim({Plays::Wave, Plays::Pose}, Record(), 3, true, false));
    const auto* wave = AvatarHelper::GetAnimation(Plays::Wave, 0, 0);
    EXPECT_EQ(Playing(), std::vector<std::string>{wave->animation_id()});
    EXPECT_EQ(calls.size(), 2u);
    // The second found itself stale before it tried to start.
    EXPECT_EQ(view->m_version(), 1);
}

TEST_F(SpaceUIAvatarViewTest, ASeatPropSeatsTheAvatarUntilItsAnimationIsRemoved) {
    Await(view->PlayAnim({Plays::BeanBag}, Record(), 0, true, true));
    ASSERT_EQ(view->Animations().size(), 1u);
    // These names refer into the view's entry. They can still be used after the removal below
    // because the entry stays in the list.
    const auto& [animation, prop, assetId] = view->Animations()[0];
    EXPECT_EQ(assetId, Plays::BeanBag);
    EXPECT_EQ(prop->Parent(), holder);
    EXPECT_EQ(prop->Layer(), engine::NameToLayer("UI3D"));
    const auto* row =
        ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(std::string_view(Plays::BeanBag));
    // Being seated means being reparented: the root hangs, with no offset, under the node named by
    // the first seat in the prop's row.
    EXPECT_EQ(actor->Root()->Parent()->Name(), row->seat_list(0).seat_name());
    EXPECT_EQ(actor->Root()->LocalPosition(), Vector3(0));
    EXPECT_EQ(calls, std::vector<SpaceUIAvatarView::AssetIds>{{Plays::BeanBag}});

    // Removal undoes the seating: the root returns to the holder's origin, and the prop is hidden
    // but not destroyed.
    actor->AvatarAnimPlayer()->Remove(*animation);
    RunFrames(1);
    EXPECT_EQ(actor->Root()->Parent(), holder);
    EXPECT_EQ(actor->Root()->LocalPosition(), Vector3(0));
    EXPECT_FALSE(prop->ActiveSelf());

    // Its entry stays, so the same asset does not play again.
    Await(view->PlayAnim({Plays::BeanBag}, Record(), 0, true, true));
    EXPECT_TRUE(Playing().empty());
    // The repeated request still answers its callback, so the count goes from 1 to 2 with nothing
    // playing.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SpaceUIAvatarViewTest, DestroyGivesTheAvatarBackAndDestroysOnlyWhatTheViewMade) {
    // The test makes this instance itself and hands it over. The view seats the avatar on it but
    // lists no entry for it, and so must not destroy it.
    const auto given = ServiceAssetMgr::Instance()
                           ->GetAssetAndConfSync(Plays::BeanBag)
                           ->GetDefaultInstance(holder);
    view->PlayAnim(Plays::BeanBag, given, 0, false, true);
    EXPECT_TRUE(view->Animations().empty());
    EXPECT_TRUE(actor->Root()->IsDescendantOf(given));
    actor->AvatarAnimPlayer()->StopAll();
    Await(view->PlayAnim({Plays::Cocoa}, Record(), 0, true, true));
    ASSERT_EQ(view->Animations().size(), 1u);
    // Copied before Destroy empties the list. A Ref tests false once its node is destroyed, which
    // is how `made` and `given` are told apart below.
    const Ref<engine::Node> made = view->Animations()[0].object;

    view->Destroy();
    RunFrames(1);
    EXPECT_TRUE(view->Destroyed);
    EXPECT_FALSE(view->IsActive);
    EXPECT_TRUE(view->Animations().empty());
    EXPECT_FALSE(made);
    EXPECT_TRUE(given);
    EXPECT_FALSE(actor->Root()->IsDescendantOf(given));
    EXPECT_FALSE(actor->IsDestoryed());

    // A request that was waiting for its loads does nothing once the view is gone.
    const auto late = view->PlayAnim({Plays::Wave}, Record(), 0, true, false);
    Await(late);
    // The one call is Cocoa's: the request with a given instance takes no callback, and the late
    // one never answers.
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace diorama

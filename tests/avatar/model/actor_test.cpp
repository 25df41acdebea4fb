/*
 * Dresses actors from user records and checks what they wear, show and leave behind, first for
 * actors made directly and then for those lent by the pool. A change of dress is only asked for at
 * first and carried out over later frames, so tests let it settle before they look for an item's
 * objects. A disposed actor likewise reaches the pool after some frames, which the tests see by
 * its idle count. A reused actor is the same object as before, so whatever its last user left on
 * it would show.
 */
#include "avatar/model/actor.h"

#include "avatar/model/actor_pool.h"
#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/physics/colliders.h"
#include "kit/lifecycle_monitor.h"
#include "support/allocations.h"
#include "support/avatar/mannequin_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace DressupConst;
using namespace test::Wardrobe;
using engine::NameToLayer;
using engine::Node;
using testing::ElementsAre;
using testing::HasSubstr;

// Tells whether the item has objects on the actor, not whether they can be seen.
bool Wears(const Ref<Actor>& actor, const std::string& id) {
    return !actor->GetDressupItemObjects({id}).empty();
}

int CountNamed(const Ref<Node>& root, std::string_view name) {
    int count = 0;
    // Matches by the start of the name, so copies with something added at the end are counted too.
    root->ForEachNode([&](const Node& node) { count += node.Name().starts_with(name); });
    return count;
}

using ActorTest = test::MannequinTest;

TEST_F(ActorTest, ShowsNothingUntilItsFirstChangeEnds) {
    const auto actor = New<Actor>(test::UserWearing({}), BusinessType::Global);
    int completions = 0;
    actor->AddOnCompleted([&] { ++completions; });
    EXPECT_TRUE(RunUntil([&] {
        // Checked at each step on the way, not just at the end: the holder must never be visible
        // before the first change is complete, nor hidden once it is.
        EXPECT_EQ(actor->Holder()->ActiveSelf(), actor->IsCompleted());
        return actor->IsCompleted();
    }));
    EXPECT_TRUE(actor->IsLoad() && Wears(actor, DEFAULT_HAIR_MAN) && Wears(actor, DEFAULT_UPPER));
    // The name carries the user's id, so a pooled actor has to be renamed for its next user.
    EXPECT_EQ(actor->Root()->Name(), "Actor_7");

    actor->Show();
    actor->Root()->ForEachNode(
        [](const Node& node) { EXPECT_EQ(node.Layer(), NameToLayer("Player")); });
    actor->AddOnCompleted([] {});
    // A callback added once is not used up by the first completion; it has run a second time by
    // now.
    EXPECT_EQ(completions, 2);
}

TEST_F(ActorTest, ChangesOfOneFrameAreOneAndKeepWhatStays) {
    const auto actor = Dressed();
    // The nodes themselves are kept, so that the comparison below fails if the trousers were
    // rebuilt, even as an equal pair.
    const auto trousers = actor->GetDressupItemObjects({DEFAULT_PANTS});
    std::vector<std::size_t> tokenCounts;
    actor->DressupChanged +=
        [&](const Actor::Tokens& tokens) { tokenCounts.push_back(tokens.size()); };

    const auto wait = actor->Add(kShirt, "first");
    // The second request of a frame joins the first and gets the same wait. One change then
    // carries both tokens, hence a single report of size 2.
    EXPECT_EQ(actor->Add(kHat, "second"), wait);
    EXPECT_FALSE(wait->IsDone());
    Settle(actor);
    EXPECT_THAT(tokenCounts, ElementsAre(2));
    EXPECT_TRUE(wait->IsDone() && Wears(actor, kShirt) && !Wears(actor, DEFAULT_UPPER));
    EXPECT_EQ(actor->GetDressupItemObjects({DEFAULT_PANTS}), trousers);

    TakeOff(actor, kShirt);
    // Taking off the shirt leaves a gap, which the default upper fills again.
    EXPECT_TRUE(Wears(actor, DEFAULT_UPPER));
    actor->ClearToDefault();
    Settle(actor);
    EXPECT_FALSE(Wears(actor, kHat));
}

TEST_F(ActorTest, RefreshDuringAChangeWaitsForItsOwn) {
    const auto actor = Dressed();
    actor->Add(kTooNew);  // It leaves a gap, whose default must not displace the newer list.
    ASSERT_TRUE(RunUntil([&] { return !actor->IsChanged(); }));
    actor->Hide();
    const auto wait = actor->Add(kShirt);
    // Looks at the very moment the wait ends. Had it ended with the earlier change, the shirt
    // would not be there yet.
    ASSERT_TRUE(RunUntil([&] { return wait->IsDone(); }));
    ASSERT_TRUE(Wears(actor, kShirt));
    // Hidden before the shirt was added, the actor must put the new objects on the hidden layer as
    // well.
    EXPECT_EQ(actor->GetDressupItemObjects({kShirt})[0]->Layer(), NameToLayer("Hidden_Player"));
}

TEST_F(ActorTest, SleepShowsItsOwnDressButAddsToTheNormalOne) {
    const auto user = test::UserWearing({kShirt});
    user->userinfos->dress_data->dress[kSleepDress].item = {kPyjamas};
    const auto actor = New<Actor>(user, BusinessType::Global, kSleepDress, 0, Node::Create());
    // The hat joins the normal list after the shirt, although the sleep dress is showing. That is
    // why it is stored but not seen.
    Wear(actor, {kHat});
    EXPECT_TRUE(Wears(actor, kPyjamas) && !Wears(actor, kShirt) && !Wears(actor, kHat));
    EXPECT_THAT(actor->DressupData()->GetAssetIdsNormal(), ElementsAre(kShirt, kHat));
    EXPECT_EQ(actor->GetHead()->Layer(), NameToLayer("Player"));
}

TEST_F(ActorTest, BadRecordsStillGiveADressedAvatar) {
    // These go from an empty record, through a null dress, to one with null parts, unknown ids,
    // colours that cannot be read and a curve factor with a word in it.
    for (const char* json :
         {"{}", R"({"userinfos": {"dress_data": null}})",
          R"({"userinfos": {"dress_data": {"facial": null, "sticker": ["", "404"],
                                 "dress": {"normal": {"item": ["900000000000000051", "x"]}},
                                 "color_info": [{}, {"tag": "HairColor", "select_color": "#GG"},
                                     {"tag": "SkinColor", "select_color": "#FFFFFF", "color_type": 1,
                                      "curve_factor": "1,two,3"}]}}})"}) {
        const auto actor = New<Actor>(FromJsonText<Ref<asset_user_info>>(json), BusinessType::IM);
        Settle(actor);
        // A record that does not say otherwise gets the woman's default hair, unlike the records
        // of UserWearing, which show the man's.
        EXPECT_TRUE(Wears(actor, DEFAULT_HAIR_WOmAN) && Wears(actor, DEFAULT_UPPER)) << json;
    }
}

TEST_F(ActorTest, ItemThatFailsIsDroppedAndTheRestIsWorn) {
    const auto actor = Dressed();
    Wear(actor, {kBroken, kHat});
    // Exactly one error is expected, and it names the item. The hat from the same change must
    // still arrive.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(kBroken)));
    EXPECT_TRUE(Wears(actor, kHat) && Wears(actor, DEFAULT_UPPER));
    EXPECT_THAT(actor->GetAvatar()->WornAssetIds(), testing::Not(testing::Contains(kBroken)));
}

TEST_F(ActorTest, DestructionAtAnyMomentEndsEveryWaitAndFreesEverything) {
    // Sixteen moments, from before the first frame on. Odd ones destroy the actor and even ones
    // its root node, so either way in is tried early and late.
    for (int frames = 0; frames < 16; ++frames) {
        auto actor = New<Actor>(test::UserWearing({kStuds, kRedSticker}), BusinessType::Global);
        const Task<> initialised = actor->WaitInit();
        const Task<bool> refreshed = actor->RefreshAndWait();
        WhenDone(actor->Wait());
        RunFrames(frames);

        // Added just before the end: no change may be reported from here on.
        actor->DressupChanged += [](const Actor::Tokens&) { ADD_FAILURE(); };
        frames % 2 ? actor->Destroy() : actor->Root()->DestroyNow();
        // Late calls like these must neither revive the actor nor keep it alive.
        actor->Add(kHat);
        actor->Show();
        // Drops the test's own reference, so the weak one is empty only if no wait, load or
        // callback still holds the actor.
        const Weak<Actor> watched = std::exchange(actor, nullptr);
        RunFrames(8);
        EXPECT_TRUE(initialised.IsDone() && refreshed.IsDone() && !watched) << frames;
    }
}

TEST_F(ActorTest, IdleAvatarAllocatesNothing) {
    const auto actor = Dressed({kLeftWand, kRedSticker, kStuds}, BusinessType::PersonalRoom);
    RunFrames(3);
    EXPECT_EQ(test::CountAllocations([&] { RunFrames(5); }), 0);
}

TEST_F(ActorTest, FacesAsItsStatusSays) {
    const auto actor = Dressed();
    ::Asset::Status status;
    const auto yaw = [&](int index) {
        return actor->GetAvatar()->SetAvatarRotate(status, index).y;
    };
    // A status without any facing gives this angle, which comes back below for a pair in falling
    // order.
    EXPECT_EQ(yaw(3), 247.6f);
    auto& facing = *status.add_status_animation()->add_animation_list()->mutable_zor_space_info();
    // One number is taken as it is, a word gives 0, and equal ends leave only 30. Index 3 is past
    // the single entry and still finds it.
    for (const auto& [text, angle] :
         {std::pair("12.5", 12.5f), {"left", 0}, {"30,30", 30}, {"90,30", 247.6f}}) {
        facing.set_idea_direction(text);
        EXPECT_EQ(yaw(3), angle) << text;
    }
    facing.set_idea_direction("10,20");
    EXPECT_THAT(yaw(0), testing::AnyOf(10, 20));
    facing.set_idea_type(2);
    // Type 2 picks from between the two numbers, where the default type picks one of the two.
    EXPECT_THAT(yaw(0), testing::AllOf(testing::Gt(10), testing::Lt(20)));
}

class ActorPoolTest : public test::MannequinTest {
protected:
    static ActorPool& Pool() { return *ActorPool::Instance(); }
};

TEST_F(ActorPoolTest, KeepsThreeFarAwayAndDestroysTheFourth) {
    Pool().Warmup();
    // Warming up takes frames, so a request made right after it finds nothing ready and gets null.
    EXPECT_FALSE(Pool().RequestActor(test::UserWearing({}), BusinessType::IM));
    ASSERT_TRUE(RunUntil([] { return Pool().IdleCount() == 3; }));
    const Ref<Node> parked = Pool().GetNode()->Child(0);
    EXPECT_EQ(parked->Name(), "Actor_Empty");
    EXPECT_THAT(parked->Position(), test::Near({999, 999, 999}));

    const auto fourth = Dressed();
    // This actor was not lent by the pool but still tries to go there; with three idle ones kept
    // already, it is destroyed.
    fourth->Dispose();
    EXPECT_TRUE(fourth->IsDestoryed());

    parked->DestroyNow();
    // One of the three parked actors was destroyed from outside. The first two requests succeed
    // and the third gets null, so the dead one is neither lent nor counted.
    for (int left = 2; left >= 0; --left) {
        EXPECT_EQ(bool(Pool().RequestActor(test::UserWearing({}), BusinessType::IM)), left > 0);
    }
}

TEST_F(ActorPoolTest, ReusedActorKeepsNothingOfItsLastUser) {
    const auto first = Dressed({kHat, kTooNew, kRedSticker, kStuds, kCape});
    Wear(first, {kShoes});
    EXPECT_EQ(CountNamed(first->Root(), "LevelUpTip"), 1);
    first->UpdateCollider(0);
    EXPECT_EQ(first->GetBody()->GetComponent<engine::CapsuleCollider>()->radius, 1);
    first->SetStatus(kSleepDress);
    first->Dispose();
    // A second disposal must not park the actor twice: the idle count has to be 1.
    first->Dispose();
    ASSERT_TRUE(RunUntil([] { return Pool().IdleCount() == 1; }));
    EXPECT_EQ(first->GetHead()->Layer(), NameToLayer("Default"));

    const auto second = Pool().GetActor(test::UserWearing({kShirt}, 1, "8"), BusinessType::IM);
    // Everything below depends on this being the same object; a new actor would be free of
    // leftovers anyway.
    ASSERT_EQ(second, first);
    EXPECT_FALSE(second->IsCompleted());
    Await(second->WaitInit());
    EXPECT_EQ(second->Root()->Name(), "Actor_8");
    EXPECT_THAT(second->Root()->Position(), test::Near({0, 0, 0}));
    EXPECT_TRUE(Wears(second, kShirt) && Wears(second, DEFAULT_HAIR_MAN) && !Wears(second, kHat));
    EXPECT_FALSE(second->GetBody()->GetComponent<engine::CapsuleCollider>());
    // Parts that the first user's items had brought along and that taking off the dress alone
    // might leave in the tree.
    for (const char* name : {"LevelUpTip", "Hem", "005"}) {
        EXPECT_EQ(CountNamed(second->Root(), name), 0) << name;
    }
    EXPECT_EQ(second->GetAvatar()->Body().GetHead().GetBlendShapeValue("squash"), 20);
}

/// What a skin material shows: its tone, tint, shade and curve, and the map under them. The
/// textures are held, so that the cache of curves gives the same one again.
auto SkinLook(const engine::Material& skin) {
    return std::tuple(skin.IsKeywordEnabled("_ADD_COLOR_OFF"), skin.GetColor("_AddColor"),
                      skin.GetFloat("_Hue"), skin.GetFloat("_Saturation"), skin.GetFloat("_Value"),
                      skin.GetFloat("_CurveFactor"), skin.GetTexture("_CurveTex"),
                      skin.GetTexture("_BaseMap"));
}

auto SkinLook(const Ref<Actor>& actor) {
    const AvatarBody& body = actor->GetAvatar()->Body();
    // Head and body have separate materials, so a colour that reaches only one of them is noticed.
    return std::pair(SkinLook(*body.GetHead().SkinnedMesh()->SharedMaterial()),
                     SkinLook(*body.SkinnedMesh()->SharedMaterial()));
}

TEST_F(ActorPoolTest, RecordWithoutASkinColourShowsTheDefaultOneNewOrReused) {
    const auto record = test::UserWearing({kShirt});
    const auto first = Pool().GetActor(record, BusinessType::UserAvatar);
    Settle(first);
    const auto firstLook = SkinLook(first);
    // In the tuple above, 2 is the hue and 6 the curve texture; an entry put in before them would
    // shift both.
    EXPECT_EQ(std::get<2>(firstLook.first), 243) << "the default look's hue";
    EXPECT_TRUE(std::get<6>(firstLook.first)) << "the default look's curve";

    // The pool paints it in the default look, and a skin of another user's colour goes the same.
    first->Dispose();
    ASSERT_TRUE(RunUntil([] { return Pool().IdleCount() == 1; }));
    const auto second = Pool().GetActor(record, BusinessType::UserAvatar);
    ASSERT_EQ(second, first);
    Settle(second);
    EXPECT_EQ(SkinLook(second), firstLook);

    second->UpdateColor({ColorProperty{
        .tag = "SkinColor", .select_color = "#FF0000", .color_type = 2, .slide_percent = 50}});
    RunFrames();
    // Shows that the colour really changed, or the last comparison would prove nothing about
    // resetting it.
    EXPECT_NE(SkinLook(second), firstLook);
    second->Dispose();
    ASSERT_TRUE(RunUntil([] { return Pool().IdleCount() == 1; }));
    const auto third = Pool().GetActor(test::UserWearing({kShirt}), BusinessType::UserAvatar);
    Settle(third);
    EXPECT_EQ(SkinLook(third), firstLook);
}

TEST_F(ActorPoolTest, ActorCanBeDisposedWhileItsParentOrTheEngineGoes) {
    const auto standOn = [&](const Ref<Node>& stand) {
        const auto actor =
            Pool().GetActor(test::UserWearing({}), BusinessType::IM, kNormalDress, 0, stand);
        // The handler keeps the actor alive and disposes of it while its parent is being
        // destroyed, so it must leave the stand in the middle of that.
        GetLifecycleMonitor(stand)->Destroyed += [actor] { actor->Dispose(); };
        Settle(actor);
    };
    const Ref<Node> stand = Node::Create();
    standOn(stand);
    // Nothing here destroys this stand. Its handler runs when the engine is taken down after the
    // test.
    standOn(Node::Create());
    stand->DestroyNow();
    EXPECT_TRUE(RunUntil([] { return Pool().IdleCount() == 1; }));
}

TEST_F(ActorPoolTest, LendingLeavesNothingBehind) {
    const auto lend = [&] {
        const auto actor =
            Pool().GetActor(test::UserWearing({kHat, kRedSticker, kStuds, kCape, kFangs}),
                            BusinessType::UserAvatar);
        Settle(actor);
        Await(Pool().Release(actor));
        RunFrames(2);
        return LiveObjects();
    };
    // The first loan may fill caches that stay, so its count is ignored. The next two must agree:
    // one object left behind by each loan would make them differ by one.
    lend();
    EXPECT_EQ(lend(), lend());
}

}  // namespace
}  // namespace diorama

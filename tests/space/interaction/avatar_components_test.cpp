/*
 * Exercises avatar components mostly outside a room: the list of playing animations, the poke
 * notice, and the dirty marks and maps behind sitting and holding. The components take changes
 * through setters, and the tests then read back the state, the dirty mark or the notices sent.
 */
#include "space/interaction/avatar_components.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "space/elements/avatar_interact_component.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

class AvatarComponentsTest : public test::RootTest {};

TEST_F(AvatarComponentsTest, PlayingAnimationsAreMatchedByRowAndObject) {
    ::Asset::Animation row;
    const auto node = engine::Node::Create("pose");
    AvatarPlayingAnimComponent playing;
    playing.SetValue(&row, node, "first", 0);
    playing.SetValue(&row, node, "second", 1);
    // Both entries share row and node, so the pair is no unique key: the lookup answers with the
    // earlier entry, destruction below takes the later.
    EXPECT_EQ(playing.GetAnim(&row, node).assetId, "first");
    EXPECT_EQ(playing.GetTarget("second"), node);

    std::vector<std::string> told;
    EXPECT_TRUE(
        playing.TryDestroyAnim(&row, node, [&](const std::string& id) { told.push_back(id); }));
    EXPECT_EQ(told, std::vector<std::string>{"second"});  // The later one goes first.
    // The reference reads as empty because the node itself was destroyed, not just its entry.
    EXPECT_FALSE(node);
    EXPECT_EQ(playing.DirtyType, AvatarPlayingDirtyType::Destroy);
    EXPECT_FALSE(playing.TryDestroyAnim(&row, engine::Node::Create("other")));
}

TEST_F(AvatarComponentsTest, OnlyRealChangesAreAnnounced) {
    const auto avatar = CSO::Create("avatar");
    avatar->Active(true);
    const auto poke = avatar->AddComp<AvatarPokeComponent>();
    int notices = 0;
    const auto counting = poke->OnDirty.Connect([&](const auto&) { ++notices; });
    poke->BePoke();
    poke->BePoke();
    RunFrames(2);
    EXPECT_EQ(notices, 1);
    poke->ResetPoke();
    EXPECT_FALSE(poke->IsBePoke());
    avatar->Destroy();

    AvatarInteractComponent interact;
    interact.SetShowOutLine(false);
    EXPECT_FALSE(interact.IsDirty());
    interact.RemoveHoldObj("absent");
    // Removing an absent hold marks the component dirty, while setting the outline to its present
    // value does not.
    EXPECT_TRUE(interact.IsDirty());

    AvatarBagSitFurnitureComponent bag;
    bag.SetHold("stool", 2);
    // The 2 passed to SetHold does not become a seat index.
    EXPECT_EQ(bag.TryGetSit("stool")->PosIndex, 0);
    bag.SetValue(std::nullopt);
    EXPECT_TRUE(bag.Furniture().empty());
}

}  // namespace
}  // namespace diorama

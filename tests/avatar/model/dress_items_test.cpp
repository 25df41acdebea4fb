/*
 * Puts items on an actor and checks what they do to its body: bones, blend shapes, materials and
 * the visibility of parts. The fixture dresses one actor in defaults before a test body runs;
 * tests then use Wear and TakeOff and read the result through Body and its helpers, and several
 * check that taking an item off restores the earlier state. Handles to nodes are kept across a
 * change because they turn false once the node is destroyed. The last test needs no actor and
 * covers shape names alone.
 */
#include "avatar/model/actor_tools.h"
#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "avatar/model/dressup_tools.h"
#include "avatar/model/items/cloth_item.h"
#include "avatar/model/items/face_items.h"
#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"
#include "support/avatar/mannequin_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace DressupConst;
using namespace test::Wardrobe;
using engine::SkinnedMeshRenderer;
using test::Near;

class DressItemsTest : public test::MannequinTest {
protected:
    AvatarBody& Body() const { return actor->GetAvatar()->Body(); }
    Vector3 PlaceOf(std::string_view bone) const { return Body().GetBone(bone)->LocalPosition(); }

    float HairShape(std::string_view name) const {
        const auto hair = actor->GetAvatar()->GetHair()->Model().FirstSkin();
        // value() throws if the hair has no shape of that name, so a missing shape fails the test
        // instead of reading as weight 0.
        return hair->GetBlendShapeWeight(DressupTools::TryGetBSIndex(*hair, name).value());
    }

    const ActorRef actor = Dressed({}, BusinessType::PersonalRoom);
};

TEST_F(DressItemsTest, ClothFollowsTheBodyAndKeepsBonesOfItsOwn) {
    Wear(actor, {kCape});
    const auto cape = actor->GetDressupItemObjects({kCape}).at(0);
    const auto skin = cape->GetComponentInChildren<SkinnedMeshRenderer>();
    // The hem is looked up under the body's Root_M: the cape's own bone has moved there, while the
    // cape keeps no root_jnt of its own.
    const auto hem = Body().GetBone("Root_M")->Find("Hem");
    EXPECT_THAT(skin->bones, testing::UnorderedElementsAre(Body().GetBone("Root_M"), hem));
    EXPECT_THAT(hem->Position(), Near({0, 0.3f, 0.5f}));
    EXPECT_FALSE(cape->FindDeep("root_jnt"));
    EXPECT_EQ(skin->SharedMaterial()->GetFloat("_Stencil"), 150);

    TakeOff(actor, kCape);
    EXPECT_FALSE(hem);
}

TEST_F(DressItemsTest, HatFlattensTheHairThatFollowsTheHead) {
    Wear(actor, {kHat});
    EXPECT_EQ(HairShape(HAIR_BS_HAT), 100);
    EXPECT_EQ(HairShape(HAIR_BS_BIG_HAT), 0);

    // A big face under a hat calls for the other hat shape. The hair is changed in the same step,
    // so the new hair has to take over the weights that the hat and face ask for.
    Wear(actor, {kBigFace, DEFAULT_HAIR_WOmAN});
    EXPECT_EQ(HairShape(HEAD_BS_MOD_BIG), 100);
    EXPECT_EQ(HairShape(HAIR_BS_BIG_HAT), 100);

    TakeOff(actor, kHat);
    TakeOff(actor, kBigFace);
    EXPECT_EQ(HairShape(HAIR_BS_HAT) + HairShape(HAIR_BS_BIG_HAT) + HairShape(HEAD_BS_MOD_BIG), 0);
}

TEST_F(DressItemsTest, ReplacementHeadHidesFaceAndTeeth) {
    const auto shown = [&] {
        return Body().GetHead().SkinnedMesh()->Enabled() +
               Body().tooth.Model().FirstSkin()->Enabled();
    };
    Wear(actor, {kGhostHead});
    EXPECT_EQ(shown(), 0);
    TakeOff(actor, kGhostHead);
    EXPECT_EQ(shown(), 2);
}

TEST_F(DressItemsTest, FacialWithoutAModelBringsTheDefaultTeeth) {
    const auto before = Body().tooth.Model().root;
    Wear(actor, {kFangs});
    EXPECT_TRUE(Body().tooth.IsSame("fangs") && Body().tooth.Model().FirstSkin());
    EXPECT_FALSE(before);
}

TEST_F(DressItemsTest, ClothDrivesAHeadShapeByAnyWeightItCanRead) {
    const std::string shape = "QX_mod_BS.QX_mod_big";
    auto& shirt = const_cast<::Asset::Cloth&>(
        *ServiceAssetMgr::Instance()->GetConfAs<::Asset::Cloth>(kShirt));
    shirt.set_head_bs_vname(shape);
    for (const auto& [text, weight] :
         {std::pair{"40", 40.f}, {"", 0}, {"big", 0}, {"12.5", 12.5f}}) {
        shirt.set_head_bs_value(text);
        EXPECT_EQ(ActorHelper::Cloth2ClothingConf(&shirt, kShirt)->headBSType->Value,
                  static_cast<int>(weight))
            << text;
        // The weight is read on dressing, so the shirt goes on anew for each text. Unreadable text
        // counts as 0 and the shirt is still worn; 12.5 reaches the head whole, while the int in
        // the clothing record holds 12.
        Wear(actor, {kShirt});
        EXPECT_FALSE(actor->GetDressupItemObjects({kShirt}).empty()) << text;
        EXPECT_EQ(Body().GetHead().GetBlendShapeValue(shape), weight) << text;
        TakeOff(actor, kShirt);
        EXPECT_EQ(Body().GetHead().GetBlendShapeValue(shape), 0) << text;
    }
}

TEST_F(DressItemsTest, FirstPoseOfALimbIsHeldUntilItIsTakenOff) {
    const Vector3 wrist = PlaceOf("Wrist_L"), toes = PlaceOf("Toes_R");
    Wear(actor, {kLeftWand, kLeftCup, kShoes});
    // Wipes the pose from the bone. It is back after the frames run next, so a worn item's pose is
    // applied again and not just set once.
    Body().GetBone("Wrist_L")->ResetLocal();
    RunFrames();
    EXPECT_THAT(PlaceOf("Wrist_L"), Near({1, 0, 0}));
    EXPECT_THAT(Body().GetBone("Wrist_L")->LocalEulerAngles(), Near({0, 90, 0}));
    EXPECT_THAT(PlaceOf("Toes_R"), Near({0, 0, 3}));
    EXPECT_EQ(actor->GetDressupItemObjects({kLeftWand}).at(0)->Parent(), Body().GetBone("Wrist_L"));

    actor->ClearToDefault();
    Settle(actor);
    EXPECT_THAT(PlaceOf("Wrist_L"), Near(wrist));
    EXPECT_THAT(PlaceOf("Toes_R"), Near(toes));
}

TEST_F(DressItemsTest, OrnamentsHangOnTheirPointsAndFollowTheHead) {
    Wear(actor, {kStuds});
    const auto studs = actor->GetAvatar()->GetAllFaceOrnament().at(0)->Ornaments();
    ASSERT_EQ(studs.size(), 2);
    EXPECT_EQ(studs[0]->Name(), "005");
    const auto drawnAt = [&](int index) {
        const auto skin = studs[index]->GetComponentInChildren<SkinnedMeshRenderer>();
        return actor->Root()->InverseTransformPoint(skin->WorldBounds().center);
    };
    EXPECT_THAT(drawnAt(0), Near({0.3f, 1.5f, 0}));
    EXPECT_THAT(drawnAt(1), Near({-0.3f, 1.5f, 0}));

    Wear(actor, {kBigFace});
    Body().GetBone("Head_M")->SetLocalEulerAngles({0, 90, 0});
    // The yaw of 90 degrees takes the stud from x = 0.3 to z = -0.3, and the big face lifts it
    // from 1.5 to 1.6.
    EXPECT_THAT(drawnAt(0), Near({0, 1.6f, -0.3f}));

    TakeOff(actor, kStuds);
    EXPECT_FALSE(studs[0] || studs[1]);
}

TEST(DressupToolsTest, NamesShapesAtEachLevelOfDetail) {
    // The suffix goes in before the last underscore on both sides of the dot; "a_b", which has no
    // dot, is left as it is.
    const std::string name = DressupTools::AppendLodString(HEAD_BS_MOD_BIG, "_LOD1");
    EXPECT_EQ(name, "QX_mod_LOD1_BS.QX_mod_LOD1_big");
    EXPECT_EQ(DressupTools::ReplaceBsName(name), HEAD_BS_MOD_BIG);
    EXPECT_EQ(DressupTools::AppendLodString("a_b", "_LOD1"), "a_b");
}

}  // namespace
}  // namespace diorama

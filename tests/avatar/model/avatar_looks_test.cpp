/*
 * Dresses and paints actors with a GL context and checks what reaches the skin, face, hair and eye
 * materials, down to pixels. Tests change an actor with Wear, TakeOff or Paint, then read material
 * properties, the face's _BaseMap through Quarters, or a frame from DrawFrame once LookAtHeight
 * has set up a camera. Changes need frames to arrive, so Paint runs some and ClearToDefault is
 * followed by Settle. EditSticker writes to the record held by the asset service, so it comes
 * before the actor is dressed.
 */
#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "kit/local_storage.h"
#include "services/assets/service_asset_mgr.h"
#include "support/avatar/mannequin_test.h"
#include "support/gl/gl_test.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

using namespace DressupConst;
using namespace test::Wardrobe;
using engine::Color32;
using engine::Material;

constexpr Color32 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

Head& HeadOf(const Ref<Actor>& actor) {
    return actor->GetAvatar()->Body().GetHead();
}

Material& FaceOf(const Ref<Actor>& actor) {
    return *HeadOf(actor).SkinnedMesh()->SharedMaterial();
}

Material& SkinOf(const Ref<Actor>& actor) {
    return *actor->GetAvatar()->Body().SkinnedMesh()->SharedMaterial();
}

Material& MaterialOf(const Ref<Actor>& actor, const std::string& id) {
    const auto object = actor->GetDressupItemObjects({id}).at(0);
    return *object->GetComponentInChildren<engine::Renderer>()->SharedMaterial();
}

::Asset::Sticker* EditSticker(const std::string& id) {
    return const_cast<::Asset::Sticker*>(
        ServiceAssetMgr::Instance()->GetConfAs<::Asset::Sticker>(id));
}

class AvatarLooksTest : public test::WithMannequin<test::GlTest> {
protected:
    AvatarLooksTest() { host_->Attach(); }

    void Paint(const ActorRef& actor, const ColorProperty& first,
               std::optional<ColorProperty> second = {}) {
        actor->UpdateColor({first, std::move(second)});
        RunFrames();
    }

    /// Fills the screen with a square metre of the figure, on blue.
    static void LookAtHeight(float y) {
        const auto camera = engine::Node::Create()->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 0.5f;
        camera->clearFlags = engine::ClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->GetNode()->SetPosition({0, y, -3});
    }

    /// The middle of each quarter of the face's map: top left, top right, bottom left, bottom
    /// right.
    static std::vector<Color32> Quarters(const ActorRef& actor) {
        const engine::Image map = FaceOf(actor).GetTexture("_BaseMap")->ReadPixels();
        // On a map 64 wide these are 16 and 48. The height is taken to equal the width, and rows
        // count from the bottom, so the top quarters use high as y.
        const int low = map.Width() / 4, high = 3 * low;
        return {map.At(low, high), map.At(high, high), map.At(low, low), map.At(high, low)};
    }

private:
    const Ref<test::ScriptedHost> host_ = New<test::ScriptedHost>();
};

TEST_F(AvatarLooksTest, ClothesHideSkinFromTheLowestThresholdOn) {
    LookAtHeight(0.5f);
    const auto skinRows = [&] {
        const engine::Image screen = DrawFrame();
        int rows = 0;
        // Column 40 runs through the figure. The blue background has no red, so a pixel with some
        // red counts as skin.
        for (int y = 0; y < screen.Height(); ++y) rows += screen.At(40, y).r > 0;
        return rows;
    };

    const auto actor = Dressed();
    actor->Show();
    EXPECT_EQ(skinRows(), 64);
    Wear(actor, {kShoes, DefaultWazi});
    EXPECT_EQ(SkinOf(actor).GetFloat("_ClipThreshold01"), 0.3f);
    EXPECT_EQ(SkinOf(actor).GetFloat("_ClipThreshold04"), 1);
    EXPECT_EQ(SkinOf(actor).GetFloat("_ClipThreshold05"), 0);
    // The lower of the two items' thresholds wins: 0.3 leaves 19.2 of 64 rows. Without the shoes
    // 0.6 is left, so 38.4 rows show. The tolerance of one row takes up the fractions.
    EXPECT_NEAR(skinRows(), 0.3 * 64, 1);
    TakeOff(actor, kShoes);
    EXPECT_NEAR(skinRows(), 0.6 * 64, 1);
}

TEST_F(AvatarLooksTest, SkinFollowsTheSliderAndTheBusiness) {
    ColorProperty skin{.tag = "SkinColor", .select_color = "#FF0000", .color_type = 1};
    // The body gets 0.417 of the head's curve factor, except in PersonalRoom, where the head is
    // scaled down too and both are equal. IM has half of UserAvatar's value at the same slider,
    // 0.85 against 1.7.
    const struct {
        BusinessType business;
        float slider, head, body;
        Color added;
    } cases[] = {
        {BusinessType::UserAvatar, 25, 1.7f, 1.7f * 0.417f, {1, 0, 0, 1}},
        {BusinessType::IM, 25, 0.85f, 0.85f * 0.417f, {1, 0, 0, 1}},
        {BusinessType::PersonalRoom, 60, 1.2f * 0.417f, 1.2f * 0.417f, Color::White()},
    };
    for (const auto& each : cases) {
        const auto actor = Dressed({}, each.business);
        skin.slide_percent = each.slider;
        Paint(actor, skin);
        EXPECT_FLOAT_EQ(FaceOf(actor).GetFloat("_CurveFactor"), each.head);
        EXPECT_FLOAT_EQ(SkinOf(actor).GetFloat("_CurveFactor"), each.body);
        EXPECT_EQ(SkinOf(actor).GetColor("_AddColor"), each.added);
        EXPECT_TRUE(SkinOf(actor).GetTexture("_CurveTex"));
    }

    const auto actor = Dressed();
    // 75 lies halfway between the middle colour at 50 and the right one at 100. Hue is (100 + 140)
    // / 2 = 120 and value (100 + 0) / 2 = 50 at full saturation, which is the half green expected
    // below.
    skin.slide_percent = 75;
    skin.left_hsv = skin.addcolor_left_hsv = "0,0,0";
    skin.mid_hsv = skin.addcolor_mid_hsv = "100,100,100";
    skin.right_hsv = skin.addcolor_right_hsv = "140,100,0";
    Paint(actor, skin);
    EXPECT_EQ(FaceOf(actor).GetFloat("_Hue"), 120);
    EXPECT_EQ(FaceOf(actor).GetColor("_AddColor").ToHexRgb(), Color({0, 0.5f, 0}).ToHexRgb());

    // Type 2 passes over the slider and the HSV stops, which are still set: select_color is added
    // as it is, on a white base map.
    skin.color_type = 2;
    Paint(actor, skin);
    EXPECT_EQ(FaceOf(actor).GetColor("_AddColor"), Color({1, 0, 0, 1}));
    EXPECT_EQ(FaceOf(actor).GetTexture("_BaseMap"), engine::Texture::White());
}

TEST_F(AvatarLooksTest, HairAndEyesAreColouredForOneAvatarAlone) {
    const auto actor = Dressed(), other = Dressed();
    Paint(actor, {.tag = "EyeColor", .select_color = "#00FF00"});
    Paint(actor, {.tag = "HairColor", .select_color = "#FF0000"},
          {{.tag = "HairColor", .select_color = "#0000FF"}});
    actor->SetQx_model(1);
    // This hair goes on after the painting, so the checks below show that the colours are kept for
    // items worn later.
    Wear(actor, {DEFAULT_HAIR_WOmAN});

    const Material& hair = MaterialOf(actor, DEFAULT_HAIR_WOmAN);
    EXPECT_EQ(hair.GetColor("_BaseColor").ToHexRgb(), "FF0000");
    EXPECT_EQ(hair.GetColor("_HairRampColor").ToHexRgb(), "0000FF");
    EXPECT_EQ(hair.GetFloat("_HairRampOn") + hair.GetFloat("_HairOrmelStyleOn"), 2);
    EXPECT_EQ(hair.GetFloat("_HairNormalOn"), 0);
    EXPECT_EQ(MaterialOf(actor, DEFAULT_EYE).GetColor("_AddColor").ToHexRgb(), "00FF00");
    EXPECT_NE(MaterialOf(actor, DEFAULT_EYEBROW).GetColor("_AddColor").ToHexRgb(), "00FF00");
    EXPECT_NE(MaterialOf(other, DEFAULT_EYE).GetColor("_AddColor").ToHexRgb(), "00FF00");
}

TEST_F(AvatarLooksTest, StickersPaintOnlyTheirRectangles) {
    using testing::ElementsAre;
    const auto actor = Dressed({kRedSticker, kGreenSticker, kMoustache});
    EXPECT_TRUE(HeadOf(actor).stickerHelper.BlendMaterial()->IsKeywordEnabled("_TEXADD3"));
    // The record sets no moustache colour, so the moustache takes the default look's.
    EXPECT_THAT(Quarters(actor), ElementsAre(kRed, kGreen, Color32{0x63, 0x3C, 0x38, 255}, kWhite));

    // A skin colour that changes nothing must not make the painted map its own source.
    Paint(actor, {.tag = "SkinColor"});
    Paint(actor, {.tag = "MustacheColor", .select_color = "#00FF00"});
    TakeOff(actor, kRedSticker);
    // With the red sticker gone its quarter is white again, which holds only if the blend starts
    // from the default skin map and not from the map painted before.
    EXPECT_THAT(Quarters(actor), ElementsAre(kWhite, kGreen, kGreen, kWhite));

    actor->ClearToDefault();
    Settle(actor);
    EXPECT_EQ(FaceOf(actor).GetTexture("_BaseMap"), HeadOf(actor).SkinDefaultTexture());
}

TEST_F(AvatarLooksTest, BumpStickerTiltsTheFaceAndLeavesItsColour) {
    auto& item = *EditSticker(kRedSticker)->mutable_textures_items(0);
    item.set_base_tex_name("nosense");
    item.set_bump_tex_name("paint");
    // Read as a normal, 0 to 255 stands for -1 to 1: red 128 is about 0, green 0 is -1 and blue
    // 255 is 1.
    item.set_bump_tex_color("#8000FF");  // Facing down.
    LookAtHeight(1.5f);
    engine::Node::Create()->AddComponent<engine::Light>()->GetNode()->SetEulerAngles({50, 0, 0});

    const auto actor = Dressed({kRedSticker});
    actor->Show();
    AvatarBody::DisableAvatarShadow(actor->Root());
    const engine::Image screen = DrawFrame();
    // Two points at the same height, the left one on the bump and the right one on plain skin. The
    // light comes from above, so the part that faces down is darker; the margin of 20 steps keeps
    // rounding from passing as a tilt.
    EXPECT_LT(screen.At(16, 48).g + 20, screen.At(48, 48).g);  // Red is full on the default skin.
    EXPECT_EQ(FaceOf(actor).GetTexture("_BaseMap"), HeadOf(actor).SkinDefaultTexture());
}

TEST_F(AvatarLooksTest, LowQualityKeepsStickersToTheDressUpPage) {
    test::BuildServiceRoot();
    LocalStorage::SetBool("QualitySettingMakeupBatches", false);
    const auto inRoom = Dressed({kRedSticker}, BusinessType::PersonalRoom);
    EXPECT_EQ(Quarters(inRoom)[0], kWhite);
    EXPECT_EQ(Quarters(Dressed({kRedSticker}, BusinessType::UserAvatar))[0], kRed);
}

TEST_F(AvatarLooksTest, MalformedStickersDrawNothing) {
    // Three ways to be malformed: no textures at all, a layer of 6, and a right edge at 0 that
    // leaves the rectangle no width. kHat is dressed with them to show that other items still
    // load.
    EditSticker(kRedSticker)->clear_textures_items();
    EditSticker(kGreenSticker)->mutable_textures_items(0)->set_layer_th(6);
    EditSticker(kMoustache)->mutable_textures_items(0)->set_right_down_x("0");

    const auto actor = Dressed({kRedSticker, kGreenSticker, kMoustache, kHat});
    EXPECT_EQ(FaceOf(actor).GetTexture("_BaseMap"), HeadOf(actor).SkinDefaultTexture());
    EXPECT_TRUE(actor->GetAvatar()->GetHat());
    actor->ClearToDefault();
    Settle(actor);
}

}  // namespace
}  // namespace diorama

/*
 * Feeds text to a scrolling sign and to a book page, and checks the material values and drawn
 * pixels that result. The marquee writes its measured length into the label's font material, and
 * that length decides between centred text and a moving line; the book page draws into a target
 * that the test hands over.
 */
#include "look/book_snapshot_bg.h"
#include "look/text_inputs.h"
#include "look_test.h"

namespace diorama {
namespace {

using namespace engine;

class SceneTextTest : public test::LookTest {
protected:
    SceneTextTest() {
        marquee->tmpMat = New<Material>(Load<Shader>("shaders/look/Marquee.shader"));
    }

    Ref<Node> sign = test::Make(R"({"components": {
        "Text3D": {"color": "#000000", "box": [1.6, 0.4]}, "TMPScrollScreenCtrl": {}}})");
    Ref<TMPScrollScreenCtrl> marquee = sign->GetComponent<TMPScrollScreenCtrl>();
    Ref<Text3D> label = sign->GetComponent<Text3D>();
};

TEST_F(SceneTextTest, AMarqueeMeasuresItsTextWithoutTags) {
    // In these cases text inside a tag counts 0.7 a character, cut to a whole number: 6 + 5 * 0.7
    // gives 9, and ten bold digits give 7. An emoji counts as two, its UTF-16 units, and a lone <
    // is plain text.
    const std::pair<const char*, int> cases[] = {
        {"一二三四五", 5},        {"12345678901", 11}, {"123456<size=70%>12345</size>", 9},
        {"<b>1234567890</b>", 7}, {"😀😀😀😀", 8},     {"a < b", 5}};
    for (const auto& [text, length] : cases) {
        marquee->TMPScrollInput(text);
        const auto material = label->FontMaterial();
        EXPECT_FLOAT_EQ(material->GetFloat("_VertexEndOffsetX"), -0.2f * length) << text;
        EXPECT_EQ(material->GetFloat("_DebugSwitch"), length < 8) << text;
        EXPECT_EQ(label->Format().align, length < 8 ? Alignment::Center : Alignment::Left);
    }
    // Weak, so it turns empty once the label lets go of the marquee's earlier material.
    const Weak<Material> replaced = label->FontMaterial();
    marquee->TMPVerticalScrollInput("上");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(label->FontMaterial(), marquee->tmpMat);
}

TEST_F(SceneTextTest, OnlyALongMarqueeMoves) {
    test::Make(R"({"position": [0, 0, -2],
                   "components": {"Camera": {"orthographic": true, "orthographicSize": 1}}})");
    for (const auto& [text, moves] :
         {std::pair("一二三四五", false), {"一二三四五六七八九十百", true}}) {
        marquee->TMPScrollInput(text);
        const Image before = DrawFrame();
        RunSeconds(3);
        EXPECT_EQ(DrawFrame() != before, moves) << text;
    }
}

TEST_F(SceneTextTest, ABookPageShowsItsPictureAndEachText) {
    const auto page = Spawn("look/book_page.prefab")->GetComponent<BookSnapshotBg>();
    const Color32 paper{255, 240, 220, 255};
    const auto picture = RenderTexture::GetTemporary(4, 4);
    picture->Clear(paper.ToColor());
    const auto target = New<RenderTexture>(1280, 1280);

    std::array<std::string_view, 5> texts;
    const auto snapshot = [&] {
        page->SetTextInfo(picture, texts[0], texts[1], texts[2], texts[3], texts[4]);
        page->SnapshotBookBg(target);
        return target->ReadPixels();
    };
    Image last = snapshot();
    EXPECT_THAT(last.At(2, 2), test::IsColor(paper));
    EXPECT_THAT(last.At(1277, 1277), test::IsColor(paper));
    // Texts are filled one at a time and snapshot reads them by reference, so a picture that stays
    // the same shows which text is not drawn.
    for (std::string_view& text : texts) {
        text = "周末";
        const Image previous = std::exchange(last, snapshot());
        EXPECT_TRUE(last != previous);
    }
    EXPECT_FALSE(page->mCamera->targetTexture);
}

}  // namespace
}  // namespace diorama

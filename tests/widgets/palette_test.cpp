/*
 * Checks the palette's colour picking and its stored swatches by touching a palette made from its
 * template. Open sets the user first and then builds the palette, since each user's collection has
 * its own storage key. Reported colours go to calls as hex text, where their order matters.
 */
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "widget_test.h"
#include "widgets/palette/palette_color_item.h"
#include "widgets/panels/ui_type_const.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class PaletteTest : public test::WidgetTest {
protected:
    /// Shows a new palette to that user.
    void Open(const std::string& user, engine::Color32 start = {255, 0, 0, 255}) {
        DataCenter::Instance()->MyUserId = user;
        Show("[]");
        UITypeConst::Instantiate("PaletteColorItem")->SetParent(canvas->GetNode());
        Palette()->SetDataInfo(
            start, [this](engine::Color32 color) { calls.push_back(color.ToColor().ToHexRgb()); });
        Step(2);
    }

    Ref<PaletteColorItem> Palette() const {
        return canvas->GetNode()->GetComponentInChildren<PaletteColorItem>();
    }

    std::vector<std::string> Swatches() const {
        std::vector<std::string> colors;
        for (const auto& image :
             Find("CollectColorRoot")->GetComponentsInChildren<engine::SpriteImage>()) {
            // Other images under the same root are not colours and are passed over by name.
            if (image->Name() == "Swatch") colors.push_back(image->GetColor().ToHexRgb());
        }
        return colors;
    }
};

TEST_F(PaletteTest, ReportsTheNearestColourOnOfferAndShowsItUnderTheMarker) {
    Open("1", {0, 0, 0, 255});
    Open("1");
    // Each opening reports its start colour once, already moved into the range on offer: black
    // becomes 262626 and pure red FF5959.
    EXPECT_THAT(TakeCalls(), ElementsAre("262626", "FF5959"));

    // A third of the way along the strip is green; the square's corner holds a finger beyond it.
    const Vector2 strip = RectOf("Hue").Center(), square = RectOf("Saturation").Center();
    // The strip is 698 wide, so a sixth to the left of its centre is 1/2 - 1/6 = 1/3 of the way
    // along.
    Tap(strip - Vector2(698.0f / 6, 0));
    EXPECT_EQ(calls.back(), "59FF59");
    Drag(square, {-370, 300});
    Lift();
    EXPECT_EQ(calls.back(), "FFFFFF");

    const Vector2 spot = square + Vector2(200, 60);
    // The pixel is read before the tap, because the tap brings the marker to this very spot and
    // would cover the colour.
    const engine::Color32 shown = DrawFrame().At(spot.x, spot.y);
    Tap(spot);
    EXPECT_THAT(Palette()->Color32(), test::IsColor(shown, 3));
    EXPECT_LT(glm::distance(RectOf("Point_Stauration").Center(), spot), 0.1f);
}

TEST_F(PaletteTest, ASavedColourIsReportedAsItIsAndThenAsOffered) {
    LocalStorage::SetString("PaletteColorItemKey1", R"([{"r": 0, "g": 0, "b": 255, "a": 255}])");
    Open("1");
    calls.clear();
    // Only one colour is stored, so slot 2 is empty and a tap on it reports nothing.
    Tap("2");
    EXPECT_THAT(calls, IsEmpty());
    Tap("1");
    EXPECT_THAT(calls, ElementsAre("0000FF", "5959FF"));
}

TEST_F(PaletteTest, EachUsersCollectionIsStoredAfterEveryChange) {
    // A stored text that cannot be read must not stop user 2 from getting a palette, which then
    // shows six swatches.
    LocalStorage::SetString("PaletteColorItemKey2", "{damaged");
    Open("1");
    for (int saved = 0; saved < 4; ++saved) Tap("BtnAddCollectColor");
    Touch(engine::TouchPhase::Began, RectOf("2").Center());
    Step(20);
    Lift();
    Tap("BtnDel");

    Restart();
    // The restart makes the swatches below come from storage and not from memory. The pack is
    // mounted again before Open needs its template.
    test::MountSamplePack(options);
    Open("2");
    EXPECT_THAT(Swatches(), SizeIs(6));
    Open("1");
    EXPECT_THAT(Swatches(), ElementsAre("FF5959", "FCC374", "F6E780", "8BD677", "6EA3E7", "7E71D8",
                                        "FF5959", "FF5959"));
}

}  // namespace
}  // namespace diorama

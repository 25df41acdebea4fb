/*
 * Checks that opening the activity book in a hive switches which brush and which selection the
 * input table hands out, and that removing the book switches them back. The table is asked before,
 * during and after, always with the same zone, so the answers can differ only through the state of
 * the book. In between, a selection is tried on the screen against the book's own collider.
 */
#include "features/hive/book/book_input.h"

#include "engine/physics/colliders.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/touch/brushes.h"
#include "features/hive/touch/input_type.h"
#include "kit/local_storage.h"
#include "services/root/my_app.h"
#include "space/document/kind_markers.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using Step = HiveZoneActivityBookAbility::StepType;

class HiveBookInputTest : public test::HiveAppTest {
protected:
    void SetUp() override {
        SkipNotices();
        // Written before the hive opens, so the flag is already false when the zone starts.
        LocalStorage::SetBool(kFirstHiveBookNotice, false);
        OpenHive("880001");
        RunSeconds(1);
    }
    // Gives the ability, not the book itself; the entity is reached through Book()->Book().
    static Ref<HiveZoneActivityBookAbility> Book() {
        return Zone()->GetAbility<HiveZoneActivityBookAbility>();
    }
};

TEST_F(HiveBookInputTest, WhileTheBookIsOutItsBrushAndSelectionStandIn) {
    const auto table = New<HiveZoneInputType>();
    const auto some = Room(0);
    EXPECT_EQ(table->GetBrushType(CSOType::Block, Zone(), some).type,
              &TypeOf<HiveZoneBrushSpace>());
    EXPECT_EQ(table->GetSelection(Zone()).type, &TypeOf<HiveZoneFarSelection>());

    // Opened through the panel's own handler. No frame runs before the checks below, so the switch
    // has to hold from Init and not just from Showed.
    MyApp::UI()->GetFirst<HiveZonePreviewStatePanel>()->OnBookMarkPress();
    ASSERT_EQ(Book()->CurrStepType(), Step::Init);
    // From the first step on, whatever the kind and the camera state.
    for (const CSOType kind : {CSOType::Book, CSOType::Block, CSOType::Furniture}) {
        EXPECT_EQ(table->GetBrushType(kind, Zone(), some).type, &TypeOf<HiveZoneBurshBook>());
    }
    EXPECT_EQ(table->GetSelection(Zone()).type, &TypeOf<HiveZoneAcitivtySelection>());
    ASSERT_TRUE(RunUntil([] { return Book()->CurrStepType() == Step::Showed; }));

    // The selection finds the book through the marker on its root, from any of its colliders.
    HiveZoneAcitivtySelection selection;
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    const auto node = Book()->Book()->GetView<HiveActivityBookLoadView>()->BoolObj;
    const auto page = node->FindDeep("book_shu01")->GetComponent<engine::Collider>();
    // The centre of the page's bounds is projected to a screen point, and the hit must come back
    // as the book entity, not as the child node that owns the collider.
    EXPECT_EQ(
        selection.SelectCsObject(Vector3(ScreenOf(page->WorldBounds().center), 0), camera, Zone()),
        Book()->Book());
    // A point off the book selects nothing.
    EXPECT_FALSE(selection.SelectCsObject(Vector3(40, 160, 0), camera, Zone()));

    // Again no frame runs: removal has to restore both answers at once, even for the Book kind.
    Book()->DoRemove();
    EXPECT_EQ(table->GetSelection(Zone()).type, &TypeOf<HiveZoneFarSelection>());
    EXPECT_EQ(table->GetBrushType(CSOType::Book, Zone(), some).type, &TypeOf<HiveZoneBrushSpace>());
}

}  // namespace
}  // namespace diorama

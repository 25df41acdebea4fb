/*
 * Has the zone's ability create the template's light and climate, then hands it a newer model and
 * a null one, reading the results back through the zone's component collections.
 */
#include "features/hive/backdrop/common_element_ability.h"

#include "base/record.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveZoneCommonElementTest : public test::HiveAppTest {
protected:
    static EntityList Lights() {
        return Zone()->GetCollection<SpaceCSOLightComponent>()->ObjectList();
    }
};

TEST_F(HiveZoneCommonElementTest, TheTemplatesLightAndClimateAreMadeAndRetargetedOnlyWhenAsked) {
    OpenHive("880001");
    // No flow asks for them: the apartment stands in the scene's light.
    EXPECT_TRUE(Lights().empty());
    const auto common = Zone()->GetAbility<HiveZoneCommonElementAbility>();
    common->CreateCommonElement();
    RunFrames(5);
    // Stops the test here when there is no light, as the lines below index the first one.
    ASSERT_EQ(Lights().size(), 1u);
    EXPECT_EQ(Zone()->GetCollection<SpaceCSOClimateComponent>()->ObjectList().size(), 1u);
    EXPECT_EQ(Lights()[0]->GetComp<AssetIdComponent>()->AssetId(), "209061255602958337");

    // Same asset but another object id: the light already there must take on the new id.
    const auto newer = FromJson<Ref<SpaceCommonModel>>(
        Json::parse(R"({"light": [{"object_id": "light_2", "asset_id": "209061255602958337"}]})"));
    common->RefreshCommonElement(newer);
    EXPECT_EQ(Lights()[0]->GetComp<ObjectIdComponent>()->ObjId(), "light_2");
    // A null model leaves the light in place.
    common->RefreshCommonElement(nullptr);
    EXPECT_EQ(Lights().size(), 1u);
}

}  // namespace
}  // namespace diorama

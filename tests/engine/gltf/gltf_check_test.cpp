/*
 * Runs the glTF checks on bytes alone. The sound model must pass without a warning, every listed
 * damage must be refused in its own words, and a model that draws nothing is taken with a warning.
 */
#include "engine/gltf/gltf_check.h"

#include "support/base_test.h"
#include "support/gltf/damaged_models.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Turns the outcome into text, so that refusal and acceptance can be compared alike. Warnings are
// dropped, and an exception that is no Error passes through and fails the test.
std::string RefusalOf(const std::string& bytes, const GltfRules& rules = {}) {
    try {
        CheckGltf(bytes, rules);
        return "no refusal";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(GltfCheckTest, RefusesEveryKindOfDamageAndTakesTheSoundModel) {
    EXPECT_THAT(CheckGltf(test::SmallModel().Bytes()), IsEmpty());
    for (const test::GltfDamage& damage : test::GltfDamages()) {
        SCOPED_TRACE(damage.name);
        EXPECT_THAT(RefusalOf(damage.Bytes()), HasSubstr(damage.problem));
        // A source that the packer mends needs only that.
        const bool taken = RefusalOf(damage.Bytes(), {.positionBounds = false}) == "no refusal";
        EXPECT_EQ(taken, damage.mended);
    }
}

TEST(GltfCheckTest, WarnsOfAModelThatDrawsNothing) {
    test::GltfModel model = test::SmallModel();
    model.document["scenes"][0]["nodes"] = Json::array();
    EXPECT_THAT(CheckGltf(model.Bytes()),
                ElementsAre("its scene has no nodes, so it draws nothing"));
    model.document.erase("scenes");
    EXPECT_THAT(CheckGltf(model.Bytes()),
                ElementsAre("it has no scene, so as a whole it draws nothing"));
}

}  // namespace
}  // namespace engine

/*
 * Loads the ShaderConfigure asset and follows it to its one shader build, whose variant collection
 * must be there and hold variants that each found their shader.
 */
#include "look/shader_tables.h"

#include "look_test.h"

namespace diorama {
namespace {

using ShaderTablesTest = test::LookTest;

TEST_F(ShaderTablesTest, TheBuildsVariantCollectionsLoadFromThePackage) {
    const auto configure = Load<ShaderConfigure>("look/ShaderConfigure.asset");
    ASSERT_TRUE(configure);
    ASSERT_EQ(configure->shaderShow.shaderPaths.size(), 1u);
    const ShaderBuildInfo& build = configure->shaderShow.shaderPaths[0];
    EXPECT_EQ(build.version, 1);
    ASSERT_TRUE(build.svc);
    // An empty collection would pass the loop below unchecked and leave back() without an element.
    ASSERT_FALSE(build.svc->variants.empty());
    for (const auto& variant : build.svc->variants) EXPECT_TRUE(variant.shader);
    EXPECT_EQ(build.svc->variants.back().keywords,
              std::vector<engine::PropertyId>{"_CUSTOM_STYLIZED_LIGHT"});
}

}  // namespace
}  // namespace diorama

/*
 * Checks how the object's scale alters shell count and fur length, that a furry mesh costs one
 * draw for each submesh, and how a switcher turns the fur on and off. The first test calls the
 * calculation alone; the others render or run frames with a furry cube in front of the camera.
 */
#include "look/fur/static_shell_based_fur.h"

#include "engine/render/gl/painter.h"
#include "engine/render/quality_settings.h"
#include "fur_stage.h"
#include "look/fur/fur_switchers.h"

namespace diorama {
namespace {

using StaticShellBasedFurTest = FurStage;

// Above a scale of 1 the count is multiplied by (1 + scale) / 2 and the length is left alone: 10
// at scale 3 gives 20. Up to 1 the count stays and the length becomes the initial one times the
// scale: 0.4 × 0.5 = 0.2.
TEST_F(StaticShellBasedFurTest, ScaleAlongXGrowsTheCountOrShortensTheFur) {
    struct Case {
        int layers;
        float scale;
        int drawn;
        float length;  // Of an initial 0.4.
    };
    const Case cases[] = {
        {10, 3, 20, 1}, {10, 0.5f, 10, 0.2f}, {10, 1, 10, 0.4f},
        {5, 2, 8, 1},   {3, 2, 4, 1},  // 7.5 and 4.5: halves to even.
        {20, 4, 50, 1},                // Past the cap of 20.
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.scale);
        engine::Material material;
        // Differs from the initial 0.4, so it shows whether the length was written.
        material.SetFloat("_FurLength", 1);
        EXPECT_EQ(ScaledLayerCount(expected.layers, expected.scale, material, 0.4f),
                  expected.drawn);
        EXPECT_FLOAT_EQ(material.GetFloat("_FurLength"), expected.length);
    }
}

TEST_F(StaticShellBasedFurTest, EachSubmeshIsOneInstancedDrawACamera) {
    // Whole frames, whose draws it counts: a kept still picture draws only around what changes.
    bool& keep = engine::QualitySettings::Get().Pipeline().keepStillPicture;
    keep = false;
    engine::MeshData data = engine::PrimitiveMesh(engine::PrimitiveType::Cube)->Data();
    const auto third = std::uint32_t(data.indices.size() / 3);
    // Each entry is a start and a count of indices; together they cover the cube once.
    data.subMeshes = {{0, third}, {third, third}, {2 * third, third}};
    const auto fur = FurryCube({0, 0, 10});
    fur->GetNode()->GetComponent<engine::MeshRenderer>()->mesh = New<engine::Mesh>(data);
    RunFrames(2);
    const auto DrawsOfAFrame = [&] {
        const auto before = engine::Painter::DrawCount();
        const engine::Image screen = DrawFrame();
        return std::pair(engine::Painter::DrawCount() - before, screen.At(32, 32));
    };
    const auto [withFur, furry] = DrawsOfAFrame();
    // 64 pixels × 0.1732 asks for 12 shells, and the scale of 2 for half as many again.
    EXPECT_EQ(fur->Properties().GetFloat("_LayerCount"), 18);
    EXPECT_GT(furry.r, 200);

    fur->SetEnabled(false);
    const auto [without, bare] = DrawsOfAFrame();
    // The cube's own draws are in both numbers and cancel out, which leaves those of the fur.
    EXPECT_EQ(withFur - without, 3);
    EXPECT_LT(bare.r, 50);
    // The setting is shared with the engine, so it is put back.
    keep = true;
}

TEST_F(StaticShellBasedFurTest, ASwitcherDrawsTheFurEverySecondFrame) {
    const auto fur = FurryCube({0, 0, 10});
    const auto switcher = engine::Node::Create("Switch")->AddComponent<StaticFurSwitcherByScene>();
    RunFrames(2);
    // Set only now, so the two frames above pass without any switching and the first counted one
    // turns the fur off.
    switcher->FurContainer = fur;
    std::vector<bool> enabled;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        enabled.push_back(fur->Enabled());
    }
    EXPECT_THAT(enabled, testing::ElementsAre(false, true, false, true));
    // Let go after a frame that ended enabled, so the fur stays on.
    switcher->FurContainer = nullptr;
    RunFrames(3);
    EXPECT_TRUE(fur->Enabled());
}

}  // namespace
}  // namespace diorama

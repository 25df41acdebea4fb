/*
 * Captures surroundings with reflection probes and reads them back through what a camera sees.
 * Layers keep the two views apart: the probe sees the walls but not the test surface, and the
 * camera sees the surface but not the walls. One kind of surface looks up a chosen direction and
 * shows it directly, the other is a lit material whose gloss and place decide how much it
 * reflects. Probes are compared by changing their importance, and counted captures show when the
 * work is done.
 */
#include "engine/render/reflection_probe.h"

#include "stage.h"
#include "support/near.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Layers that the fixture's masks are built from: walls for the probe, probed surfaces for the
// camera.
constexpr int kWalls = 8, kProbed = 9;

/// What the probes reflect along `_Direction` at the origin; magenta while the camera sees none.
constexpr auto kLookUp = R"({"properties": {"_Direction": [1, 0, 0, 0]}}
---
#include "unlit.glsl"
#include "reflections.glsl"
#ifdef FRAGMENT
void main() {
#ifdef REFLECTION_PROBES
    outColor = vec4(ProbeReflection(vec3(0.0), _Direction.xyz, 1.0).rgb, 1.0);
#else
    outColor = vec4(1.0, 0.0, 1.0, 1.0);
#endif
}
#endif)";

class ReflectionProbeTest : public Stage {
protected:
    ReflectionProbeTest() {
        camera->cullingMask = LayerMask::OfLayer(0) | LayerMask::OfLayer(kProbed);
        probe->cullingMask = LayerMask::OfLayer(kWalls);
        probe->resolution = 16;
    }

    /// A box of walls around the origin, a colour on each side, which only the probe sees.
    static void Walls() {
        const std::pair<Vector3, Color32> sides[] = {{kRight, kRed},
                                                     {-kRight, kGreen},
                                                     {kUp, kBlue},
                                                     {-kUp, kWhite},
                                                     {kForward, {255, 255, 0, 255}},
                                                     {-kForward, {0, 255, 255, 255}}};
        for (const auto& [side, color] : sides) {
            // Walls 12 wide at a distance of 5 reach 6 to each side, past the corners, so the box
            // has no gaps.
            const auto wall = Square(Unlit(color), side * 5.f, 12);
            // The up vector must not be parallel to the direction looked in, so floor and ceiling
            // use forward instead.
            wall->GetNode()->SetRotation(LookRotation(side, std::abs(side.y) > 0 ? kForward : kUp));
            // The probe sees the walls from inside, so they have to show whichever side they turn
            // to it.
            wall->SharedMaterial()->doubleSided = true;
            wall->GetNode()->SetLayer(kWalls);
        }
    }

    Ref<ReflectionProbe> probe = Node::Create("Probe")->AddComponent<ReflectionProbe>();
};

TEST_F(ReflectionProbeTest, EachDirectionFindsWhatLiesThatWay) {
    Walls();
    const auto lookUp = Square(New<Material>(New<Shader>(kLookUp)));
    lookUp->GetNode()->SetLayer(kProbed);
    // Six axes and one slanted direction. For (1, 0.2, 0.1) x is the largest part, so it meets the
    // right wall at (5, 1, 0.5) and finds red.
    const std::pair<Vector3, Color32> cases[] = {{kRight, kRed},
                                                 {-kRight, kGreen},
                                                 {kUp, kBlue},
                                                 {-kUp, kWhite},
                                                 {kForward, {255, 255, 0, 255}},
                                                 {-kForward, {0, 255, 255, 255}},
                                                 {Vector3(1, 0.2f, 0.1f), kRed}};
    for (const auto& [direction, color] : cases) {
        lookUp->SharedMaterial()->SetVector("_Direction", {direction, 0});
        EXPECT_THAT(Drawn(), test::IsColor(color, 8))
            << direction.x << " " << direction.y << " " << direction.z;
    }
    // Seven frames have been drawn by now, and one capture has served them.
    EXPECT_EQ(ReflectionProbe::CaptureCount(), 1) << "it captured at load, and only then";

    probe->SetEnabled(false);
    // With its only probe disabled the shader is used without the keyword and takes the magenta
    // branch.
    EXPECT_EQ(Drawn(), Color32(255, 0, 255, 255));
}

TEST_F(ReflectionProbeTest, AGlossySurfaceReflectsWhereTheProbeReaches) {
    // A probe of one flat colour reflects the same red in each direction, so differences in the
    // picture come from reach and smoothness alone.
    probe->clearFlags = ReflectionProbeClearFlags::SolidColor;
    probe->backgroundColor = Color::FromBytes(255, 0, 0);
    // A size of 4 reaches 2 units from the middle, and the blend distance fades it out by 3. The
    // samples lie at 0 inside, at 2.5 halfway through the fade and at 3.5 beyond it.
    probe->size = Vector3(4);
    probe->blendDistance = 1;
    const auto material = New<Material>(Shader::Find("Lit"));
    material->SetFloat("_Smoothness", 1);
    const auto glossy = Square(material, {}, 8);
    glossy->GetNode()->SetLayer(kProbed);

    probe->SetEnabled(false);
    const Color32 plain = Drawn();
    probe->SetEnabled(true);
    // Of a surface that is lit alike all over.
    const auto redness = [&](float x) {
        const Color32 color = Drawn(x);
        return int(color.r) - int(color.g) - (int(plain.r) - int(plain.g));
    };
    EXPECT_EQ(redness(3.5f), 0) << "beyond its box and its fade";
    EXPECT_GT(redness(0), 40);
    EXPECT_GT(redness(0), redness(2.5f) + 10) << "it fades beyond the box";
    EXPECT_GT(redness(2.5f), 10);

    // Changing a clone keeps the smooth material as it was, to be put back for the last
    // comparison.
    const auto plainer = material->Clone();
    plainer->SetFloat("_Smoothness", 0.1f);
    glossy->SetSharedMaterial(plainer);
    EXPECT_LT(redness(0), 3) << "a matt surface keeps its colour";
    glossy->SetSharedMaterial(material);
    probe->SetEnabled(false);
    EXPECT_EQ(Drawn(), plain);
}

TEST_F(ReflectionProbeTest, TheMoreImportantProbeCoversTheOther) {
    probe->clearFlags = ReflectionProbeClearFlags::SolidColor;
    probe->backgroundColor = Color::FromBytes(255, 0, 0);
    const auto other = Node::Create("Other")->AddComponent<ReflectionProbe>();
    other->clearFlags = ReflectionProbeClearFlags::SolidColor;
    other->backgroundColor = Color::FromBytes(0, 0, 255);
    other->resolution = 16;
    const auto lookUp = Square(New<Material>(New<Shader>(kLookUp)));
    lookUp->GetNode()->SetLayer(kProbed);

    // Where both reach fully, those of one importance share; else the more important covers.
    const std::tuple<int, int, Color32> cases[] = {
        {1, 1, {128, 0, 128, 255}}, {1, 2, kBlue}, {2, 1, kRed}, {0, 3, kBlue}};
    for (const auto& [mine, its, color] : cases) {
        probe->importance = mine;
        other->importance = its;
        EXPECT_THAT(Drawn(), test::IsColor(color, 3)) << mine << " " << its;
    }
}

TEST_F(ReflectionProbeTest, CapturesOnlyWhenAskedAndRefusesABadResolution) {
    // The fixture's probe is silenced as well, so that the capture count speaks of the other one
    // alone.
    probe->mode = ReflectionProbeMode::ViaScripting;
    const auto asked = Node::Create()->AddComponent<ReflectionProbe>();
    asked->mode = ReflectionProbeMode::ViaScripting;
    asked->resolution = 8;
    DrawFrame();
    EXPECT_FALSE(asked->Texture());
    asked->RenderProbe();
    // The first frame carries out the request and the second must not repeat it, which is why the
    // count stays at 1.
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(ReflectionProbe::CaptureCount(), 1);
    const Ref<Cubemap> captured = asked->Texture();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->Width(), 8);

    // One size is too small and one, 1048576, is too large. Each gives a single error, leaves the
    // earlier texture in place and ends the request, so it is not tried again frame after frame.
    for (const int resolution : {0, 1 << 20}) {
        asked->resolution = resolution;
        asked->RenderProbe();
        DrawFrame();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot capture"))) << resolution;
        EXPECT_EQ(asked->Texture(), captured);
        EXPECT_FALSE(asked->Pending());
    }
    EXPECT_EQ(ReflectionProbe::CaptureCount(), 1);
}

}  // namespace
}  // namespace engine

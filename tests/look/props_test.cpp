/*
 * Checks small scene props and their helpers, a test for each behaviour. Most build a few nodes
 * from JSON, run a known number of frames and then read transforms, active flags or materials.
 * Frame counts are part of the expected values, because several props move by a fixed step or by
 * the frame time.
 */
#include "engine/render/graphics_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "look/box_wireframe_clip.h"
#include "look/lod_util.h"
#include "look/prop_effects.h"
#include "look/prop_motions.h"
#include "look_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace engine;
using test::Make;
using test::Near;
using testing::ElementsAre;

using PropTest = test::LookTest;

TEST_F(PropTest, DetailCopiesAreFoundByName) {
    const auto model = Make(R"({"components": {"LodGroup": {"lods": [{}, {}, {}]}}, "children": [
        {"name": "Chair", "components": {"MeshRenderer": {}}},
        {"name": "Chair_LOD1", "components": {"MeshRenderer": {}}, "children": [{"name": "Leg_LOD3"}]}
    ]})");
    // In tree order: Chair is 0 and Chair_LOD1 is 1. Leg_LOD3 has no renderer, so it is hidden by
    // its name but appears in neither list below.
    const auto renderers = model->GetComponentsInChildren<Renderer>();
    LODUtil::HideLod(model);
    EXPECT_TRUE(model->Find("Chair")->ActiveSelf());
    EXPECT_FALSE(model->Find("Chair_LOD1")->ActiveSelf());
    EXPECT_FALSE(model->FindDeep("Leg_LOD3")->ActiveSelf());
    EXPECT_THAT(LODUtil::GetLodRender(model),
                testing::Pair(ElementsAre(renderers[0]), ElementsAre(renderers[1])));

    const auto group = model->GetComponent<LodGroup>();
    const auto sizes = [&] {
        std::vector<std::size_t> counts;
        for (const auto& lod : group->Lods()) counts.push_back(lod.renderers.size());
        return counts;
    };
    LODUtil::AddToLod(group, renderers, true);
    // The group has levels 0 to 2, so level 3 does not exist, and asking for it changes nothing:
    // one renderer, one and none.
    LODUtil::AddLOD(group, 3, renderers);
    EXPECT_THAT(sizes(), ElementsAre(1, 1, 0));
    // Chair alone, with no copy named for a level beside it, is added to all three levels on top
    // of what they hold, so 1, 1, 0 becomes 2, 2, 1.
    LODUtil::AddToLod(group, std::span(renderers).first(1), true);
    EXPECT_THAT(sizes(), ElementsAre(2, 2, 1));
    EXPECT_EQ(group->size, 1) << "as a level is written back";
    LODUtil::RecalculateLodGroupBounds(group);
    EXPECT_EQ(group->size, 0) << "bounds of renderers with no mesh";

    // Every call with a missing group does nothing.
    LODUtil::AddToLod(nullptr, renderers, true);
    LODUtil::AddLOD(nullptr, 0, renderers);
    LODUtil::RefreshLOD(nullptr, group->Lods());
    LODUtil::RecalculateLodGroupBounds(nullptr);
}

TEST_F(PropTest, TheWireBoxHidesItsFarEdgesWhenItTurns) {
    const auto camera = Make(R"({"tag": "MainCamera", "components": {"Camera": {}}})");
    camera->LookAt({1, 1, 1});
    const auto box = Node::Create()->AddComponent<BoxWireframeClip>();
    // The edges are created in array order, so a SiblingIndex() below is also the index in
    // lineTransforms.
    for (auto& edge : box->lineTransforms) edge = Node::Create("", box->GetNode());
    const auto hidden = [&] {
        RunFrames();
        std::vector<int> edges;
        for (const auto& edge : box->GetNode()->Children()) {
            if (!edge->ActiveSelf()) edges.push_back(edge->SiblingIndex());
        }
        return edges;
    };
    EXPECT_THAT(hidden(), ElementsAre(1, 4, 9));
    // The camera stands at the origin, so this only flips the vertical part of its view, which
    // does not change the choice of edges.
    camera->LookAt({1, -1, 1});
    EXPECT_THAT(hidden(), ElementsAre(1, 4, 9));
    // Seen from the box, the view turns from (1, -1, 1) to (-1, -1, -1), and three other edges are
    // hidden.
    box->GetNode()->SetEulerAngles({0, 180, 0});
    EXPECT_THAT(hidden(), ElementsAre(2, 7, 10));
}

TEST_F(PropTest, TheFanSpinsUpAndDownAndRaisesItsRibbon) {
    const auto stage = MakeStage();
    const auto ribbon = stage->Find("Box")->GetComponent<MeshRenderer>();
    ribbon->sharedMaterials = {New<Material>(Load<Shader>("shaders/look/FanRibbon.shader"))};
    // The fan gets no reference to its ribbon; the two are just children of the same stage.
    const auto fan = Node::Create("", stage)->AddComponent<FanRot>();
    // Runs up to the given frame and returns the turn made in that frame alone. DeltaAngle() keeps
    // the result right when the angle wraps, as from 350 to 10, which is 20.
    const auto turnInFrame = [&](int frame) {
        RunFrames(frame - 1);
        const float before = fan->GetNode()->LocalEulerAngles().z;
        RunFrames();
        return DeltaAngle(before, fan->GetNode()->LocalEulerAngles().z);
    };
    fan->onOff = true;
    // The fan gains one degree a frame: 19 in frame 19, 20 in frame 20, and still 20 in frame 46,
    // where it has reached its top speed.
    EXPECT_NEAR(turnInFrame(19), 19, 0.01f);
    EXPECT_NEAR(turnInFrame(1), 20, 0.01f);
    EXPECT_NEAR(turnInFrame(26), 20, 0.01f);
    EXPECT_EQ(ribbon->SharedMaterial()->GetFloat("_AniLerp"), 1);
    fan->onOff = false;
    // Slowing down is gentler. The values fit a loss of 0.45 a frame: 20 - 44 * 0.45 = 0.2, and
    // the next step would go below zero, so the fan stands still.
    EXPECT_NEAR(turnInFrame(44), 0.2f, 0.01f);
    EXPECT_EQ(turnInFrame(1), 0);
}

TEST_F(PropTest, GearFollowsABoneThatArrivesLate) {
    const auto prop =
        Make(R"({"components": {"SyncWithABone": {"gear": "@Gear", "rotateSpeed": 90}},
                               "children": [{"name": "Gear", "position": [1, 0, 0]}]})");
    RunFrames(2);
    const auto bone = Node::Create("Root_M", prop);
    RunFrames();
    bone->SetEulerAngles({0, 90, 0});
    // With the frame before the turn this makes 30 frames, one second, so the gear has spun by 90
    // degrees and its right side points up. The turned bone also carries it from (1, 0, 0) to (0,
    // 0, -1).
    RunFrames(29);
    EXPECT_THAT(prop->Find("Gear")->Position(), Near({0, 0, -1}));
    EXPECT_THAT(prop->Find("Gear")->Right(), Near(kUp));
}

TEST_F(PropTest, ALampShowsOneHalfOfItsMaterials) {
    const auto lamp = Make(R"({"children": [{"name": "Glow"}], "components": {
        "MeshRenderer": {"materials": [{}, {}, {}, {}, {}]},
        "SpacePropLightSwitch": {"lightPlane": "@Glow"}}})");
    // A reference, so it follows each switch, while the copy below keeps the full list from before
    // the lamp first ran.
    const auto& shown = lamp->GetComponent<MeshRenderer>()->sharedMaterials;
    const auto all = shown;
    RunFrames();
    // Half of five is two, rounded down: the first two show while the lamp is on, the next two
    // while it is off, and the fifth in neither state.
    EXPECT_THAT(shown, ElementsAre(all[0], all[1]));
    // The returned false is the new state, off.
    EXPECT_FALSE(lamp->GetComponent<ISpacePropClickEvent>()->ClickSwitch());
    EXPECT_THAT(shown, ElementsAre(all[2], all[3]));
    EXPECT_FALSE(lamp->Find("Glow")->ActiveSelf());
}

TEST_F(PropTest, AnOffSwitchTurnsItsKeywordOffOnlyAtOne) {
    const PropertyId off("_LightOff");
    const PropertyId keyword("_LIGHT_ON");
    Material material(New<Shader>(R"({"properties": {"_LightOff": 0}}
---
)"));
    // Within a millionth of 1 the switch reads off; anything further on.
    const std::pair<float, bool> cases[] = {{1, false}, {1.0000001f, false}, {0.999f, true},
                                            {0, true},  {-1, true},          {2, true}};
    for (const auto& [value, on] : cases) {
        // Starts from the opposite state, so the check passes only if the call really sets the
        // keyword.
        material.SetKeyword(keyword, !on);
        material.SetFloat(off, value);
        ShaderUtils::ToggleOffProperty(material, off, keyword);
        EXPECT_EQ(material.IsKeywordEnabled(keyword), on) << value;
    }

    // A material whose shader lacks the property keeps its keyword, whatever it holds.
    Material other(New<Shader>(R"({"properties": {}}
---
)"));
    // With the property in the shader, 0 would turn the keyword on, as in the cases above.
    other.SetFloat(off, 0);
    other.SetKeyword(keyword, false);
    ShaderUtils::ToggleOffProperty(other, off, keyword);
    EXPECT_FALSE(other.IsKeywordEnabled(keyword));
}

TEST_F(PropTest, ParticlesKeepInstancingOnlyWhereTheDeviceHasInstancingAndCompute) {
    const auto caps = GraphicsCaps::Query();
    ASSERT_TRUE(caps.instancing && caps.computeShaders);
    constexpr auto kEffect = R"({"components": {"ParticleSystemInstancingCompatibility": {}},
        "children": [{"name": "Sparks", "components": {"ParticleSystemRenderer": {}}},
                     {"name": "Off", "active": false, "components": {"ParticleSystemRenderer": {}}}]})";
    const auto instanced = [](const Ref<Node>& effect, const char* child) {
        return effect->Find(child)->GetComponent<ParticleSystemRenderer>()->enableGPUInstancing;
    };
    const std::tuple<bool, bool, bool> devices[] = {
        {true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& [instancing, compute, kept] : devices) {
        // Set before the effect is made, because the component decides when it wakes.
        GraphicsCaps::Emulate(GraphicsCaps{.instancing = instancing, .computeShaders = compute});
        const auto effect = Make(kEffect);
        RunFrames();
        EXPECT_EQ(instanced(effect, "Sparks"), kept) << instancing << compute;
        EXPECT_TRUE(instanced(effect, "Off")) << "it was not active at wake";
    }
    // Ends the emulation, so that later tests see the real device again.
    GraphicsCaps::Emulate(std::nullopt);
}

TEST_F(PropTest, OneCubeIsSharedByThoseThatHaveOne) {
    const auto root = Node::Create("Root", Node::Create("RoomObj"));
    constexpr auto kUser = R"({"components": {"SpaceCubemapObject": {"m_cube": "@Cube"}},
                               "children": [{"name": "Cube"}]})";
    const auto first = Make(kUser), second = Make(kUser);
    // A user without a cube comes and goes. If its end counted as one user less, the cube would
    // already leave Root when the first of the others is switched off.
    Make(R"({"components": {"SpaceCubemapObject": {}}})")->DestroyNow();
    first->SetActive(false);
    EXPECT_EQ(root->ChildCount(), 1);
    second->SetActive(false);
    EXPECT_EQ(root->ChildCount(), 0);
    // One user coming back is enough to bring a cube back under Root, and active.
    first->SetActive(true);
    EXPECT_TRUE(root->Child(0)->ActiveInHierarchy());
}

}  // namespace
}  // namespace diorama

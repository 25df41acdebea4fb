/*
 * Checks the model compiler from end to end: a description given as JSON text is compiled, loaded
 * back as a resource, and measured as a mesh, a tree of nodes or a pose. The expected figures are
 * worked out from geometry, so the tests do not lean on a particular layout of vertices. The
 * helpers share the resource name "it.glb", so a build replaces the last one, and a clip must be
 * posed before anything else is compiled. The test of mistakes stops at the compile step and
 * compares the text of the errors.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/timeline/animation_mixer.h"
#include "modeler_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ModelTest : public test::ModelerTest {
protected:
    Ref<Node> Build(const std::string& description) {
        Compile(description);
        return BuiltInResources().Load<Node>("it.glb")->Instantiate();
    }

    // The doubled braces are fmt's escape for literal ones. `parts` is spliced between the
    // brackets as it stands, so it may hold several parts with commas between them.
    Ref<Mesh> MeshOf(const std::string& parts, int shading = 0) {
        Compile(fmt::format(R"({{"shading": {}, "parts": [{}]}})", shading, parts));
        return BuiltInResources().Load<Mesh>("it.glb");
    }

    // Loads the clip from the file compiled last, so the model must come from that same compile.
    // The mixer is kept from call to call and the clip goes to layer 0, which lets a test see that
    // the next clip takes over from the one before.
    static void Pose(const Ref<Node>& model, const std::string& clip, float time) {
        const auto mixer = model->GetOrAddComponent<AnimationMixer>();
        mixer->Layer(0)
            ->Play(BuiltInResources().Load<AnimationClip>("it.glb#" + clip))
            ->SetTime(time);
        mixer->Evaluate();
    }

    // Measures the vertices after skinning and morphing by baking them, as the mesh's own data
    // keeps its rest shape. It takes the first skinned renderer found in the model, so a model
    // under test should hold just one.
    static Bounds Posed(const Ref<Node>& model) {
        const auto baked = New<Mesh>();
        model->GetComponentInChildren<SkinnedMeshRenderer>()->BakeMesh(*baked);
        return baked->LocalBounds();
    }
};

// A hole or a triangle that faces inwards shows in the volume, the more so far from the origin.
TEST_F(ModelTest, SolidsAreClosedAndFaceOutwards) {
    constexpr float kPi = glm::pi<float>();
    // Volumes by the usual formulas. The box rounded by 0.5 is a ball, pi / 6; the capsule is a
    // cylinder of length 1 plus that ball. A tube between two points gains such round ends too,
    // but with a rectangular section it ends flat: 1 * 0.5 * 2 = 1. The globe bends a slab pi wide
    // into half a shell between radii 0.75 and 1.25, whose cubes are 0.422 and 1.953. Half of the
    // carved ball lies inside the box: 2 / 3 * pi * 0.064 = 0.134.
    const std::pair<const char*, float> solids[] = {
        {R"("box": [1, 2, 3])", 6},
        {R"("box": 1, "round": 0.5)", kPi / 6},
        {R"("box": 1, "scale": [-1, 1, 1], "divide": 0.3)", 1},
        {R"("sphere": [1, 0.5, 0.5])", kPi / 3},
        {R"("cushion": [1, 1, 0.4])", 0.19f},
        {R"("cylinder": [0.5, 2], "round": 0.02)", kPi / 2},
        {R"("cone": [1, 3])", kPi},
        {R"("capsule": [0.5, 2])", kPi / 4 + kPi / 6},
        {R"("torus": [1, 0.5])", kPi * kPi / 2},
        {R"("lathe": [[0, 1], [1, 1], [1, 0], [0, 0]])", kPi},
        {R"("tube": [[0, 0, 0], [1, 0, 0]], "radius": 0.5)", kPi / 4 + kPi / 6},
        {R"("tube": {"circle": 1}, "radius": 0.5)", kPi * kPi / 2},
        {R"("tube": [[0, 0, 0], [0, 0, 2]], "section": {"rect": [1, 0.5]})", 1},
        {R"("extrude": {"polygon": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]]}, "depth": 1)",
         3},
        {R"("box": [0.2, 2, 0.2], "divide": 0.1, "deform": {"bend": 90})", 0.08f},
        {R"("box": [3.14159, 3.14159, 0.5], "divide": 0.2, "deform": {"globe": 1})",
         kPi * 2 / 3 * (1.953f - 0.422f)},
        {R"("blend": [{"box": 1}, {"sphere": 0.4, "at": [0.5, 0, 0], "carve": true}], "soft": 0.01)",
         1 - 0.134f},
    };
    for (const auto& [solid, expected] : solids) {
        SCOPED_TRACE(solid);
        const auto mesh = MeshOf(fmt::format(R"({{{}, "at": [5, 6, 7]}})", solid));
        const MeshData& data = mesh->Data();
        double volume = 0, area = 0, agreeing = 0;
        for (std::size_t at = 0; at < data.indices.size(); at += 3) {
            const auto corner = [&](int index) { return data.positions[data.indices[at + index]]; };
            // The length is twice the triangle's area, and the order of the indices decides which
            // way it points.
            const Vector3 normal = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            // The signed volume of the tetrahedron between the origin and the triangle. Over a
            // closed surface the parts outside the solid cancel out, so the offset of the solid
            // does not change the sum.
            volume += glm::dot(corner(0), normal) / 6;
            area += glm::length(normal);
            // Weighs the cosine between the face and the normal stored at its first corner by the
            // doubled area. As `area` is doubled too, the ratio below is a mean cosine: 1 for flat
            // shading, a little less where smooth normals lean away.
            agreeing += glm::dot(normal, data.normals[data.indices[at]]);
        }
        EXPECT_NEAR(volume, expected, expected * 0.05f);
        EXPECT_GT(agreeing / area, 0.9);
    }
}

TEST_F(ModelTest, DefinitionsTakeValuesAndPartsMergeByMaterial) {
    files["kit.json"] = R"({
        "values": {"wood": "#FF0000", "gap": 9},
        "materials": {"shiny": {"color": "#80808080", "shader": "Unlit", "properties": {"_Rim": 3}}},
        "define": {"leg": {"values": {"height": 1}, "box": [0.2, "height", 0.2], "on": 0}}})";
    const auto model =
        Build(R"({"include": "~/kit.json", "values": {"gap": 2}, "shading": 0, "parts": [
        {"use": "leg", "with": {"height": "1 + i"}, "color": "wood", "mirror": "z", "at": [0, 0, 1],
         "repeat": {"count": 3, "step": ["gap", 0, 0]}},
        {"box": 0.1, "on": [1, 0, 0], "material": "shiny"},
        {"node": "Seat_L", "at": [-1, 2, 3], "rotate": 30, "mirror": "x",
         "parts": {"node": "Mark{gap}", "at": [0, 0, 1], "active": false}}]})");

    // The legs stand at x = 0, 2 and 4 with i = 0, 1 and 2, so the last is 1 + 2 = 3 high. With
    // the kit's gap of 9 the far edge would lie at 18.1 instead of 4.1. The mirrored legs at z =
    // -1 give the lower bound of -1.1.
    const auto renderer = model->Find("Mesh")->GetComponent<MeshRenderer>();
    EXPECT_THAT(renderer->LocalBounds().Min(), Near({-0.1f, 0, -1.1f}));
    EXPECT_THAT(renderer->LocalBounds().Max(), Near({4.1f, 3, 1.1f}));
    EXPECT_EQ(renderer->mesh->Data().colors[0], (Color32{255, 0, 0, 255}));
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    const Material& shiny = *renderer->sharedMaterials[1];
    EXPECT_EQ(shiny.MainColor().ToHexRgba(), "80808080");
    // The description does not ask for this surface by name; it goes with the colour's alpha of
    // 0x80.
    EXPECT_EQ(shiny.surface, SurfaceType::Transparent);
    EXPECT_EQ(shiny.shader, Shader::Find("Unlit"));
    EXPECT_EQ(shiny.GetFloat("_Rim"), 3);

    // Turned by 30 degrees, the mark's offset of (0, 0, 1) becomes (0.5, 0, 0.866), which lands it
    // at x = -1 + 0.5 and z = 3 + 0.866. The mirrored seat turns the other way instead of taking a
    // negative scale.
    EXPECT_THAT(model->Find("Seat_L/Mark2")->Position(), Near({-0.5f, 2, 3.866f}));
    EXPECT_THAT(model->Find("Seat_R/Mark2")->Position(), Near({0.5f, 2, 3.866f}));
    EXPECT_THAT(model->Find("Seat_R")->LocalScale(), Near({1, 1, 1}));
    EXPECT_FALSE(model->Find("Seat_R/Mark2")->ActiveSelf());
}

TEST_F(ModelTest, ShadingDarkensWhatIsCovered) {
    // The box hangs 0.05 above the plane from x = 0.05 to 0.95, so the right half is covered and
    // the left half stays open.
    const auto mesh = MeshOf(R"({"plane": 2, "facing": "y", "cells": 8},
                                {"box": [0.9, 0.1, 2], "on": [0.5, 0.05, 0]})",
                             1);
    // Colours exist at vertices only, so this reads the one nearest to the point, or the first of
    // several equally near.
    const auto brightnessAt = [&](const Vector3& point) {
        const MeshData& data = mesh->Data();
        const auto distance = [&](const Vector3& other) { return glm::distance(point, other); };
        return data
            .colors[std::ranges::min_element(data.positions, {}, distance) - data.positions.begin()]
            .g;
    };
    EXPECT_EQ(brightnessAt({-0.75f, 0, 0}), 255);
    EXPECT_LT(brightnessAt({0.5f, 0, 0}), 180);
}

// However the bones' own axes lie, a pose is in the model's.
TEST_F(ModelTest, MirroredLimbsFollowTheirOwnBones) {
    // Root and Arm_L are turned at odd angles, so a pose applied in the bones' own axes would miss
    // the bounds below. The right-hand bones and the right half of the skin come from `mirror`
    // alone.
    const auto model = Build(R"({
        "rig": {"Root": {"rotate": [10, 20, 30]},
                "Arm_L": {"parent": "Root", "at": [-1, 0, 0], "rotate": [5, 40, 0], "mirror": "opposed"},
                "Hand_L": {"parent": "Arm_L", "at": [-2, 0, 0], "tip": [-3, 0, 0], "angles": [3, 7, 5], "mirror": "opposed"}},
        "parts": {"node": "Skin", "parts": {"tube": [[-1, 0, 0], [-3, 0, 0]], "radius": 0.1,
                                            "skin": "*_L", "mirror": "x"}},
        "poses": {"bent": {"Hand_L": [0, 0, -90]}},
        "clips": {"Left": {"length": 2, "keys": {"1": "bent"}},
                  "Right": {"length": 2, "keys": {"1": ["~bent", {"Root": {"move": [0, 0, 1]}}]}}}})");
    for (const char* hand : {"Hand_L", "Hand_R"}) {
        EXPECT_THAT(model->FindDeep(hand)->LocalEulerAngles(), Near({3, 7, 5}, 0.01f));
    }

    // At 1.5 the only key, at 1, has passed and its pose holds. Turning by -90 about z sends the
    // hand's (-1, 0, 0) to (0, 1, 0), so the left side stops at x = -2 and rises to y = 1, each
    // widened by the tube's 0.1, while the right arm still reaches 3.
    Pose(model, "Left", 1.5f);
    EXPECT_THAT(Posed(model).Min(), Near({-2.1f, -0.1f, -0.1f}, 0.05f));
    EXPECT_THAT(Posed(model).Max(), Near({3.1f, 1.1f, 0.1f}, 0.05f));
    // The "~" gives the pose to the other side, and Root's move adds 1 to z. The lower bound of
    // -3.1 also shows that the left hand, bent by the clip before, is straight again.
    Pose(model, "Right", 1);
    EXPECT_THAT(Posed(model).Min(), Near({-3.1f, -0.1f, 0.9f}, 0.05f));
    EXPECT_THAT(Posed(model).Max(), Near({2.1f, 1.1f, 1.1f}, 0.05f));
}

// Built afresh, the larger sphere and the longer tube would have more vertices.
TEST_F(ModelTest, MorphsKeepTheVerticesAndClipsDriveThem) {
    const auto model = Build(R"({"morphs": ["idle", "grow"], "parts": [
        {"node": "Face", "morph": {"grow": {"at": [1, 0, 0]}}, "parts": [
            {"sphere": 0.1, "morph": {"grow": {"sphere": 1}}},
            {"values": {"far": 0.2}, "tube": [[0, 0, 0], [0, "far", 0]], "radius": 0.05,
             "morph": {"grow": {"values": {"far": 2.95}}}}]},
        {"box": 1}],
        "clips": {"Puff": {"length": 2, "loop": true, "keys": {"1": {"Face": {"morph": {"grow": 1}}}}}}})");
    EXPECT_TRUE(model->Find("Mesh")->GetComponent<MeshRenderer>());
    const auto face = model->Find("Face")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(face->mesh->GetBlendShapeIndex("grow"), 1);
    // Puff has no key for shape 0, so playing it must leave this weight alone.
    face->SetBlendShapeWeight(0, 40);
    Pose(model, "Puff", 1);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 40);
    // Fully grown, the tube ends at 2.95 + 0.05 = 3 and the sphere of radius 1 reaches down to -1.
    EXPECT_NEAR(Posed(model).Max().y, 3, 0.01f);
    EXPECT_NEAR(Posed(model).Min().y, -1, 0.01f);
    EXPECT_NEAR(Posed(model).center.x, 1, 0.01f);
    // The loop brings 3.5 back to 1.5, halfway between the key at 1 and the end at 2, where a
    // looping clip is at rest again. The sphere's radius is then (0.1 + 1) / 2 = 0.55.
    Pose(model, "Puff", 3.5f);
    EXPECT_NEAR(Posed(model).Min().y, -0.55f, 0.01f);
}

TEST_F(ModelTest, MistakesNameTheirFileAndPlace) {
    // Lies beside the description, so the include is found relative to art/. A mistake inside a
    // definition is told at its place in the kit, but one in `with` at the part that uses it.
    files["art/kit.json"] = R"({"define": {"loop": {"use": "loop"}, "bad": {"box": [1, 0, 1]}}})";
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"box": 1, "rond": 1})", R"(art/it.model: parts[0]: "rond" means nothing here)"},
        {R"({"box": [1, "2 * wide", 1]})", R"(parts[0].box[1]: there is no value "wide")"},
        {R"({"box": "1 / 0"})", "parts[0].box: the result is out of range"},
        {R"({"box": "(1"})", "parts[0].box: cannot read"},
        {R"({"box": "a", "values": {"a": "a"}})", "refers to itself"},
        {R"({"box": 1, "color": "rosy"})", R"(parts[0].color: there is no colour "rosy")"},
        {R"({"box": 1, "material": "fur"})", "parts[0].material: there is no such material"},
        {R"({"box": 1, "skin": "Leg"})", R"(parts[0].skin: no bone fits "Leg")"},
        {R"({"box": 1, "morph": {"smile": {}}})", "parts[0].morph.smile: is not listed"},
        {R"({"lathe": [[0, 0], [0, 0]]})", "parts[0].lathe: has too few"},
        {R"({"use": "bad"})", "art/kit.json: define.bad.box: expected three sizes"},
        {R"({"use": "bad", "with": {"size": 1}})",
         "parts[0].with.size: the definition has no such"},
        {R"({"use": "loop"})", "refers to itself"},
        {R"({"box": 1,})", "art/it.model: parse error at line 1"},
    };
    for (const auto& [part, message] : mistakes) {
        EXPECT_THAT(
            [&] { Compile(fmt::format(R"({{"include": "kit.json", "parts": [{}]}})", part)); },
            ThrowsMessage<Error>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace engine

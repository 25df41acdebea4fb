/*
 * Renders a whole room described in JSON and compares a strip of its floor with the floor's own
 * base color. The template goes to the resource folder as a file and is loaded back by name, so
 * reading, building the nodes and drawing are all exercised together. The finished picture is also
 * saved, while the pixel check covers the floor alone.
 */
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene.h"
#include "support/gl/gl_test.h"

namespace engine {
namespace {

// The floor's top lies at y = 0: its center is at -0.1 and half its height of 0.2 is 0.1. The test
// samples that plane, so moving or scaling the floor must be matched there, as must a new floor
// color.
constexpr const char* kRoom = R"({"children": [
  {"name": "Camera", "tag": "MainCamera", "position": [6, 6.2, -6], "rotation": [30, -45, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 4.2}}},
  {"name": "Sun", "rotation": [50, -25, 0], "components": {"Light": {"color": "#FFF3E0"}}},
  {"name": "Air", "components": {"Environment": {"skybox": {"shader": "Sky"}}}},
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [4, 0.2, 4], "components": {"MeshRenderer":
    {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#F0CFA8"}}]}}},
  {"name": "Left", "position": [-2.1, 1.4, 0], "scale": [0.2, 3.2, 4], "components": {"MeshRenderer":
    {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#FBE3DA"}}]}}},
  {"name": "Right", "position": [-0.1, 1.4, 2.1], "scale": [4.2, 3.2, 0.2], "components":
    {"MeshRenderer": {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#FBE3DA"}}]}}},
  {"name": "Box", "position": [-1.2, 0.5, 1.2], "rotation": [0, 20, 0], "components":
    {"MeshRenderer": {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#9FD6C4"}}]}}},
  {"name": "Ball", "position": [0.8, 0.6, 0.6], "scale": 1.2, "components": {"MeshRenderer":
    {"mesh": "Sphere", "materials": [{"properties": {"_BaseColor": "#F59A9A", "_Smoothness": 0.6}}]}}},
  {"name": "Head", "position": [-1, 0.5, -1.1], "components": {"MeshRenderer":
    {"mesh": "Sphere", "materials": [{"properties": {"_BaseColor": "#FFD9BF"}}]}}},
  {"name": "Pole", "position": [0.2, 1, -1.6], "scale": [0.06, 2, 0.06],
   "components": {"MeshRenderer": {"mesh": "Cube"}}},
  {"name": "Sparkles", "position": [-1.2, 1.1, 1.2], "components": {
    "ParticleSystem": {"prewarm": true, "rateOverTime": 8, "startSize": [0.2, 0.4], "sway": 0.3,
      "startSpeed": 0.7, "startColors": ["#FFF2A8", "#FFFFFF"],
      "sizeOverLifetime": [[0, 0], [0.2, 1], [1, 0]]},
    "ParticleSystemRenderer": {"materials": [{"shader": "Particle",
      "properties": {"_Sparkle": 1, "_Softness": 0.2}}]}}},
  {"name": "Glass", "position": [1.2, 0.4, -1.1], "scale": 0.8, "components": {"MeshRenderer":
    {"mesh": "Sphere", "materials": [{"surface": "Transparent",
      "properties": {"_BaseColor": "#9CCBFF70", "_Smoothness": 0.9, "_Rim": 0.6}}]}}}
]})";

class LookTest : public test::GlTest {
protected:
    LookTest() : GlTest(900, 1000) {}
};

TEST_F(LookTest, ARoomFromATemplateIsWellExposedAndItsFloorHasNoAcne) {
    // The file must exist before the load below, which asks for it by its name without the
    // extension.
    WriteFileAtomically(options.platform.folders.resources / "room.json", kRoom);
    Scene::Load("Room", BuiltInResources().Load<Node>("room"));
    QualitySettings::Get().Pipeline().msaaSampleCount = 4;
    RunFrames();
    SaveScreen("room");

    const Image screen = Screen();
    // Points 0.02 apart, just inside the floor's edge at x = 2, lie close enough together to meet
    // dark self-shadowing stripes. The tolerance of 18 leaves room for shading, yet a floor too
    // dark or too bright fails.
    for (float x = 1.75f; x < 1.95f; x += 0.02f) {
        // The camera is the template's own, found by its MainCamera tag.
        const Vector2Int pixel = Camera::Main()->WorldToScreenPoint({x, 0, -0.6f});
        EXPECT_THAT(screen.At(pixel.x, pixel.y), test::IsColor({0xF0, 0xCF, 0xA8, 255}, 18));
    }
}

}  // namespace
}  // namespace engine

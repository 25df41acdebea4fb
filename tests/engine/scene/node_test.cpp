/*
 * Checks how nodes are placed, kept, loaded and copied. The placement tests work on nodes made in
 * code; the others write JSON templates into the resource folder, load them by name, and look at
 * the scene, the clone or the error that results. The two types declared first give the templates
 * an asset and a component with references to fill in.
 */
#include "engine/scene/assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;

struct Palette : Object {
    Color tint;
    FIELDS(tint)
};

// Holds a plain value, weak references to a node and to components, and an asset, so one template
// can try each kind of field. The names in FIELDS are the keys that the JSON uses.
struct Pointer : Component {
    float speed = 1;
    Weak<Node> target;
    std::vector<Weak<Pointer>> peers;
    Ref<Palette> palette;
    FIELDS(speed, target, peers, palette)
};
// Templates name the component by this registered name, under "components".
REGISTER_TYPE(Pointer);

class NodeTest : public test::EngineTest {
protected:
    // Writes where BuiltInResources looks, so "room.json" can then be loaded as "room".
    void Write(const std::string& file, std::string_view text) {
        WriteFileAtomically(options.platform.folders.resources / file, text);
    }
};

TEST_F(NodeTest, PlacementFollowsTheParent) {
    const auto parent = Node::Create("parent");
    const auto child = Node::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});
    EXPECT_THAT(child->Position(), Near({1, 0, 0}));

    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vector3(2));
    child->SetLocalEulerAngles({0, -135, 0});
    // The offset (1, 0, 0) is doubled to (2, 0, 0) by the parent's scale, and its yaw of 90
    // degrees turns +x to -z, which gives (0, 0, -2).
    EXPECT_THAT(child->Position(), Near({0, 0, -2}));
    // The yaws add up to 90 - 135 = -45, which is reported as 315.
    EXPECT_THAT(child->EulerAngles(), Near({0, 315, 0}));
    EXPECT_THAT(MultiplyPoint(child->WorldToLocal(), child->TransformPoint({1, 2, 3})),
                Near({1, 2, 3}));

    // Keep::World rewrites the local values so that the node stays put. Without a parent they
    // equal the world's: place (0, 0, -2) and scale 2.
    child->SetParent(nullptr, Keep::World);
    EXPECT_THAT(child->LocalPosition(), Near({0, 0, -2}));
    EXPECT_THAT(child->LocalScale(), Near({2, 2, 2}));
    child->SetParent(parent);
    // Here the local values are kept instead: (0, 0, -2) is doubled to (0, 0, -4) and turned by 90
    // degrees to (-4, 0, 0).
    EXPECT_THAT(child->Position(), Near({-4, 0, 0}));
    // The child is below the parent already, so this would close a loop.
    EXPECT_THROW(parent->SetParent(child), Error);
}

// A pose set again each frame, as an animation that has ended holds it, moves nothing: what is
// stored is normalised, and an unnormalised rotation is compared as it will be stored.
TEST_F(NodeTest, ARotationSetAgainIsNoMove) {
    const auto node = Node::Create("node");
    const Quaternion unnormalised(2, 0, 2, 0);
    node->SetLocalRotation(unnormalised);
    const std::uint32_t version = node->WorldVersion();
    node->SetLocalRotation(unnormalised);
    // A new node is at the origin, so this too sets what is already there.
    node->SetLocalPosition({});
    EXPECT_EQ(node->WorldVersion(), version);
    node->SetLocalRotation(Quaternion(1, 0, 0, 0));
    EXPECT_NE(node->WorldVersion(), version);
}

TEST_F(NodeTest, ASingleLoadSparesOnlyWhatIsKeptAcrossScenes) {
    // The variable holds the inner node, so keeping it across scenes has to keep its parent as
    // well.
    const auto kept = Node::Create("inner", Node::Create("kept"));
    const auto lost = Node::Create("lost");
    kept->KeepAcrossScenes();
    Write("room.json", R"({"children": [{"name": "sun"}, {"name": "moon", "active": false}]})");
    const auto source = BuiltInResources().Load<Node>("room");

    const auto room = Scene::Load("room", source);
    const auto extra = Scene::Load("extra", source, LoadMode::Additive);
    EXPECT_EQ(FindNode("kept/inner"), kept);
    // The moon was loaded inactive, and FindNode passes over inactive nodes.
    EXPECT_FALSE(lost || FindNode("moon"));
    // The additive load leaves the first scene active, and new nodes go to the active one.
    EXPECT_EQ(Node::Create()->GetScene(), room);

    room->Unload();
    EXPECT_EQ(Scene::Active(), extra);
    // The parent given here was destroyed by the first load, so the new node does not outlive the
    // next frame.
    const auto late = Node::Create("late", lost);
    RunFrames();
    EXPECT_FALSE(late);
}

TEST_F(NodeTest, AClonesReferencesPointIntoTheClone) {
    Write("props/warm.json", R"({"tint": "#FF8000"})");
    // A reference that starts with @ leads to a node: by path, by the name of a deeper node, or
    // with a dot to the node itself. For a field of component type it gives that node's component.
    // The palette's ./ is relative to the folder of this file, props.
    Write("props/lamp.json", R"({
        "components": {"Pointer": {"target": "@shade/bulb", "peers": ["@bulb", "@."],
                                   "palette": "./warm"}},
        "children": [{"name": "shade", "children": [
            {"name": "bulb", "components": {"Pointer": {"enabled": false}}}]}]})");
    // Builds on the lamp and states just the differences. Speed is replaced while the other fields
    // stay, and the child called shade is matched by name and moved, not added a second time.
    Write("tall.json", R"({"template": "props/lamp", "layer": "Furniture",
        "components": {"Pointer": {"speed": 3}}, "children": [{"name": "shade", "position": [0, 2, 0]}]})");

    const auto copy = BuiltInResources().Load<Node>("tall")->Instantiate();
    const auto pointer = copy->GetComponent<Pointer>();
    const auto bulb = copy->Find("shade/bulb");
    EXPECT_EQ(copy->Name(), "tall(Clone)");
    EXPECT_EQ(pointer->speed, 3);
    // The target must be the bulb of the copy, not the one in the template it was made from.
    EXPECT_TRUE(pointer->target == bulb);
    EXPECT_TRUE(pointer->peers.at(0) == bulb->GetComponent<Pointer>() &&
                pointer->peers.at(1) == pointer);
    EXPECT_FALSE(pointer->peers.at(0)->Enabled());
    // Assets are shared by the clones, and the short and the full name lead to the same object.
    EXPECT_EQ(pointer->palette, BuiltInResources().Load<Palette>("props/warm.json"));
    // The layer was set on the root alone, so it has to reach the nodes below.
    EXPECT_EQ(bulb->Layer(), NameToLayer("Furniture"));
    EXPECT_THAT(bulb->Position(), Near({0, 2, 0}));
}

TEST_F(NodeTest, ABrokenTemplateNamesTheFileAndThePlace) {
    // Pairs a template with the start of its message. A child without a name is called by its
    // index, as in a/children[0], and the last template is stored under the very name it builds
    // on.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"name\" 1}", "parse error at line 2, column 8"},
        {R"({"children": [{"name": "a", "children": [{"postion": 1}]}]})",
         "a/children[0].postion: unknown key"},
        {R"({"children": [{"name": "a", "components": {"Pointer": {"target": "@b"}}}]})",
         R"(a:Pointer.target: there is no node "@b")"},
        {R"({"components": {"Pointer": {"palette": "../up"}}})",
         "Pointer.palette: ../up: there is no such asset"},
        {R"({"components": {"Painter": {}}})", R"(there is no component "Painter")"},
        {R"({"template": "bad"})", "template: bad.json: it contains itself"},
    };
    for (const auto& [text, problem] : cases) {
        // The same file is written anew each round, so a failed load must leave nothing behind
        // that would answer for the next.
        Write("bad.json", text);
        EXPECT_THAT([] { BuiltInResources().Load<Node>("bad"); },
                    testing::ThrowsMessage<AssetError>(
                        testing::StartsWith(std::string("bad.json: ") + problem)));
    }
}

}  // namespace
}  // namespace engine

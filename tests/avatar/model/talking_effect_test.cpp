/*
 * Steps TalkingEffect frame by frame on avatars built from bare nodes and reads the blend shape
 * weights back. Head() supplies meshes whose shapes move nothing, so the weights are the whole
 * result. The first test follows the swing of the mouth and then the clean-up; the second covers
 * an avatar without a head mesh.
 */
#include "avatar/model/talking_effect.h"

#include <gmock/gmock.h>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

class TalkingEffectTest : public test::GlTest {
protected:
    // Hides the base fixture's Logged(), hence the qualified call inside. The whole text of an
    // entry must match, not a part of it.
    bool Logged(std::string_view text) const {
        return std::ranges::any_of(test::GlTest::Logged(),
                                   [&](const base::LogEntry& entry) { return entry.text == text; });
    }

    /// A head mesh of 15 shapes under `parent`, named `name`, with shape 11 at 7.
    static Ref<engine::SkinnedMeshRenderer> Head(const Ref<engine::Node>& parent,
                                                 const char* name) {
        // Data() is copied by the auto, so the shapes are added to this copy before a new mesh is
        // made from it.
        auto data = engine::PrimitiveMesh(engine::PrimitiveType::Quad)->Data();
        for (int shape = 0; shape < 15; ++shape)
            data.blendShapes.push_back({fmt::format("shape{}", shape),
                                        std::vector(data.positions.size(), Vector3(0, 0, 0))});
        const auto skin =
            engine::Node::Create(name, parent)->AddComponent<engine::SkinnedMeshRenderer>();
        skin->mesh = New<engine::Mesh>(data);
        // Not zero, so that putting the old weight back can be told from clearing it.
        skin->SetBlendShapeWeight(TalkingEffect::INDEX_2, 7);
        return skin;
    }
};

TEST_F(TalkingEffectTest, TheMouthOpensAndClosesFrameByFrameAndIsPutBackAfterFiveSeconds) {
    const auto avatar = engine::Node::Create("Avatar");
    // Nested one level deeper than the other head and made before it, yet Meshes() must list it
    // second.
    const auto lod = Head(engine::Node::Create("Body", avatar), "head_LOD1");
    const auto head = Head(avatar, "head");
    Head(avatar, "Head");  // the names are exact
    TalkingEffect::AttachEffect(avatar);
    TalkingEffect::AttachEffect(avatar);  // one is enough
    TalkingEffect::AttachEffect(nullptr);
    ASSERT_EQ(avatar->GetComponents<TalkingEffect>().size(), 1u);
    const auto effect = avatar->GetComponent<TalkingEffect>();

    std::vector<float> d;
    std::vector<float> e;
    // One full swing takes 40 frames; the two more show the next one starting.
    for (int frame = 0; frame < 42; ++frame) {
        RunFrames(1);
        d.push_back(head->GetBlendShapeWeight(TalkingEffect::INDEX_2));
        e.push_back(head->GetBlendShapeWeight(TalkingEffect::INDEX_3));
        ASSERT_EQ(head->GetBlendShapeWeight(TalkingEffect::INDEX_1), 50);
        ASSERT_EQ(lod->GetBlendShapeWeight(TalkingEffect::INDEX_2), d.back());
    }
    EXPECT_THAT(effect->Meshes(), testing::ElementsAre(head, lod));
    EXPECT_TRUE(Logged("TalkingEffect: SkinnedMeshRenderer BlendShape count=2"));
    // 2.25 up to 45 in 20 frames, back to 0 in 20 more, and up again.
    EXPECT_EQ(d[0], 2.25f);
    EXPECT_EQ(d[19], 45);
    EXPECT_EQ(d[20], 42.75f);
    EXPECT_EQ(d[39], 0);
    EXPECT_EQ(d[40], 2.25f);
    // The same swing in steps of 1: up to 20 at frame 19, back to 0 at frame 39, and up again from
    // frame 40.
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[19], 20);
    EXPECT_EQ(e[20], 19);
    EXPECT_EQ(e[39], 0);
    EXPECT_EQ(e[40], 1);

    // These seconds come on top of the 42 frames, so the five-second limit is well past. The
    // component is then gone, and the shapes are back at the weights they had before it: 7 for
    // INDEX_2, 0 for the other two.
    RunSeconds(5);
    EXPECT_FALSE(avatar->GetComponent<TalkingEffect>());
    EXPECT_EQ(head->GetBlendShapeWeight(TalkingEffect::INDEX_1), 0);
    EXPECT_EQ(head->GetBlendShapeWeight(TalkingEffect::INDEX_2), 7);
    EXPECT_EQ(lod->GetBlendShapeWeight(TalkingEffect::INDEX_3), 0);
}

TEST_F(TalkingEffectTest, WithNoHeadItDoesNothingAndStays) {
    const auto avatar = engine::Node::Create("Avatar");
    TalkingEffect::AttachEffect(avatar);
    // Longer than the five seconds after which an effect with meshes takes itself away.
    RunSeconds(6);
    EXPECT_TRUE(avatar->GetComponent<TalkingEffect>());
    EXPECT_TRUE(Logged("TalkingEffect: SkinnedMeshRenderer BlendShape count=0"));
}

}  // namespace
}  // namespace diorama

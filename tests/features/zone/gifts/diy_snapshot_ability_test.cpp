/*
 * Takes two snapshots in a row from the edit camera's place and checks the render request, the
 * saved file and that the edit scene is left as it was found.
 */
#include "features/zone/gifts/diy_snapshot_ability.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "support/zone/diy_edit_test.h"

namespace diorama {
namespace {

using test::DiyEditTest;

TEST_F(DiyEditTest, TheSnapshotIsOneSquareRequestAsWideAsTheScreenWhoseFileEachReplaces) {
    OpenEditor();
    Pick(2);
    const auto snapshots = Zone()->GetAbility<PersonalZoneSnapshotDiyAbility>();
    const auto edit = PersonalZoneDiyEditScene::Instance();
    const Vector3 at = edit->cam->GetNode()->Position();
    const auto take = [&] {
        return Await(snapshots->SpaceSnapshotDiy(edit->cam, {at.x, 17.2f, at.z},
                                                 edit->cam->GetNode()->EulerAngles(), 0.52f));
    };
    const std::optional<std::string> first = take();
    const auto& request = snapshots->Request();
    ASSERT_TRUE(request);
    const int width = engine::Platform::Get().screen.width;
    EXPECT_EQ(request->Width, width);
    // The height follows the screen's width, so the screen's own height plays no part.
    EXPECT_EQ(request->Height, width);
    EXPECT_TRUE(request->IsTransparent);
    EXPECT_TRUE(request->Square);
    EXPECT_EQ(request->SaveImgName, "SpaceDiySnapShot.png");
    // Both snapshots are saved under one name, so the second gives the same path again. Whoever
    // still needs the first picture must have read or copied it before another is taken.
    const std::optional<std::string> second = take();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ends_with("SpaceDiySnapShot.png")) << *first;
    EXPECT_EQ(second, first);
    // The hidden camera lives only for the render, and the edit camera stays as it was.
    for (const auto& root : engine::AllRoots()) EXPECT_NE(root->Name(), "InnerSnapshotCamera");
    EXPECT_EQ(edit->cam->GetNode()->Position(), at);
}

}  // namespace
}  // namespace diorama

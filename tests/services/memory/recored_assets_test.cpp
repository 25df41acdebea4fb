/*
 * Records asset paths on a component and saves them as a quoted preload list, next to the folder
 * that holds the resources.
 */
#include "services/memory/recored_assets.h"

#include "support/host/host_test.h"

namespace diorama {
namespace {

using RecoredAssetsTest = test::HostTest;

TEST_F(RecoredAssetsTest, APreloadListOfDistinctTemplatesInQuotes) {
    const auto recorder = engine::Node::Create("Recorder")->AddComponent<RecoredAssets>();
    EXPECT_EQ(RecoredAssets::Inst(), recorder);
    // The repeated prefab is written once and the image is left out; the entries keep their order
    // of arrival.
    for (const char* path : {"a.prefab", "b.prefab", "a.prefab", "c.png"}) recorder->Add(path);
    recorder->onSave();
    EXPECT_EQ(ReadFile(RecoredAssets::PreloadFile()), "\"a.prefab\",\n\"b.prefab\"");
    EXPECT_EQ(RecoredAssets::PreloadFile().parent_path(),
              options.platform.folders.resources.parent_path().parent_path().lexically_normal());
}

}  // namespace
}  // namespace diorama

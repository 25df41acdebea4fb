#include "avatar/model/avatar.h"
#include "avatar_support/mannequin_test.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

using SampleWardrobeTest = test::SamplePackTest;

TEST_F(SampleWardrobeTest, EveryDressAssetCanBeWorn) {
    const auto actor = New<Actor>(test::UserWearing({}), BusinessType::UserAvatar);
    Await(actor->WaitInit());
    int tried = 0;
    for (const auto& [id, row] : SchemaTool::GetTable<::Asset::AssetList, std::string>()) {
        if (!AssetSlot::Of(id).slotType) continue;
        const auto status =
            ServiceAssetMgr::Instance()->GetResourceStatus(id, BusinessType::Global);
        actor->ClearToDefault();
        Await(WhenDone(actor->Add(id)));
        EXPECT_EQ(actor->GetAvatar()->GetDressupFromAssetIds({id}).size(),
                  status == ResourceStatus::ResourceValid)
            << id;
        ++tried;
    }
    EXPECT_GT(tried, 30);
}

}  // namespace
}  // namespace diorama

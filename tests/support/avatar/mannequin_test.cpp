/*
 * Swaps the mannequin's packages in for a test and builds users who wear given clothes.
 */
#include "support/avatar/mannequin_test.h"

#include "catalog/schema_tool.h"
#include "services/assets/asset_loading.h"

namespace test {

void MountMannequin(engine::StartOptions& options) {
    ShipPack(options);
    engine::Folders& folders = options.platform.folders;
    folders.streaming = SamplePackFolder().parent_path() / "mannequin" / "builtin";
    // The fixture's base has already started the engine when this runs. The options alone would
    // count only from the next start, so the running platform gets the folders too.
    engine::Platform::Get().folders = folders;
    diorama::MountBuiltInPackages();
    diorama::SchemaTool::OnInitConfTable();
}

base::Ref<diorama::asset_user_info> UserWearing(const diorama::AssetIds& clothes, int sex,
                                                const std::string& userId) {
    const auto user = diorama::asset_user_info::CreateDefaultInfo();
    user->userinfos->userid = userId;
    user->userinfos->sex = sex;
    user->userinfos->dress_data->dress[diorama::kNormalDress].item = clothes;
    return user;
}

}  // namespace test

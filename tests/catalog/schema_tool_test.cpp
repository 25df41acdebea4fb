/*
 * Checks how the catalog's tables are loaded, indexed and cached, against tables held in memory
 * instead of files. The fixture installs those tables and records the host's log lines. Each test
 * fills in rows or damages a file, starts a load, and then compares the lookups with the list of
 * addresses read. Rows and files must be set up before the load that reads them, because a
 * repeated load changes nothing.
 */
#include "catalog/schema_tool.h"

#include <set>

#include "catalog/conf.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/platform.h"
#include "support/allocations.h"
#include "support/base_test.h"
#include "support/catalog/memory_tables.h"

namespace diorama {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class SchemaToolTest : public test::BaseTest {
protected:
    // Keeps only the last argument of a host call, which has to hold a string, since std::get
    // throws for another type.
    SchemaToolTest() {
        engine::Platform::Get().hostCall = [this](auto, auto, auto arguments) {
            hostLog_.push_back(std::get<std::string>(arguments.back()));
            return engine::HostValue();
        };
    }

    // Static, so that it can be handed as a plain callable to the ThrowsMessage checks.
    static void Init() { SchemaTool::InitAsync().Result(); }

    std::vector<std::string> hostLog_;
    Ref<test::MemoryTables> tables_ = test::MemoryTables::Install();
};

TEST_F(SchemaToolTest, ReadsEachFileOnceWhenTheAssetListArrives) {
    // The pid is above 4294967295, so a lookup that narrowed it to 32 bits would fail below.
    tables_->Add<::Asset::AssetList>("pid: 5000000000 asset_id: '303252071463989249'");
    const TaskSource<> arrival;
    // Holds the load back until SetResult, which leaves time to look at the state before the asset
    // list arrives.
    tables_->asyncGate = arrival.GetTask();

    const Task<> init = SchemaTool::InitAsync();
    EXPECT_THAT([] { SchemaTool::GetPropertyId("1"); },
                ThrowsMessage<Error>("表：AssetList 没有初始化，请先调用 InitTableMapSync 初始化"));
    EXPECT_EQ(hostLog_.size(), 1u);
    arrival.SetResult();
    init.Result();
    EXPECT_THAT(hostLog_, testing::ElementsAre("tag: [AppLaunch] log: UnityAppInit|AssetConf|Start",
                                               "tag: [AppLaunch] log: UnityAppInit|AssetConf|End"));

    // The vector and the set have the same size, so no address was read twice.
    EXPECT_EQ(tables_->loads.size(), 27u);
    EXPECT_EQ(std::set(tables_->loads.begin(), tables_->loads.end()).size(), 27u);
    EXPECT_EQ(tables_->loads.front(), "Assets/Conf/Datas/assetlist.bytes");
    // A successful load keeps one handle open; the failed preload further down ends with none.
    EXPECT_EQ(tables_->openHandles, 1);
    EXPECT_EQ(SchemaTool::GetPropertyId("303252071463989249"), 5000000000);
    EXPECT_EQ(SchemaTool::GetAssetId(5000000000), "303252071463989249");
    EXPECT_EQ(SchemaTool::GetPropertyId("7"), -1);
    EXPECT_EQ(SchemaTool::GetAssetId(7), std::nullopt);
    // The id has 18 characters, more than libstdc++ stores inside a std::string, so a temporary
    // key would count as an allocation there.
    EXPECT_EQ(test::CountAllocations([] { SchemaTool::GetPropertyId("303252071463989249"); }), 0);

    SchemaTool::GetUrgeData();
    SchemaTool::GetPassiveAniTriggerData();
    SchemaTool::GetPassiveAniTriggerData();
    // Three calls add one load, 27 to 28: the repeated call is answered from what was already
    // read.
    EXPECT_EQ(tables_->loads.size(), 28u);
}

TEST_F(SchemaToolTest, TheFirstRowOfAKeyWinsAndMapsNeverChange) {
    for (const char* row : {"id: 7 mainType: 1", "id: 3", "id: 7 mainType: 2"}) {
        tables_->Add<cfg::TbSlotType>(row);
    }
    tables_->Add<::Asset::AssetList>("pid: 1 asset_id: 'a'");
    tables_->Add<::Asset::AssetList>("pid: 2 asset_id: 'a'");
    Init();
    // This pointer is used after the second Init, so a map rebuilt by that call would leave it
    // dangling or unequal.
    const auto* seven = SchemaTool::GetTableItem<cfg::TbSlotType, int>(7);
    Init();

    EXPECT_EQ(seven->maintype(), 1);
    // Rows keep the order of their first appearance, 7 before 3, and are not sorted by key.
    EXPECT_THAT((SchemaTool::GetTable<cfg::TbSlotType, int>()),
                testing::ElementsAre(testing::Pair(7, seven), testing::Key(3)));
    EXPECT_EQ(SchemaTool::GetPropertyId("a"), 1);
    // A duplicate is dropped per map: 'a' keeps pid 1, yet pid 2 is a new key in the other
    // direction and still finds 'a'.
    EXPECT_EQ(SchemaTool::GetAssetId(2), "a");
}

TEST_F(SchemaToolTest, TheKeyTypeIsPartOfAMapsIdentity) {
    tables_->Add<cfg::TbUrgeData>("id: -4");
    Init();
    EXPECT_TRUE((SchemaTool::GetTableItem<cfg::TbUrgeData, std::int64_t>(-4)));
    // The table is loaded, but only under 64-bit keys, so asking with int counts as not
    // initialised.
    EXPECT_THAT(([] { SchemaTool::GetTableItem<cfg::TbUrgeData, int>(-4); }),
                ThrowsMessage<Error>(HasSubstr("表：TbUrgeData 没有初始化")));
}

TEST_F(SchemaToolTest, AMissingFileStopsTheLoadAndIsNotTriedAgain) {
    tables_->files.erase(TableAddress("tbfoottypedata"));
    EXPECT_THAT(Init, ThrowsMessage<Error>(HasSubstr("tbfoottypedata.bytes")));
    // What was read before the failure stays usable, while the missing table and TbHandTypeData
    // throw.
    EXPECT_NO_THROW((SchemaTool::GetTable<cfg::TbSlotType, int>()));
    EXPECT_THROW((SchemaTool::GetTable<cfg::TbFootTypeData, int>()), Error);
    EXPECT_THROW((SchemaTool::GetTable<cfg::TbHandTypeData, int>()), Error);

    EXPECT_THROW(SchemaTool::OnInitConfTable(), Error);
    // The count covers both attempts and stays short of the 27 of a full load.
    EXPECT_EQ(tables_->loads.size(), 18u);
    EXPECT_THAT(hostLog_, testing::ElementsAre(testing::EndsWith("|Start")));
}

TEST_F(SchemaToolTest, AFailedPreloadNamesItsAddressAndReleasesItsHandle) {
    // The entry stays but has no content, unlike the erased entry in the test above.
    tables_->files[TableAddress("assetlist")].reset();
    EXPECT_THAT(Init, ThrowsMessage<Error>(HasSubstr("Assets/Conf/Datas/assetlist.bytes")));
    EXPECT_EQ(tables_->openHandles, 0);
    EXPECT_EQ(tables_->loads.size(), 1u);
}

TEST_F(SchemaToolTest, WrappersAreCachedAndNeedNoColdStart) {
    tables_->Add<cfg::TbDollStickerMoodData>("configId: 4 width: 1");
    tables_->Add<cfg::TbDollStickerMoodData>("configId: 4 width: 2");
    const auto first = Conf::Get<DollStickerMoodDataConf>();
    EXPECT_EQ(Conf::Get<DollStickerMoodDataConf>(), first);
    EXPECT_FALSE(first->TryGetDataById(5));

    Conf::Dispose();
    // A new wrapper over the same table: emptying it leaves the first one's row readable, and the
    // file is still read only once.
    const auto second = Conf::Get<DollStickerMoodDataConf>();
    second->Dispose();
    EXPECT_EQ(first->TryGetDataById(4)->width(), 1);
    EXPECT_FALSE(Conf::Get<DollStickerMoodDataConf>()->TryGetDataById(4));
    EXPECT_EQ(tables_->loads.size(), 1u);

    // Content that does not parse. The second Get has to throw as well, so a failure must not
    // leave a usable wrapper in the cache.
    tables_->files[TableAddress("tbresourcecompatibilitylist")] = "\x0A\x05";
    EXPECT_THROW(Conf::Get<ResourceCompatibilityItemConf>(), Error);
    EXPECT_THROW(Conf::Get<ResourceCompatibilityItemConf>(), Error);
}

}  // namespace
}  // namespace diorama

/*
 * Checks which asset cards count as supported, first on the card classes themselves and then in a
 * list that the menu ability passes on. The fixture fills in-memory schema tables with four
 * assets, and the cards refer to them by id. A card's answer thus depends on its own fields
 * together with the rows of its asset.
 */
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "entity/entity.h"
#include "services/cards/space_cards.h"
#include "services/menus/menu_item_net_ability.h"
#include "support/catalog/memory_tables.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

// Fields in `more` replace those of the created card, which is how a case sets a value that
// CreateCard does not take.
Json Card(std::string_view type, std::string_view assetId, const Json& more = Json::object()) {
    Json card = ToJson(UIItemInfoHelper::CreateCard<AssetUIItemInfo>(type, "card", assetId));
    card.update(more);
    return card;
}

class CardSupportTest : public test::HostTest {
protected:
    CardSupportTest() {
        const auto tables = test::MemoryTables::Install();
        // The rows must be in place before OnInitConfTable is called.
        Add<::Asset::ClothList>(*tables, 1, "hat", "Cloth");
        Add<::Asset::ClothList>(*tables, 2, "crown", "Cloth", "99.0.0");
        Add<::Asset::PropList>(*tables, 3, "sofa", "Prop");
        Add<::Asset::StatusList>(*tables, 4, "nap", "Status");
        SchemaTool::OnInitConfTable();
    }

    // One asset needs three rows joined by pid. The crown, for example, gets its id, then its type
    // with minimum version 99.0.0, then a row in ClothList.
    template <class List>
    static void Add(test::MemoryTables& tables, int pid, const char* id, const char* type,
                    const char* minVersion = "") {
        tables.Add<::Asset::AssetList>(fmt::format("pid: {} asset_id: '{}'", pid, id));
        tables.Add<::Asset::AssetResourceList>(fmt::format(
            "pid: {} asset_type: AssetType_{} min_version: '{}'", pid, type, minVersion));
        tables.Add<List>(fmt::format("pid: {}", pid));
    }
};

// The flags are the answers of the decoration and the status picker for the same JSON. The card
// type can outweigh the tables: a "user_space" card counts as decoration even with an unknown id,
// while "sku" rules out the known sofa.
TEST_F(CardSupportTest, EachRoomPickerShowsItsOwnKinds) {
    const std::tuple<Json, bool, bool> cases[] = {
        {Card("free", "sofa"), true, true},
        {Card("bag", "nap"), false, true},
        {Card("free", "hat"), false, false},
        {Card("free", "unknown"), false, false},
        {Card("sku", "sofa"), false, false},
        {Card("user_gift", "sofa"), true, false},
        {Card("user_space", "unknown"), true, false},
        {Card("free", "sofa", {{"vip_type", 2}}), false, false},
        {Card("free", "sofa", {{"display_type", 1}}), false, false},
    };
    for (const auto& [card, decoration, status] : cases) {
        EXPECT_EQ(FromJson<Ref<AssetUIItemInfo>>(card)->GetIsSupport(), decoration) << card;
        EXPECT_EQ(FromJson<Ref<StatusAssetUIItemInfo>>(card)->GetIsSupport(), status) << card;
    }
}

TEST_F(CardSupportTest, TheHostsListComesBackAnnotated) {
    const auto root = CSO::Create("root");
    root->AddAbility<MenuItemNetAbility>();
    root->Active(true);
    const auto ask = [&] { return Finish(host->Call("ResourceDataService", "getAssetList")); };

    // The hat passes. The crown fails on its minimum version, the sofa is no dress item, and the
    // limited hat is refused for its flag. The entry without card fields gets false instead of
    // spoiling the page, and the collocation passes although its id is unknown.
    const Json cards = {Card("free", "hat"),      Card("free", "crown"),
                        Card("free", "sofa"),     Card("free", "hat", {{"is_free_limited", true}}),
                        Json{{"item_list", "?"}}, Card("collocation", "unknown")};
    host->Answer(ServerPath::kGetDressAsset, {{"list", cards}});
    const Json page = ask()->Result();
    Json supported;
    for (const Json& card : page["list"]) supported.push_back(card["is_support"]);
    EXPECT_EQ(supported, ParseJson("[true, false, false, false, false, true]"));

    // A failure of the host reaches the caller with its message unchanged.
    host->Fail(ServerPath::kGetDressAsset, {.code = 500, .tips = "稍后再试"});
    EXPECT_EQ(ask()->Error().tips, "稍后再试");
}

}  // namespace
}  // namespace diorama

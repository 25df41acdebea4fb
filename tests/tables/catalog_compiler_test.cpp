/*
 * Compiles short JSON catalogs and checks what comes out: rows as the library reads them back, the
 * asset list with its cards, and the errors for faulty input. Compile turns a text into a Catalog,
 * Load hands its files to the library as tables, and after that rows can be looked up by an
 * asset's property id. The asset list needs no Load and is read straight from the Catalog.
 */
#include "tables/catalog_compiler.h"

#include "catalog/conf.h"
#include "catalog/pavra_schema.pb.h"
#include "support/base_test.h"
#include "support/catalog/memory_tables.h"

namespace tables {
namespace {

using namespace diorama;

class CatalogCompilerTest : public test::BaseTest {
protected:
    // Errors are expected to start with a.rows, the name given to the single source. The resolver
    // puts Assets/ before a reference, so sofa.png is expected as Assets/sofa.png.
    static Catalog Compile(const std::string& text) {
        const Source sources[] = {{"a.rows", ParseJson(text)}};
        return CompileCatalog(sources, [](const std::string&, const std::string& reference) {
            return "Assets/" + reference;
        });
    }

    /// Has the library load it.
    static void Load(const Catalog& catalog) {
        const auto source = test::MemoryTables::Install();
        // Clearing first means that a row found later can only come from this catalog. The files
        // must be in place before OnInitConfTable loads them.
        source->files.clear();
        for (const auto& [name, bytes] : catalog.files) source->files[TableAddress(name)] = bytes;
        SchemaTool::OnInitConfTable();
    }

    template <class Table>
    static void ExpectRow(const std::string& assetId, const std::string& text) {
        // The text leaves out the pid, which is derived from the asset id and then serves as the
        // lookup key. Debug strings cover the whole row, so a field that was not expected also
        // fails the comparison.
        auto expected = test::FromTextFormat<RowOf<Table>>(text);
        expected.set_pid(SchemaTool::GetPropertyId(assetId));
        const auto* row = SchemaTool::GetTableItem<Table, std::int64_t>(expected.pid());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->DebugString(), expected.DebugString());
    }
};

// Defaults and asset merge inside the card: category and menus come from one, name and thumb from
// the other. The first level names its own cover, small.png, while the empty second one falls back
// to cover.png from files.
TEST_F(CatalogCompilerTest, OneEntryGivesThreeRowsAndACard) {
    const Catalog catalog = Compile(R"({
        "defaults": {"type": "Prop", "card": {"category": 1302001, "menus": ["furniture"]}},
        "assets": [{
            "id": "300000000000000001", "files": ["sofa.prefab", "cover.png"], "audio": ["a.ogg"],
            "levels": [{"cover": "small.png"}, {}], "min_version": "1.2.3",
            "size": [4, 3, -0.0], "furniture_interaction_type": "Seat",
            "animations": ["Sit", ["Bounce", [["In", 1], "Loop"]]], "animation_map": {"idle": "Sit"},
            "seat_list": [{"seat_name": "Seat0", "avatar_anim": "Sit"}],
            "card": {"name": "沙发", "thumb": "sofa.png", "content": {"is_new": true}}
        }]})");
    EXPECT_EQ(catalog.files.size(), 29u);
    Load(catalog);

    ExpectRow<::Asset::AssetResourceList>("300000000000000001", R"(
        asset_name: "sofa" asset_type: AssetType_Prop keys: ["sofa", "cover"]
        levels { path: ["Assets/sofa.prefab", "Assets/small.png"] }
        levels { path: ["Assets/sofa.prefab", "Assets/cover.png"] }
        min_version: "1.2.3" audio_list: "Assets/a.ogg")");
    // The size [4, 3, -0.0] is expected without z, so negative zero must not survive as a value.
    // The prop_type, thickness and face_direction are not in the input; the compiler fills them
    // in.
    ExpectRow<::Asset::PropList>("300000000000000001", R"(
        common_animation {
            animations { animation_id: "Sit" animation_graph { timeline_name: "Sit" } }
            animations { animation_id: "Bounce" animation_graph { timeline_name: "In" loopcount: 1 }
                         animation_graph { timeline_name: "Loop" } }
            animation_map { key: "idle" value: "Sit" } }
        seat_list { seat_name: "Seat0" avatar_anim { animation_id: "Sit" } }
        prop_type_info { prop_type: 1 furniture_type_info { furniture_interaction_type: 2 } }
        prop_common_info { size { x: 4 y: 3 } }
        prop_room_info { thickness: 1 face_direction: YDirection })");

    const Json& listed = catalog.assets.at(0);
    EXPECT_EQ(listed.at("menus"), Json::array({"furniture"}));
    EXPECT_EQ(listed.at("card").at("thumb_path"), "Assets/sofa.png");
    const Json& content = listed.at("card").at("item_list").at(0).at("content_list").at(0);
    EXPECT_EQ(content.at("id"), "300000000000000001");
    // The leading 13 of category 1302001.
    EXPECT_EQ(content.at("category_one"), 13);
    EXPECT_EQ(content.at("is_new"), true);
}

// An asset with both cards takes two places in the list under one asset id, the ordinary card
// first. Its card has no type or price and is listed as free.
TEST_F(CatalogCompilerTest, AGiftCardIsListedBesideTheCard) {
    const Catalog catalog = Compile(R"({
        "assets": [{
            "id": "300000000000000002", "type": "Prop", "files": ["frame.prefab"], "size": [2, 2, 1],
            "card": {"name": "相框"},
            "gift_card": {"name": "手作相框", "type": "diy_gift_sku", "price": 25000,
                          "item": {"item_id": "sku-1"}, "extra": {"card_id": "diy-1"}}
        }]})");
    ASSERT_EQ(catalog.assets.size(), 2u);
    EXPECT_EQ(catalog.assets.at(0).at("card").at("card_type"), "free");
    const Json& gift = catalog.assets.at(1);
    EXPECT_EQ(gift.at("asset_id"), "300000000000000002");
    EXPECT_EQ(gift.at("card").at("card_id"), "diy-1");
    EXPECT_EQ(gift.at("card").at("card_type"), "diy_gift_sku");
    const Json& item = gift.at("card").at("item_list").at(0);
    EXPECT_EQ(item.at("item_type"), "diy_gift_sku");
    EXPECT_EQ(item.at("item_id"), "sku-1");
    EXPECT_EQ(item.at("price"), 25000);
}

TEST_F(CatalogCompilerTest, MotionsAreCompletedAndTablesNameAssets) {
    // In a table row, @2 stands for the pid of asset 2, here 9001, so the compatibility row is
    // later found under 9001. Asset 1 sets no pid and is looked up through GetPropertyId. Files
    // and animations are given as single strings instead of lists.
    Load(Compile(R"({
        "tables": {"TbResourceCompatibilityList": [{"Pid": "@2", "PrivateChat": "9.0.0"}],
                   "TbHandTypeData": [{"id": 1, "boneData": {"ext_info": {}}}]},
        "defaults": {"files": "m.prefab", "size": [1, 1, 1], "animations": "A"},
        "assets": [{"id": "1", "type": "Status"}, {"id": "2", "type": "Emotion", "pid": 9001}]})"));

    const auto* status =
        SchemaTool::GetTableItem<::Asset::StatusList, std::int64_t>(SchemaTool::GetPropertyId("1"));
    EXPECT_EQ(status->cloth_state(), 1);
    EXPECT_EQ(status->status_animation(0).animation_list(0).animation_id(), "A");
    const auto* emotion = SchemaTool::GetTableItem<::Asset::EmotionList, std::int64_t>(9001);
    EXPECT_EQ(emotion->emotion_animation().animation_id(), "A");
    EXPECT_EQ(Conf::Get<ResourceCompatibilityItemConf>()->TryGetDataById(9001)->privatechat(),
              "9.0.0");
    EXPECT_EQ(Conf::Get<HandTypeDataConf>()->TryGetDataById(1)->bonedata(), R"({"ext_info":{}})");
}

TEST_F(CatalogCompilerTest, MistakesAreRejectedWithTheirPlace) {
    // Doubled braces give single ones in fmt. The rest follows a comma, so it must hold at least
    // one complete member.
    const auto asset = [](std::string_view type, std::string_view rest) {
        return fmt::format(R"({{"assets": [{{"id": "1", "files": "f.png", "type": "{}", {}}}]}})",
                           type, rest);
    };
    // In the duplicate id case both empty assets inherit id 1 from the defaults, and the second is
    // reported with the place of the first. Table rows may be plain arrays: [[1], [1]] repeats the
    // key 1, and the message points at index 1.
    const std::pair<std::string, std::string> cases[] = {
        {asset("Sofa", R"("name": "x")"), "assets[0]: \"Sofa\" is not a type"},
        {asset("Prop", R"("name": "x")"), "has no size"},
        {asset("Prop", R"("size": 1, "prop_type": "Wall")"), "has no wall_type_info"},
        {asset("Prop", R"("size": [1, 2, 3, 4])"), "only 3 fields"},
        {asset("Prop", R"("seat_list": [{"name": "x"}])"), "seat_list[0].name"},
        {asset("Prop", R"("default_anim": "x")"), "several blocks"},
        {asset("Prop", R"("size": 1, "hold": {"avatar_anim": "Hold"})"), "\"Hold\" is not among"},
        {asset("Posture", R"("size": 1)"), "needs an animation"},
        {asset("Cloth", R"("slots_type_id": 5)"), "not in TbSlotType"},
        {asset("Cloth", R"("head_bs_vname": "x", "head_bs_value": 0.5)"), "must be an integer"},
        {asset("Cloth", R"("card": {"nmae": "x"})"), "card"},
        {asset("Sticker", R"("textures_items": {"layer_th": 1, "base_tex_name": "g"})"),
         "not among its files"},
        {R"({"defaults": {"id": "1", "type": "Audio", "files": "f"}, "assets": [{}, {}]})",
         "assets[1]: the id 1 is also that of a.rows: assets[0]"},
        {R"({"assets": [{"id": "1", "type": "Audio"}]})", "needs files"},
        {R"({"tables": {"TbSlotType": [[1], [1]]}})", "TbSlotType[1]: the key 1"},
        {R"({"tables": {"TbUrgeData": [[1, "@7"]]}})", "there is no asset 7"},
        {R"({"tables": {"TbPassiveAniTriggerData": [[1, 2]]}})", "passiveId"},
        {R"({"tables": {"TbDollStickerRestData": [[1]]}})", "width must not be 0"},
    };
    for (const auto& [source, problem] : cases) {
        // Both matchers test the same message. A failed case does not end the loop, so the source
        // is printed to tell which one it was.
        EXPECT_THAT([&] { Compile(source); },
                    testing::ThrowsMessage<Error>(testing::AllOf(testing::StartsWith("a.rows: "),
                                                                 testing::HasSubstr(problem))))
            << source;
    }
}

}  // namespace
}  // namespace tables

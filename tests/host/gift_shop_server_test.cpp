/*
 * Sends gifts through the shop's services and checks the wallet, the receiver's lists and the
 * receiver's room, which must change together. Ask runs one handler on a phone, and Give, Unopened
 * and Unviewed build on it. Many tests then open another phone on the same server folder to see
 * what was really kept. Others damage that folder first, to show that a start recovers from
 * half-written or unreadable files. Money is counted in ten-thousandths of a coin, so 450'000 is
 * 45 coins.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "host/peer/call.h"
#include "host/peer/phone.h"
#include "support/base_test.h"

namespace host {
namespace {

constexpr char kGiveGift[] = "api/proxy/assets/gift/give_gift";

/// The server side of the gift shop: the wallet pays for what it sends.
class GiftShopServerTest : public test::BaseTest {
protected:
    GiftShopServerTest() : phone_({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"}) {}

    Reply Ask(const std::string& path, Json params, const char* method = "POST") {
        return Ask(phone_, path, std::move(params), method);
    }

    // Static and given its phone, so that a test can also ask the one it opened after a restart.
    static Reply Ask(Phone& phone, const std::string& path, Json params,
                     const char* method = "POST") {
        const auto* handler = phone.services.Find(path);
        EXPECT_TRUE(handler) << path;
        // Stays if there is no handler or no answer before Attempt returns; the callbacks write to
        // this local.
        Reply reply{.code = -999};
        if (!handler) return reply;
        phone.Attempt(
            path, [&](const Reply& r) { reply = r; },
            [&] {
                (*handler)(
                    {.name = path, .params = std::move(params), .options = {{"method", method}}},
                    [&](const Reply& r) { reply = r; });
            });
        return reply;
    }

    // The receiver is always user 10002. The gift's own data decides where it ends up: is_out, and
    // for a DIY gift the asset and position.
    Reply Give(const std::string& skuId, Json gift) {
        return Ask(kGiveGift, {{"to_userid", "10002"},
                               {"sku_data", {{"sku_id", skuId}, {"snapshot_id", "snap"}}},
                               {"gift_data", std::move(gift)}});
    }

    // Reads the sample directly, so it shows the wallet in the phone's memory; what is on disk
    // needs a second phone.
    std::int64_t Balance() {
        return phone_.Sample("wallet")["account_balance"].get<std::int64_t>();
    }

    Json Unopened(const std::string& userId) { return Unopened(phone_, userId); }

    static Json Unopened(Phone& phone, const std::string& userId) {
        return Ask(phone, "api/proxy/assets/gift/get_unview_diy_list",
                   {{"target_userid", userId}, {"last_id", 0}}, "GET")
            .result["list"];
    }

    static Json Unviewed(Phone& phone, const std::string& userId) {
        return Ask(phone, "api/proxy/assets/gift/get_unview_effect_list",
                   {{"target_userid", userId}, {"last_id", 0}}, "GET")
            .result["list"];
    }

    Phone phone_;
};

TEST_F(GiftShopServerTest, AGiftIsPaidForAndReachesItsReceiver) {
    ASSERT_EQ(Balance(), 450'000);
    // 5.5 coins of an effect gift: an unviewed effect gift of the receiver.
    const Reply effect = Give("7301000002", {{"give_words", "早安"}, {"is_out", 0}});
    ASSERT_EQ(effect.code, 0) << effect.msg;
    // 5.5 coins are 55'000, and 450'000 - 55'000 = 395'000.
    EXPECT_EQ(Balance(), 395'000);
    const Json effects = Ask("api/proxy/assets/gift/get_unview_effect_list",
                             {{"target_userid", "10002"}, {"last_id", 0}}, "GET")
                             .result["list"];
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]["gift_id"], effect.result["gift_id"]);
    EXPECT_EQ(effects[0]["give_words"], "早安");

    // A DIY gift from beside the room waits unopened; from inside, it stands wrapped there.
    const std::size_t waiting = Unopened("10002").size();
    ASSERT_EQ(Give("7302000002", {{"is_out", 1}, {"gift_extra", {{"extra", Json::object()}}}}).code,
              0);
    // Compared with the count before, because the receiver may have unopened gifts from the pack.
    EXPECT_EQ(Unopened("10002").size(), waiting + 1);
    const Reply inside = Give(
        "7302000001",
        {{"is_out", 0},
         {"gift_extra",
          {{"asset_id", "130200100000000022"}, {"position", {{"x", 4}, {"y", 0}, {"z", 4}}}}}});
    ASSERT_EQ(inside.code, 0);
    // Still one more and not two: a gift given inside goes to the room instead of the list.
    EXPECT_EQ(Unopened("10002").size(), waiting + 1);
    const Json room = Ask("api/proxy/userspace/zone/get_space", {{"space_id", "10002"}}, "GET")
                          .result["space_info"]["sf_space"]["all_furniture_infos"];
    // New furniture is appended, so the gift is the last entry. It stands in the receiver's room
    // but is owned by its giver, 10001.
    const Json& placed = room.back();
    EXPECT_EQ(placed["gift_id"], inside.result["gift_id"]);
    EXPECT_EQ(placed["asset_id"], "130200100000000022");
    EXPECT_EQ(placed["unpacked"], 0);
    EXPECT_EQ(placed["owner"], "10001");
    // The two DIY gifts cost 1 and 2.5 coins together with the effect gift's 5.5, which leaves
    // 360'000.
    EXPECT_EQ(Balance(), 395'000 - 10'000 - 25'000);
}

TEST_F(GiftShopServerTest, WhatAGiftDidIsThereAfterARestart) {
    const Reply effect = Give("7301000002", {{"give_words", "晚安"}, {"is_out", 0}});
    const Reply outside =
        Give("7302000002", {{"is_out", 1}, {"gift_extra", {{"extra", Json::object()}}}});
    const Reply inside = Give(
        "7302000001",
        {{"is_out", 0},
         {"gift_extra",
          {{"asset_id", "130200100000000022"}, {"position", {{"x", 4}, {"y", 0}, {"z", 4}}}}}});
    // All three must have gone through, as the lists and balance taken next are the measure for
    // the restarted phone.
    ASSERT_TRUE(effect.Ok() && outside.Ok() && inside.Ok());
    const Json unopened = Unopened("10002");
    const std::int64_t balance = Balance();
    // One that the receiver has already opened stays opened.
    const Json opened = unopened.at(0)["gift_id"];
    // The first of the list is opened, and the gift just sent is at its end, so the list needs at
    // least two entries for the checks below.
    ASSERT_TRUE(Ask("api/proxy/assets/gift/set_gift_view", {{"gift_id", opened}}).Ok());

    Phone again({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
    Json left = unopened;
    left.erase(left.begin());
    // Whole lists are compared, so order and contents must survive, not just the count.
    EXPECT_EQ(Unopened(again, "10002"), left);
    EXPECT_EQ(Unopened(again, "10002").back()["gift_id"], outside.result["gift_id"]);
    EXPECT_EQ(Unviewed(again, "10002").back()["gift_id"], effect.result["gift_id"]);
    EXPECT_EQ(again.Sample("wallet")["account_balance"], balance);
    const Json room =
        Ask(again, "api/proxy/userspace/zone/get_space", {{"space_id", "10002"}}, "GET")
            .result["space_info"]["sf_space"]["all_furniture_infos"];
    EXPECT_EQ(room.back()["gift_id"], inside.result["gift_id"]);
}

TEST_F(GiftShopServerTest, AGiftThatCannotBeKeptWholeIsKeptNotAtAll) {
    // A copy, so it keeps the state before the gift whatever the phone does to its sample.
    const Json before = phone_.Sample("gifts");
    // The room cannot be written, as if the run were stopped after the gifts were.
    create_directories(TempFolder() / "server" / "rooms.json.new" / "in-the-way");
    // The non-empty directory stands where the room's new file would go. It can neither be opened
    // as a file nor removed by a plain remove, so the write fails.
    const Reply inside = Give(
        "7302000001",
        {{"is_out", 0},
         {"gift_extra",
          {{"asset_id", "130200100000000022"}, {"position", {{"x", 4}, {"y", 0}, {"z", 4}}}}}});
    // The giver is told of the failure, and it is reported as exactly one error.
    EXPECT_EQ(inside.code, Reply::kFailed);
    EXPECT_EQ(phone_.journal.TakeErrors().size(), 1u);

    Phone again({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
    // Read from the folder by a new phone: neither the gift nor its payment was kept, though those
    // files could be written.
    EXPECT_EQ(again.Sample("gifts"), before);
    EXPECT_EQ(again.Sample("wallet")["account_balance"], 450'000);
}

TEST_F(GiftShopServerTest, AKeptFileThatIsNoJsonIsSetAsideAndTheServerGoesOn) {
    const Path server = TempFolder() / "server";
    const Json pack = phone_.Sample("gifts");
    // Stars match any text here; the same pattern must be found once after the damage and not at
    // all after the next start.
    const Json pattern = {{"warning", "*gifts*set aside as *gifts.json.broken*"}, {"from", "host"}};
    struct Damage {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
    };
    // In the second case the journal names two new files. The gifts' one is no JSON and is set
    // aside, while the wallet's is whole and must still take effect, hence the balance of 7.
    for (const Damage& damage : std::vector<Damage>{
             {"the kept file", {{"gifts.json", "{\"diy\": [tr"}}},
             {"a new file that the journal names",
              {{"gifts.json", "{}"},
               {"gifts.json.new", "\x89PNG"},
               {"wallet.json.new", R"({"account_balance": 7})"},
               {"kept.journal", R"(["gifts", "wallet"])"}}},
         }) {
        SCOPED_TRACE(damage.what);
        // Each case starts from an empty folder, so nothing that the previous one kept or set
        // aside can satisfy its checks.
        std::filesystem::remove_all(server);
        create_directories(server);
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the phone starts.
        for (const auto& [name, text] : damage.files) std::ofstream(server / name) << text;

        Phone again({.pack = PACK_FOLDER, .serverData = server});
        const Reply reply = Ask(again, "api/proxy/assets/gift/get_unview_diy_list",
                                {{"target_userid", "10002"}, {"last_id", 0}}, "GET");
        EXPECT_TRUE(reply.Ok()) << reply.msg;
        // With its kept file unusable, the sample falls back to the pack's.
        EXPECT_EQ(again.Sample("gifts"), pack);
        EXPECT_EQ(again.journal.Find(pattern).size(), 1u);
        EXPECT_TRUE(again.journal.TakeErrors().empty());
        EXPECT_TRUE(std::filesystem::exists(server / "gifts.json.broken"));
        // In the second case the older gifts.json was readable, yet it does not stay in use
        // either.
        EXPECT_FALSE(std::filesystem::exists(server / "gifts.json"));
        // What was kept whole beside it is read as it was.
        if (damage.files.size() > 1) EXPECT_EQ(again.Sample("wallet")["account_balance"], 7);
        // The next change is kept again as usual.
        again.Sample("gifts")["viewed"] = Json::array({"g1"});
        // Changing the sample alters memory only; Keep writes it to the folder.
        again.Keep("gifts");
        Phone later({.pack = PACK_FOLDER, .serverData = server});
        EXPECT_EQ(later.Sample("gifts")["viewed"], Json::array({"g1"}));
        // The damage was dealt with once, so a later start finds a good file and has nothing to
        // warn of.
        EXPECT_TRUE(later.journal.Find(pattern).empty());
    }
}

TEST_F(GiftShopServerTest, ADiyGiftsPicturesAreServedAfterARestart) {
    const Path server = TempFolder() / "server";
    std::string merged;
    {
        Phone first({.pack = PACK_FOLDER, .serverData = server});
        // The address returned belongs to this run's web server, which ends with the block, so the
        // kept gift cannot simply repeat it.
        merged = first.Web().Upload("merged pixels", ".png");
        const Reply inside = Ask(first, kGiveGift,
                                 {{"to_userid", "10002"},
                                  {"sku_data", {{"sku_id", "7302000001"}, {"snapshot_id", "snap"}}},
                                  {"gift_data",
                                   {{"is_out", 0},
                                    {"merge_thumb_path", merged},
                                    {"orig_thumb_path", "host/photos/diy/bloom.png"},
                                    {"gift_extra",
                                     {{"asset_id", "130200100000000022"},
                                      {"extra", {{"diy_material_param", "{}"}}}}}}}});
        ASSERT_TRUE(inside.Ok()) << inside.msg;
    }
    // An upload that a killed run was writing.
    create_directories(server / "uploads.partial");
    std::ofstream(server / "uploads.partial" / "7") << "half";
    Phone again({.pack = PACK_FOLDER, .serverData = server});
    const std::string kept = Text(again.Sample("gifts")["diy"].back(), "merge_thumb_path");
    // A start clears away unfinished uploads, so half a file is never served.
    EXPECT_FALSE(exists(server / "uploads.partial" / "7"));
    // The kept address was moved to the new run's server; the one from before would lead nowhere.
    EXPECT_TRUE(kept.starts_with(again.Web().Url("uploads/"))) << kept;
    EXPECT_EQ(again.Web().Uploaded(kept), "merged pixels");
    const std::size_t path = kept.find("/uploads/");
    // The address is cut before "/uploads/": the front part names the server for the client, and
    // the rest is the path to get. For host:8000/uploads/1.png these are host:8000 and
    // /uploads/1.png.
    httplib::Client client(kept.substr(0, path));
    // A real request, since Uploaded alone would not show that the file is served.
    const auto served = client.Get(kept.substr(path));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, "merged pixels");
    // The furniture's picture names this run's server too.
    const Json furniture =
        again.Sample("rooms")["10002"]["space_info"]["sf_space"]["all_furniture_infos"].back();
    // The picture was sent as a relative path and comes back as a full address.
    EXPECT_EQ(furniture["extra"]["orig_thumb_path"], again.Web().Url("host/photos/diy/bloom.png"));

    // A new upload takes a number of its own and leaves the kept one be.
    const std::string fresh = again.Web().Upload("new pixels", ".png");
    // Only the file names are compared, because the servers' addresses may differ between runs and
    // would hide a reused number.
    EXPECT_NE(fresh.substr(fresh.rfind('/')), merged.substr(merged.rfind('/')));
    EXPECT_EQ(again.Web().Uploaded(kept), "merged pixels");
}

TEST_F(GiftShopServerTest, AShortBalanceOrAnUnknownSkuIsRefusedAndPaysNothing) {
    // 4.5 coins, one short of the effect gift's 5.5.
    phone_.Sample("wallet")["account_balance"] = 45'000;
    EXPECT_EQ(Give("7301000002", {{"is_out", 0}}).code, 30803);
    // An unknown sku has a code of its own, although the balance is short here as well.
    EXPECT_EQ(Give("no-such-sku", {{"is_out", 0}}).code, 30802);
    EXPECT_EQ(Balance(), 45'000);
    // A recharge is of 600 coins, by the page's button; closing the page buys nothing.
    phone_.pages.OpenNative("recharge_coin_page", Json::object(), [](const Reply&) {});
    phone_.pages.Close();
    EXPECT_EQ(Balance(), 45'000);
    phone_.pages.OpenNative("recharge_coin_page", Json::object(), [](const Reply&) {});
    const auto& page = phone_.pages.Pages().back();
    // The page's first choice is the recharge button, pressed as a person would.
    phone_.pages.RouteOf(page)->choices(page.params).at(0).press("");
    // 600 coins are 600 * 10'000 = 6'000'000, on top of the 45'000 left untouched by the refusals.
    EXPECT_EQ(Balance(), 45'000 + 6'000'000);
}

TEST_F(GiftShopServerTest, ARechargeIsThereAfterARestart) {
    phone_.pages.OpenNative("recharge_coin_page", Json::object(), [](const Reply&) {});
    const auto& page = phone_.pages.Pages().back();
    phone_.pages.RouteOf(page)->choices(page.params).at(0).press("");
    Phone again({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
    // The test never calls Keep, so pressing the button must itself have written the wallet:
    // 6'450'000 in all.
    EXPECT_EQ(again.Sample("wallet")["account_balance"], 450'000 + 6'000'000);
}

}  // namespace
}  // namespace host

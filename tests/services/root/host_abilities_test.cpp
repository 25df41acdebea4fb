/*
 * Checks the abilities that wrap requests to the host: badges, wallet, update dialog, private
 * messages and the muzzle notice. The host is given a reply, or deliberately none, then the
 * ability is called and frames are run until its callback arrives. The assertions look at the
 * callbacks and at the requests the host received.
 */
#include "services/root/host_abilities.h"

#include "services/root/im_ability.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using HostAbilitiesTest = test::RootTest;

TEST_F(HostAbilitiesTest, ABadgeIsLitOnlyByAPositiveCount) {
    std::vector<bool> lit;
    // A null reply and a list have no count to read. They still lead to a callback with `false`,
    // so the caller hears back four times and no error escapes.
    for (const char* reply : {R"({"count": 3})", R"({"count": 0})", "null", "[1]"}) {
        host->Answer(HostApi::RedDotService::kGetRedDot, ParseJson(reply));
        MyApp::RedDotAbility()->GetZoneNoteRedDot([&](bool news) { lit.push_back(news); });
        RunFrames();
    }
    EXPECT_THAT(lit, ElementsAre(true, false, false, false));
}

TEST_F(HostAbilitiesTest, AFailedWalletQueryCallsBackWithNothing) {
    std::vector<std::int64_t> balances;
    const auto note = [&](const std::optional<WalletModel>& wallet) {
        // -1 stands for a callback that brought no wallet.
        balances.push_back(wallet ? wallet->AccountBalance : -1);
    };
    // No reply has been prepared yet, so the query fails, and the failure arrives as an empty
    // value and not as an exception. The balance in the second query is larger than 32 bits can
    // hold and must come through whole.
    Await(MyApp::RechargeAbility()->FetchWalletInfo(true, note));
    host->Answer(HostApi::PurseService::kFetchWalletInfo, {{"account_balance", 5'000'000'000}});
    Await(MyApp::RechargeAbility()->FetchWalletInfo(false, note));
    EXPECT_THAT(balances, ElementsAre(-1, 5'000'000'000));
}

TEST_F(HostAbilitiesTest, OnlyAcceptingTheUpdateRestarts) {
    std::string choices;
    // The check at the head of the loop runs before the next reply, so it proves that neither
    // `negative` nor `other` restarted the app. `negative` runs the first callback, `positive` the
    // second, and `other` runs neither, which gives `LR`.
    for (const char* reply : {"negative", "other", "positive"}) {
        EXPECT_THAT(host->Sent(HostApi::BasicService::kRestartApp), testing::IsEmpty());
        host->Answer(HostApi::WidgetService::kDialogWidget, reply);
        Await(MyApp::NAOperationAbility()->OpenSingleSceneUpdateDialog([&] { choices += "L"; },
                                                                       [&] { choices += "R"; }));
    }
    EXPECT_EQ(choices, "LR");
    EXPECT_EQ(host->Sent(HostApi::BasicService::kRestartApp).size(), 1);
}

TEST_F(HostAbilitiesTest, APrivateMessageCallsBackOnlyOnFailure) {
    int failures = 0;
    const auto send = [&] {
        MyApp::IMAbility()->SendPrivateMsg(NoteContent("1", "你好", "10002"),
                                           [&](bool, const std::string&) { ++failures; });
        RunFrames();
    };
    // The host has no reply for the first message, so it fails and calls back. The second is
    // accepted and stays silent, leaving the count at 1.
    send();
    host->Answer(HostApi::UnityImService::kUnitySendMessage);
    send();

    EXPECT_EQ(failures, 1);
    // The receiver of the note appears twice, as the target of the message and inside its content.
    EXPECT_EQ(host->Sent(HostApi::UnityImService::kUnitySendMessage).back(), ParseJson(R"({
        "conversationType": "private", "targetId": "10002", "messageType": "QX:NoteMessage",
        "messageContent": {"noteId": "1", "noteContent": "你好", "receiverId": "10002"}})"));
}

TEST_F(HostAbilitiesTest, WithoutAnAccountNobodyIsMuzzled) {
    EXPECT_FALSE(MyApp::ToastAbility()->CheckMuzzledWithToast());
    RunFrames();
    EXPECT_THAT(host->Sent(HostApi::ToastService::kShowToast), testing::IsEmpty());
}

}  // namespace
}  // namespace diorama

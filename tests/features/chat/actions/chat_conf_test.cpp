/*
 * Checks how a trigger is turned into a passive event through the shared ChatIMChatConfMgr: a row
 * is picked by weight, and the event is built from it for the given user. The manager caches its
 * rows, and the tests read and change that cache directly.
 */
#include "features/chat/actions/chat_conf.h"

#include "support/chat/chat_test.h"

namespace diorama {
namespace {

using ChatConfTest = test::ChatTest;

TEST_F(ChatConfTest, EachTriggerGivesItsPassiveAnimationOrNone) {
    struct Case {
        PassiveAniTrigger trigger;
        std::int64_t pid;  ///< 0: no event.
    };
    const Case cases[] = {
        {PassiveAniTrigger::FriendOfflineIdle1, 604001},  // Its row names 603007.
        {PassiveAniTrigger::Typing, 9002},
        {PassiveAniTrigger::Voicing, 9003},
        {PassiveAniTrigger::Poke, 603008},
        {PassiveAniTrigger::Hello, 0},  // No trigger row.
        {PassiveAniTrigger::Idle, 0},
    };
    auto& conf = *ChatIMChatConfMgr::Instance();
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.trigger));
        const auto event = conf.GetEventInfo(each.trigger, "10002");
        if (each.pid == 0) {
            // A trigger without a row yields an empty event rather than an error.
            EXPECT_FALSE(event);
            continue;
        }
        ASSERT_TRUE(event);
        EXPECT_EQ(event->pId, each.pid);
        EXPECT_EQ(event->ResType(), ChatResType::Passive);
        EXPECT_EQ(event->userId, "10002");
        EXPECT_TRUE(event->defaultAnimation);
        EXPECT_TRUE(event->assetInfo.assetId.empty());
    }
    // The replacement is kept in the cached row.
    EXPECT_EQ(conf.mEventData()[603007].PassiveAni->p_id(), 604001);
    EXPECT_EQ(conf.GetEventInfo(PassiveAniTrigger::Poke, "10002")->eventId, "6");
    EXPECT_TRUE(conf.GetEventInfo(PassiveAniTrigger::Poke, "10002")->disposable);
}

TEST_F(ChatConfTest, AWeightOfZeroOrBelowNeverPicksAndAPositiveOneAlwaysDoes) {
    auto& conf = *ChatIMChatConfMgr::Instance();
    // This is a reference into the manager's own cache, so changing the weights here changes what
    // the next pick sees.
    auto& typing = conf.GetOrNew(static_cast<std::int64_t>(PassiveAniTrigger::Typing));
    for (const int weight : {0, -5}) {
        typing.IntegratedWeight = {weight};
        EXPECT_EQ(conf.GetPassiveAniDataByTriggerType(PassiveAniTrigger::Typing), nullptr)
            << weight;
    }
    typing.IntegratedWeight = {1};
    // One draw could succeed by luck, so the pick is repeated; with a single positive weight all
    // 20 draws must give 9002.
    for (int draw = 0; draw < 20; ++draw) {
        const auto* row = conf.GetPassiveAniDataByTriggerType(PassiveAniTrigger::Typing);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->p_id(), 9002);
    }
}

}  // namespace
}  // namespace diorama

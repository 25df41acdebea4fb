#include "features/chat/tips/bubble_tip.h"

#include "engine/canvas/image.h"
#include "engine/packages/asset_handle.h"
#include "engine/tween/tween.h"
#include "entity/entity.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatBubbleTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        RunFrames(3);
    }

    static Ref<ChatIMAvatarUIAbility> Tips() { return Chat()->GetAbility<ChatIMAvatarUIAbility>(); }
    static Ref<CSOIMBubbleTip> Bubble(const std::string& uid) {
        const auto found = Tips()->BubbleTips().find(uid);
        return found == Tips()->BubbleTips().end() ? nullptr : found->second;
    }
};

TEST_F(ChatBubbleTest, OneBubbleAUserFadesInThenWavesAndRunsItsAction) {
    int taps = 0;
    const auto tap = [&taps] { ++taps; };
    Tips()->OpenAvatarBubbleTip(true, "戳一戳", "im_guide_poke.png", tap);
    const auto bubble = Bubble("10001");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->viewRef->ContentTxt->GetText(), "戳一戳");
    EXPECT_TRUE(bubble->viewRef->Icon->GetSprite());
    const auto wave = bubble->GetNode()->Child(0);
    EXPECT_FALSE(engine::Tween::IsTweening(wave));
    RunSeconds(0.7);  // The fade-in's end.
    EXPECT_TRUE(engine::Tween::IsTweening(wave));

    // A second call refreshes the same bubble.
    Tips()->OpenAvatarBubbleTip(true, "换装", "im_guide_dress.png", tap);
    EXPECT_EQ(Tips()->BubbleTips().size(), 1u);
    EXPECT_EQ(Bubble("10001"), bubble);
    EXPECT_EQ(bubble->viewRef->ContentTxt->GetText(), "换装");

    bubble->OnClick();
    EXPECT_EQ(taps, 1);
    // A tap on the user's avatar closes only the user's bubble.
    Tips()->OpenAvatarBubbleTip(false, "好友", "im_guide_heart.png", nullptr);
    Tips()->CloseAvatarBubbleTip("10001");
    EXPECT_FALSE(Bubble("10001"));
    EXPECT_TRUE(Bubble("10002"));
    Bubble("10002")->OnClick();  // No action: nothing happens.
    EXPECT_EQ(taps, 1);
}

TEST_F(ChatBubbleTest, ARefreshReleasesTheIconShownBeforeLoadingAnother) {
    Tips()->OpenAvatarBubbleTip(false, "a", "im_guide_poke.png", nullptr);
    const auto bubble = Bubble("10002");
    ASSERT_TRUE(bubble);
    const Ref<engine::AssetHandle> first = bubble->Icon();
    ASSERT_TRUE(first && first->Succeeded());
    first->Retain();  // The test's claim, which keeps the handle to count on.
    const int claims = first->RefCount();

    // The same icon again keeps its handle and its claim.
    Tips()->OpenAvatarBubbleTip(false, "b", "im_guide_poke.png", nullptr);
    EXPECT_EQ(bubble->Icon(), first);
    EXPECT_EQ(first->RefCount(), claims);

    Tips()->OpenAvatarBubbleTip(false, "c", "im_guide_heart.png", nullptr);
    EXPECT_EQ(first->RefCount(), claims - 1);
    EXPECT_NE(bubble->Icon(), first);
    EXPECT_TRUE(bubble->Icon()->Succeeded());
    EXPECT_EQ(bubble->viewRef->ContentTxt->GetText(), "c");

    // An icon that the packages lack shows none, with a warning.
    Tips()->OpenAvatarBubbleTip(false, "d", "no_such_icon.png", nullptr);
    EXPECT_FALSE(bubble->viewRef->Icon->GetSprite());

    Tips()->OpenAvatarBubbleTip(false, "e", "im_guide_heart.png", nullptr);
    ASSERT_TRUE(bubble->Icon());
    bubble->Icon()->Retain();
    const Ref<engine::AssetHandle> last = bubble->Icon();
    const int held = last->RefCount();
    Tips()->CloseAvatarAllBubbleTip();
    RunFrames(2);
    EXPECT_EQ(last->RefCount(), held - 1);  // The bubble gave up its claim as it went.
}

}  // namespace
}  // namespace diorama

/*
 * Drives the avatar editor's view requests by action name and reads the resulting framing off the
 * avatar's root node, then checks which id a card stands for. The framing steps run in one
 * session, so each starts from where the last one left the view.
 */
#include "features/dressup/service/user_avatar_net.h"

#include "avatar/model/actor.h"
#include "engine/scene/node.h"
#include "services/cards/avatar_cards.h"
#include "support/dressup/dressup_app_test.h"

namespace diorama {
namespace {

using testing::FloatNear;

class UserAvatarNetTest : public test::DressupAppTest {
protected:
    void SetUp() override { OpenEditor(); }

    /// Runs the view for long enough to settle, and gives the root's scale and height.
    std::pair<float, float> Framing() {
        // The framing glides, so reading the root straight after a request would give a value on
        // the way.
        RunSeconds(3);
        const auto root = Avatar()->Root();
        return {root->LocalScale().y, root->Position().y};
    }
};

TEST_F(UserAvatarNetTest, TheViewRequestsGlideBetweenTheFramingsAndFullScreenGoesBack) {
    const auto root = Avatar()->Root();
    EXPECT_FLOAT_EQ(root->LocalScale().y, 1.0f);
    EXPECT_THAT(root->Position().y, FloatNear(0.9f, 1e-4f));

    struct Step {
        const char* action;
        float scale, height;
    };
    // The order matters: FullScreenToBefore follows LookAtHead once and LookAtBody once, and must
    // return to 1.78 and then to 1.0, so a fixed framing to go back to would fail one of them.
    for (const Step& step :
         {Step{"LookAtHead", 1.78f, -1.08f}, Step{"FullScreen", 1.6f, -1.03f},
          Step{"FullScreenToBefore", 1.78f, -1.08f}, Step{"LookAtBody", 1.0f, 0.9f},
          Step{"FullScreen", 1.6f, -1.03f}, Step{"FullScreenToBefore", 1.0f, 0.9f}}) {
        ASSERT_EQ(Edit(step.action).code, 0) << step.action;
        const auto [scale, height] = Framing();
        EXPECT_THAT(scale, FloatNear(step.scale, 0.01f)) << step.action;
        EXPECT_THAT(height, FloatNear(step.height, 0.01f)) << step.action;
    }
}

TEST_F(UserAvatarNetTest, TheGoodsOfACardAreItsOwnIdForSuitsAndOutfitsAndElseItsFirstAsset) {
    const auto info = New<DressUpUIItemInfo>();
    DressUpUIItemInfo& card = *info;
    card.cardId = "S1";
    // Two assets, so that taking the first can be told from taking the last.
    card.itemList.push_back({.itemType = "sku", .contentList = {{.id = "a1"}, {.id = "a2"}}});
    for (const auto& [type, goods] : std::vector<std::pair<std::string, std::string>>{
             {"suit", "S1"}, {"collocation", "S1"}, {"sku", "a1"}, {"free", "a1"}}) {
        card.cardType = type;
        EXPECT_EQ(UserAvatarNet::GetFinalId(card), goods) << type;
    }
    card.itemList.clear();
    // The type is still "free" from the loop's last round, so this is the first-asset case with no
    // asset to take.
    EXPECT_EQ(UserAvatarNet::GetFinalId(card), "");
}

}  // namespace
}  // namespace diorama

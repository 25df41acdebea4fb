/*
 * Checks how the editor's data is filled from the saved dress and what it reports to the host. The
 * saved style and collocation decide which card counts as selected at the start, and that card
 * shapes the ids in replies and dress records.
 */
#include "features/dressup/edits/user_avatar_data.h"

#include "features/dressup/edits/user_avatar_dressup.h"
#include "services/cards/avatar_cards.h"
#include "support/dressup/dressup_app_test.h"

namespace diorama {
namespace {

using host::Json;

using UserAvatarDataTest = test::DressupAppTest;

TEST_F(UserAvatarDataTest, TheSelectionStartsFromTheSavedSuitOrOutfit) {
    struct Case {
        const char* style;
        const char* collocation;
        const char* cardType;
        const char* cardId;
        Json collocationId;
    };
    // A saved style wins over a collocation, as the first case has both. Without a style, c_2
    // gives a collocation, s_picnic a sku, and x_1 a card that keeps its id but has no type.
    for (const Case& saved :
         {Case{"suit_sailor", "c_2", "suit", "suit_sailor", nullptr},
          Case{"", "c_2", "collocation", "c_2", "c_2"},
          Case{"", "s_picnic", "sku", "s_picnic", nullptr}, Case{"", "x_1", "", "x_1", nullptr}}) {
        // The saved dress is read on opening, so it is changed first and the editor is opened
        // again for each case.
        Json& normal = phone.Sample("account")["dress_data"]["dress"]["normal"];
        normal["style"] = saved.style;
        normal["collocation"] = saved.collocation;
        OpenEditor();
        const DressUpUIItemInfo& card = *Dressup()->Data()->ClickData.assetItem;
        EXPECT_EQ(card.cardType, saved.cardType) << saved.cardId;
        EXPECT_EQ(card.cardId, saved.cardId);
        const host::Reply reply = Edit("InitSprite");
        // Filled for the collocation type alone; a suit or a sku leaves it null.
        EXPECT_EQ(reply.result["collocation_id"], saved.collocationId) << saved.cardId;
        const bool suitLike = *saved.cardType != '\0';
        // The card's id closes the list only if the card has a type, so x_1 is not added.
        EXPECT_EQ(reply.result["id_list"].back() == saved.cardId, suitLike) << saved.cardId;
    }
}

TEST_F(UserAvatarDataTest, TheDressRecordListsColoursInTheIdsButNotInTheItems) {
    phone.Sample("account")["dress_data"]["color_info"][0]["asset_id"] = "hc_9";
    OpenEditor();
    const AvatarDressupInfoToNative info = Dressup()->Data()->GetNoticeDressupData();
    EXPECT_EQ(std::ranges::count(info.id_list, "hc_9"), 1);
    EXPECT_EQ(std::ranges::count(info.itemId_list, "hc_9"), 0);
    // The colour's id is the single difference between the two lists.
    EXPECT_EQ(info.id_list.size(), info.itemId_list.size() + 1);
}

}  // namespace
}  // namespace diorama

/*
 * Checks the parts of the decoration editor that work without an open zone: how a card gets its
 * thumbnail address and which icon names count as packaged, the undo history, the plain default
 * room and the one-time gift menu. The history cases tell snapshots apart by their number of
 * furniture pieces, since Document builds a room with just that many and FurnitureOf reads the
 * number back.
 */
#include <random>

#include <gtest/gtest.h>

#include "entity/entity.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_list_cells.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "services/space/image_domains.h"

namespace diorama {
namespace {

Ref<ZoneDataModel> Document(int furniture) {
    const auto doc = New<ZoneDataModel>();
    doc->sf_space = New<ZoneSpaceModel>();
    for (int i = 0; i < furniture; ++i) {
        doc->sf_space->FurnitureList.push_back(New<SpaceFurnitureModel>());
    }
    return doc;
}

int FurnitureOf(const Ref<ZoneDataModel>& doc) {
    return static_cast<int>(doc->sf_space->FurnitureList.size());
}

TEST(DecorationCards, ThumbnailsComeFromTheirCardsDomain) {
    SpaceConst::ImageDomain() = "http://cdn/";
    SpaceConst::UserSpaceImageDomain() = "http://spaces/";
    struct Case {
        std::string_view type;
        std::string expected;
    };
    for (const auto& [type, expected] : {Case{UICardOrItemType::Free, "http://cdn/a.png"},
                                         Case{UICardOrItemType::UserSpace, "http://spaces/a.png"},
                                         Case{UICardOrItemType::UserGift, "whole.png"},
                                         Case{UICardOrItemType::InUseFurniture, "a.png"}}) {
        const auto card = UIItemInfoHelper::CreateCard<AssetUIItemInfo>(type, "1", "1", "a.png");
        // Set on each card, so a result without it shows that the type's own rule was used: only
        // the gift takes this path, and an in-use piece keeps its short name with no domain.
        card->allThumbPath = "whole.png";
        EXPECT_EQ(SpaceLoopItem::ThumbnailUrl(*card), expected) << type;
    }
}

TEST(DecorationCards, OnlyAPlainLocalNameLoadsAPackagedIcon) {
    // The prefix alone is not enough: a slash, a backslash or a pair of dots after it is refused,
    // and the last name fails for want of the prefix.
    for (const auto& [name, loads] :
         std::initializer_list<std::pair<std::string_view, bool>>{{"local_lamp", true},
                                                                  {"local_../../secret", false},
                                                                  {"local_a/b", false},
                                                                  {"local_a\\b", false},
                                                                  {"local_..", false},
                                                                  {"lamp", false}}) {
        EXPECT_EQ(SpaceLoopItem::IsPackagedIconName(name), loads) << name;
    }
}

// Four pushes put the index at 3 and two undos bring it to 1. The push then cuts snapshots 2 and 3
// and leaves 0, 1, 9, a count of 3, and Forward at the end gives the last one again.
TEST(DecorationHistory, APushAfterTwoUndosDropsTheRedoTail) {
    PersonalZoneModelStackDataComponent stack;
    for (int i = 0; i < 4; ++i) stack.Push(Document(i));
    stack.Back();
    EXPECT_EQ(FurnitureOf(stack.Back()), 1);
    EXPECT_TRUE(stack.CanRedo());
    stack.Push(Document(9));
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(FurnitureOf(stack.Forward()), 9);
}

TEST(DecorationHistory, UndoAtTheStartGivesTheFirstAgainAndOneSnapshotOffersNothing) {
    PersonalZoneModelStackDataComponent stack;
    // An empty history has nothing to return, so undo throws; with one snapshot it returns that
    // one and the index stays 0.
    EXPECT_THROW(stack.Back(), Error);
    stack.Push(Document(3));
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(FurnitureOf(stack.Back()), 3);
    EXPECT_EQ(stack.Index(), 0);
}

// After any run of edits, undos and redos, undoing everything reaches the first room and redoing
// everything the last one that was pushed.
TEST(DecorationHistory, AnyRunOfEditsUndoesToTheFirstAndRedoesToTheLast) {
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
        PersonalZoneModelStackDataComponent stack;
        stack.Push(Document(0));
        int last = 0;
        for (int step = 0; step < 40; ++step) {
            switch (random() % 3) {
                // Pushed rooms have 1 to 100 pieces, so none can be mistaken for the first, which
                // has 0.
                case 0: stack.Push(Document(last = 1 + static_cast<int>(random() % 100))); break;
                case 1: stack.Back(); break;
                default: stack.Forward(); break;
            }
            // At the top, last is read from the stack; after an undo it keeps its value, because
            // undo leaves the snapshots above in place.
            if (stack.Index() == stack.Count() - 1)
                last = FurnitureOf(stack.ZoneDataStack().back());
        }
        Ref<ZoneDataModel> shown;
        // Count() steps are one more than needed; the extra one repeats the end snapshot, and with
        // a single snapshot it makes sure that shown is set.
        for (int i = 0; i < stack.Count(); ++i) shown = stack.Back();
        EXPECT_EQ(FurnitureOf(shown), 0);
        for (int i = 0; i < stack.Count(); ++i) shown = stack.Forward();
        EXPECT_EQ(FurnitureOf(shown), FurnitureOf(stack.ZoneDataStack().back()));
        EXPECT_EQ(FurnitureOf(shown), last);
    }
}

TEST(DecorationHistory, ThePlainRoomHasOneBlockNoFurnitureAndAHalfSeenBackground) {
    const auto plain = PersonalZoneEditUIAbility::DefaultSimpleInfo();
    const auto& common = plain->space_info->space_common;
    const ColorParam background = common->BackgroundModel->ColorParam;
    EXPECT_EQ(background.r, 215);
    EXPECT_EQ(background.a, 215);
    EXPECT_EQ(*common->BackgroundModel->AssetId, "DefaultBackground");
    const auto& room = plain->space_info->sf_space;
    EXPECT_EQ(room->BlockList.size(), 1u);
    EXPECT_TRUE(room->FurnitureList.empty());
    EXPECT_EQ(room->BlockList[0]->Floor->ColorParam.g, 229);
    EXPECT_EQ(room->DataVersion, 3);
}

TEST(DecorationHistory, AWaitingGiftOpensItsMenuOnce) {
    PersonalZoneEditParamComponent params;
    EXPECT_EQ(params.GetPanelParams().defalutMenu, MenuType::None);
    params.TopGiftId = "g1";
    // Reading the parameters uses up the waiting gift: the second call gives None though the test
    // itself does not clear TopGiftId.
    const auto first = params.GetPanelParams();
    EXPECT_EQ(first.defalutMenu, MenuType::MenuTypeSpaceMyDiyGift);
    EXPECT_EQ(first.topCardId, "g1");
    EXPECT_EQ(first.topCardType, "user_gift");
    EXPECT_EQ(params.GetPanelParams().defalutMenu, MenuType::None);
}

}  // namespace
}  // namespace diorama

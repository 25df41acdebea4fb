/*
 * Checks the built-in room that DefaultSimpleInfo returns: its background colour and asset, its
 * single block with a floor, its empty furniture list and its data version, all read straight from
 * the returned structure with no zone opened.
 */
#include <gtest/gtest.h>

#include "features/zone/decoration/edit_ui_ability.h"

namespace diorama {
namespace {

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

}  // namespace
}  // namespace diorama

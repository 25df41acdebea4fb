/*
 * Checks two static rules of SpaceLoopItem without building a list cell: which address a card's
 * thumbnail is loaded from, chosen by card type, and which icon names may load a packaged picture.
 */
#include <gtest/gtest.h>

#include "features/zone/decoration/edit_list_cells.h"
#include "services/space/image_domains.h"

namespace diorama {
namespace {

TEST(DecorationCards, ThumbnailsComeFromTheirCardsDomain) {
    SpaceConst::ImageDomain() = "http://cdn/";
    SpaceConst::UserSpaceImageDomain() = "http://spaces/";
    struct Case {
        std::string_view type;
        std::string expected;
    };
    // Free puts the first domain before a.png and UserSpace the second; UserGift ignores a.png for
    // the whole path, and InUseFurniture gets a.png unchanged.
    for (const auto& [type, expected] : {Case{UICardOrItemType::Free, "http://cdn/a.png"},
                                         Case{UICardOrItemType::UserSpace, "http://spaces/a.png"},
                                         Case{UICardOrItemType::UserGift, "whole.png"},
                                         Case{UICardOrItemType::InUseFurniture, "a.png"}}) {
        const auto card = UIItemInfoHelper::CreateCard<AssetUIItemInfo>(type, "1", "1", "a.png");
        card->allThumbPath = "whole.png";
        EXPECT_EQ(SpaceLoopItem::ThumbnailUrl(*card), expected) << type;
    }
}

TEST(DecorationCards, OnlyAPlainLocalNameLoadsAPackagedIcon) {
    // The name local_.. holds no separator, so it shows that the dots are refused by themselves;
    // the doubled backslash is one character in the name.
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

}  // namespace
}  // namespace diorama

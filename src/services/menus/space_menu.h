#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "services/space/menu_type.h"

namespace diorama {

enum class MenuShowType { UnKnown, ShowIcon, ShowName };

/// A tab's two pictures, below the image domain.
struct IconItem {
    std::string unCheckedIcon;
    std::string checkedIcon;

    FIELDS((unCheckedIcon, "default"), (checkedIcon, "checked"))
};

/// One tab of a picker.
struct MenuBaseItem {
    int menuId = 0;
    std::optional<IconItem> iconList;
    std::string menuName;
    MenuType menuType{};
    MenuShowType showType = MenuShowType::UnKnown;
    bool showAssetName = false;
    std::int64_t menuUnitVersion = 0;  ///< Goes back to the server with each request for a page.
    bool isDefaultMenu = false;

    FIELDS((menuId, "menu_id"), (iconList, "icon_list"), (menuName, "app_show_name"),
           (menuType, "menu_type"), (showType, "app_show_type"), (showAssetName, "show_asset_name"),
           (menuUnitVersion, "menu_unit_version"), (isDefaultMenu, "is_default_menu"))
};

struct SpaceMenu final : Object, MenuBaseItem {
    using List = std::vector<Ref<SpaceMenu>>;

    List childList;

    /// Whether it offers plain colours: for a wall, the floor or the background.
    bool CheckIsColorMenu() const {
        return menuType >= MenuType::MenuTypeLeftWall &&
               menuType <= MenuType::MenuTypeExternalEnvironment;
    }

    /// Whether its cards are shown in big cells.
    bool CheckIsBigItem() const {
        using enum MenuType;
        return menuType == MenuTypeSpaceSuit || menuType == MenuTypeSpaceSuitForSale ||
               menuType == MenuTypeContainer || menuType == MenuTypeSpaceHotSale;
    }

    FIELDS((childList, "child_list"), (MenuBaseItem))
};

}  // namespace diorama

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "entity/dirty_component.h"

namespace Asset {
class WallTypeInfo;
}  // namespace Asset

namespace diorama {

/// A container's settings as the settings page edits them.
struct ContainerSettingInfo {
    std::optional<std::string> title;
    int sort = 1;
    bool sort_editable = true;
    int advance_setting_type = 0;  ///< 1: `select_assetIds` are motions; 2: props.
    std::optional<std::vector<std::string>> select_assetIds{std::in_place};
    int destType = 0;
    bool show_theme = false;
    int pre_page = 0;
    bool editable = true;  ///< False once a config has named the title.
    int advance_permissions = 0;
    int update_his = 0;  ///< The number of entries of `update_his_info`.
    std::optional<std::vector<std::int64_t>> update_his_info;

    /// The keys in the order that the page reads; a limit of 0 stands for 3.
    Json ToDic(int update_limit) const;
};

/// The same settings as a container's config keeps them.
struct ContainerConfig {
    std::string title;
    int sortType = 0;
    std::vector<std::string> relateMotion;
    std::vector<std::string> relateProp;
    int perm = 0;
    std::optional<std::vector<std::int64_t>> update_his;
};

/// Only wall containers have one. The grids let such an element overlap others.
class ContainerSettingInfoComponent : public CSODirtyComponent<> {
public:
    std::optional<diorama::ContainerSettingInfo> ContainerSettingInfo;
    int pre_advance_setting_type = 0;

    void SetValue(std::optional<diorama::ContainerSettingInfo> info);

    /// The title; without one, "大图上墙" for a photo wall.
    std::optional<std::string> GetTileContent(const ::Asset::WallTypeInfo* containerType) const;

    ContainerConfig GetContainerConfig() const {
        return ParseContainerSettingInfoToCfg(ContainerSettingInfo);
    }

    static ContainerConfig ParseContainerSettingInfoToCfg(
        const std::optional<diorama::ContainerSettingInfo>& info);
    static diorama::ContainerSettingInfo ParseCfgToContainerSettingInfo(
        const std::optional<ContainerConfig>& cfg);
};

}  // namespace diorama

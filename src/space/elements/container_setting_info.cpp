/*
 * Converts a container's settings between the form that the settings page edits and the form that
 * its config keeps, and builds the JSON for the page. The page form has one id list with a type
 * beside it, the config one list for each kind, so the type picks the list in one direction and is
 * derived from the lists in the other.
 */
#include "space/elements/container_setting_info.h"

#include "base/ordered_map.h"
#include "catalog/pavra_schema.pb.h"

namespace diorama {
namespace {

std::vector<std::string> Distinct(const std::vector<std::string>& ids) {
    OrderedSet<std::string> distinct;
    for (const auto& id : ids) distinct.insert(id);
    return {distinct.begin(), distinct.end()};
}

}  // namespace

Json ContainerSettingInfo::ToDic(int update_limit) const {
    Json dic = Json::object();
    // An absent title is sent as null, while an absent id list leaves out its key altogether.
    dic["title"] = title ? Json(*title) : Json();
    dic["sort"] = sort;
    dic["sort_editable"] = sort_editable;
    dic["advance_setting_type"] = advance_setting_type;
    dic["advance_permissions"] = advance_permissions;
    if (select_assetIds) dic["select_assetIds"] = *select_assetIds;
    dic["destType"] = destType;
    dic["show_theme"] = show_theme;
    dic["editable"] = editable;
    dic["update_his"] = update_his;
    dic["container_update_limit"] = update_limit == 0 ? 3 : update_limit;
    return dic;
}

void ContainerSettingInfoComponent::SetValue(std::optional<diorama::ContainerSettingInfo> info) {
    ContainerSettingInfo = std::move(info);
    ForceDirty();
}

std::optional<std::string> ContainerSettingInfoComponent::GetTileContent(
    const ::Asset::WallTypeInfo* containerType) const {
    if (ContainerSettingInfo && ContainerSettingInfo->title &&
        !ContainerSettingInfo->title->empty()) {
        return ContainerSettingInfo->title;
    }
    if (containerType &&
        containerType->container_wall_type() == ::Asset::ContainerWallType_PhotoWall) {
        return "大图上墙";
    }
    // Reached with an absent or empty title; an empty one comes back as an empty string, not as
    // nullopt.
    return ContainerSettingInfo ? ContainerSettingInfo->title : std::nullopt;
}

ContainerConfig ContainerSettingInfoComponent::ParseContainerSettingInfoToCfg(
    const std::optional<diorama::ContainerSettingInfo>& info) {
    ContainerConfig cfg;
    if (!info) return cfg;
    cfg.title = info->title.value_or("");
    cfg.sortType = info->sort;
    cfg.perm = info->advance_permissions;
    cfg.update_his = info->update_his_info;
    const auto& ids = info->select_assetIds;
    // With any type but 1 or 2 the ids are dropped and both lists stay empty.
    if (ids && info->advance_setting_type == 2) cfg.relateProp = *ids;
    if (ids && info->advance_setting_type == 1) cfg.relateMotion = *ids;
    return cfg;
}

diorama::ContainerSettingInfo ContainerSettingInfoComponent::ParseCfgToContainerSettingInfo(
    const std::optional<ContainerConfig>& cfg) {
    diorama::ContainerSettingInfo info;
    // No config gives the page defaults, with sort 1; a default config gives sort 0 and shows the
    // theme.
    if (!cfg) return info;
    if (!cfg->title.empty()) {
        info.title = cfg->title;
        info.editable = false;
    }
    info.sort = cfg->sortType;
    info.advance_permissions = cfg->perm;
    info.update_his_info = cfg->update_his;
    info.update_his = cfg->update_his ? static_cast<int>(cfg->update_his->size()) : 0;
    info.show_theme = true;
    if (!cfg->relateMotion.empty()) {
        info.advance_setting_type = 1;
        info.select_assetIds = Distinct(cfg->relateMotion);
    }
    // Coming second, props win when a config has both: motions {a} and props {b, b} end as type 2
    // with {b}.
    if (!cfg->relateProp.empty()) {
        info.advance_setting_type = 2;
        info.select_assetIds = Distinct(cfg->relateProp);
    }
    return info;
}

}  // namespace diorama

/*
 * Finds the minimum app version that one part of the product sets for a resource, in the table row
 * with the resource's id.
 */
#include "services/assets/resource_compatibility.h"

#include "catalog/conf.h"

namespace diorama {

std::string ResourceBusinessHelper::GetBusinessMinVersion(std::int64_t pid,
                                                          BusinessType businessType) {
    const auto* row = Conf::Get<ResourceCompatibilityItemConf>()->TryGetDataById(pid);
    if (!row) return {};
    switch (businessType) {
        case BusinessType::ZorSpace: return row->zorspace();
        case BusinessType::UserAvatar: return row->useravatar();
        case BusinessType::UserMoment: return row->usermoment();
        case BusinessType::PrivateChat: return row->privatechat();
        case BusinessType::PersonalRoom: return row->personalroom();
        // Global, Snapshot, IM and None end here, and answer the same as a resource without a row.
        default: return {};
    }
}

}  // namespace diorama

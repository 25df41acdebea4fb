#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace diorama {

/// The part of the product that asks for a resource. Some have a minimum app version of their own.
enum class BusinessType {
    Global,
    ZorSpace,
    UserAvatar,
    UserMoment,
    PrivateChat,
    PersonalRoom,
    Snapshot,
    IM,
    None
};

enum class ResourceStatus { ResourceValid, ResourceNotFound, ResourceNotSupport };

enum class ResourceErrorCode {
    AssetNotFound = 100001,
    AssetGlobalUnavailable = 100002,
    AssetPartiallyUnavailable = 100003,
    AssetIdIsEmpty = 100004,
};

struct ResourceError {
    ResourceErrorCode Code = ResourceErrorCode::AssetNotFound;
    std::string Msg;
};

struct ResourceCompatibility {
    std::string minVersion;              ///< The higher of the two minimums; may be blank.
    std::optional<ResourceError> error;  ///< Set if this app is older than either.
};

class ResourceBusinessHelper {
public:
    /// Empty if the resource has none for that business.
    static std::string GetBusinessMinVersion(std::int64_t pid, BusinessType businessType);
};

}  // namespace diorama

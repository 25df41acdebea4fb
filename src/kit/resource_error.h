#pragma once

#include <string>

#include "base/namespaces.h"

namespace diorama {

enum class ErrorCode {
    AssetNotFound = 100001,
    AssetGlobalUnavailable = 100002,     ///< The app is older than the asset allows.
    AssetPartiallyUnavailable = 100003,  ///< The same, in one business only.
    AssetIdIsEmpty = 100004,
};

/// Why the asset service has no asset to give. It is returned, not thrown.
struct ResourceError {
    ErrorCode Code;
    std::string Msg;
};

}  // namespace diorama

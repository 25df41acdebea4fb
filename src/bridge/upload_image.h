#pragma once

#include <optional>
#include <string>

#include "base/record.h"

namespace diorama {

/// The parameter of the host's image upload.
struct UploadImageClass {
    std::string path;                              ///< Of the local file.
    std::string type;                              ///< The upload's category, such as "zone-space".
    std::optional<std::string> compress = "high";  ///< Null asks for none.

    FIELDS(path, type, compress)
};

struct UploadImageResultDataClass {
    std::string url;  ///< Empty if the upload gave nothing.

    FIELDS(url)
};

}  // namespace diorama

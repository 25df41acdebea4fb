#pragma once

#include "base/digest.h"
#include "base/gzip.h"

namespace diorama {

/// Text as the Base64 of its gzip: the form in which room changes travel in instant messages. For
/// the bytes alone, see base/gzip.h.
class CompressUtility {
public:
    static std::string GZipCompressStr(std::string_view text) { return EncodeBase64(Gzip(text)); }

    /// Throws Error if it is not Base64, not gzip, or inflates to an unreasonable size.
    static std::string GZipDeCompress(std::string_view base64) {
        return Gunzip(DecodeBase64(base64));
    }
};

}  // namespace diorama

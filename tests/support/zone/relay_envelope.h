#pragma once

#include "base/json.h"
#include "kit/compress_utility.h"

namespace test {

/// The envelope that the relay delivers for a live-sync `batch` from the friend 10002: the batch
/// gzipped, in Base64, inside the inner message's JSON text.
inline diorama::Json StatusMessage(const diorama::Json& batch,
                                   const char* objectName = "QX:ServerToUnityStatusIMMessage") {
    const diorama::Json inner = {
        {"msgName", "UserSpaceOnTheFly"},
        {"gzip_data", diorama::CompressUtility::GZipCompressStr(batch.dump())}};
    return {{"objectName", objectName},
            {"senderUserId", "10002"},
            {"content", diorama::Json{{"content", inner.dump()}}.dump()}};
}

}  // namespace test

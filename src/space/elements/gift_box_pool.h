#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/node.h"

namespace diorama {

/// Makes instances of the gift box, one load at a time: a caller that comes while a load runs
/// waits for it to end, and each caller gets an instance of its own. The gift views load the box
/// by themselves; this serves whoever needs a loose box.
class GIftBoxPool {
public:
    /// The gift box's catalogue id.
    static constexpr char kGiftBoxAssetId[] = "304382931303084033";

    struct State {
        bool locker = false;      ///< A load is running.
        std::string giftAssetId;  ///< Never set: the id is given where the box is loaded.
    };

    /// A new box, or null when the box cannot be loaded. A load that throws frees the lock and
    /// passes the exception on.
    static Task<Ref<engine::Node>> GetGiftBox();

    static State& Get();
};

}  // namespace diorama

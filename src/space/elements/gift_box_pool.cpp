#include "space/elements/gift_box_pool.h"

#include "base/global.h"
#include "engine/scene/waits.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

GIftBoxPool::State& GIftBoxPool::Get() {
    return Global<State>::Get();
}

namespace {

/// Frees the lock however the load ends: with a result, a throw, or its frame dropped.
struct Unlock {
    ~Unlock() {
        if (auto* state = Global<GIftBoxPool::State>::Peek()) state->locker = false;
    }
};

}  // namespace

Task<Ref<engine::Node>> GIftBoxPool::GetGiftBox() {
    co_await engine::WaitUntil([] { return !Get().locker; });
    Get().locker = true;
    Ref<ResLoadResult> result;
    {
        const Unlock unlock;
        result = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kGiftBoxAssetId);
        co_await engine::NextPhase(engine::Phase::FixedUpdate);
    }
    co_return result ? result->GetDefaultInstance() : nullptr;
}

}  // namespace diorama

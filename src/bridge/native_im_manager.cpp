/*
 * Relays the host's instant messages, received as one app service, to the receivers in a fixed
 * array of slots.
 */
#include "bridge/native_im_manager.h"

#include "bridge/native_manager.h"

namespace diorama {
namespace {

constexpr std::string_view kSent = "SENT";
constexpr std::string_view kSentIos = "30";

}  // namespace

void NativeIMManager::Init() {
    NativeManager::AddNativeService(AppService::UnityIM::kName,
                                    {this, &NativeIMManager::EngineIMService});
}

void NativeIMManager::AddIMReceive(ImType type, IMReceive receiver) {
    At(receivers_, static_cast<int>(type)) = std::move(receiver);
}

bool NativeIMManager::HasIMReceive(ImType type) const {
    const IMReceive& receiver = At(receivers_, static_cast<int>(type));
    return receiver && !receiver.Orphaned();
}

bool NativeIMManager::IsSentStatus(std::string_view status) {
    return status == kSent || status == kSentIos;
}

// Request and result are taken by value so that the coroutine's frame keeps them while a
// receiver's routine runs.
Routine NativeIMManager::EngineIMService(ServiceRequest request, Ref<ServiceResult> result) {
    if (request.action != AppService::UnityIM::kAllType) co_return;
    for (const IMReceive& receiver : receivers_) {
        if (!receiver) continue;
        // A receiver with nothing to wait for may return a null Routine; the loop then goes on at
        // once.
        if (Routine routine = receiver(request.action, request.param, result)) co_yield routine;
    }
}

}  // namespace diorama

#include "bridge/business_track_helper.h"

#include "bridge/native_manager.h"

namespace diorama {
namespace {

void Track(HostAction kind, std::string_view eventName, const Json& params, Json options) {
    NativeManager::SendNativeService(kind, {{"event", eventName}, {"params", params}},
                                     std::move(options));
}

}  // namespace

BusinessTrackHelper::Builder& BusinessTrackHelper::Builder::SetParam(std::string_view name,
                                                                     JsonPayload value) {
    params_[std::string(name)] = std::move(value.json);
    return *this;
}

void BusinessTrackHelper::SendTrackMessage(std::string_view eventName, const Builder& builder) {
    Track(HostApi::StaticService::kTrack, eventName, builder.Build(), nullptr);
}

void BusinessTrackHelper::CustomPerformanceEvent(const Builder& builder, std::string_view eventName,
                                                 bool fullSampleRate, bool isOnline) {
    Json options;
    if (fullSampleRate || isOnline) {
        options = {{"fullSampleRate", fullSampleRate}, {"online", isOnline}};
    }
    Track(HostApi::StaticService::kPerformanceTrack, eventName, builder.Build(),
          std::move(options));
}

}  // namespace diorama

#pragma once

#include <cstdint>
#include <string_view>

#include "bridge/json_payload.h"

namespace diorama {

/// Analytics events, which the host collects. Nothing waits for them, and none is retried.
///
///     BusinessTrackHelper::ClickWidget(BusinessTrackHelper::Builder().SetPage("home"));
class BusinessTrackHelper {
public:
    /// An event's parameters. Setting a key again replaces its value.
    class Builder {
    public:
        Builder& SetPage(std::string_view name) { return SetParam("page", name); }
        Builder& SetPreviousPage(std::string_view name) { return SetParam("previous_page", name); }
        Builder& SetCard(std::string_view card) { return SetParam("card", card); }
        Builder& SetStateId(std::string_view id) { return SetParam("state_id", id); }
        Builder& SetActionID(std::string_view id) { return SetParam("action_id", id); }
        Builder& SetLounge_id(std::string_view id) { return SetParam("lounge_id", id); }
        Builder& SetFriend_id(std::string_view id) { return SetParam("friend_id", id); }
        Builder& SetDurationTime(std::int64_t time) { return SetParam("duration_time", time); }
        Builder& SetParam(std::string_view name, JsonPayload value);

        const Json& Build() const { return params_; }

    private:
        Json params_ = Json::object();
    };

    static void ClickWidget(const Builder& builder) { SendTrackMessage("clickWidget", builder); }
    static void ClickCard(const Builder& builder) { SendTrackMessage("clickCard", builder); }
    static void ClickDialog(const Builder& builder) { SendTrackMessage("clickDialog", builder); }
    static void DoubleClick(const Builder& builder) { SendTrackMessage("doubleClick", builder); }
    static void PressWidget(const Builder& builder) { SendTrackMessage("pressWidget", builder); }
    static void InputText(const Builder& builder) { SendTrackMessage("inputText", builder); }
    static void ExposePage(const Builder& builder) { SendTrackMessage("exposePage", builder); }
    static void ViewDialog(const Builder& builder) { SendTrackMessage("viewDialog", builder); }
    static void ViewWidget(const Builder& builder) { SendTrackMessage("viewWidget", builder); }
    static void RView(const Builder& builder) { SendTrackMessage("rview", builder); }
    static void PageTime(const Builder& builder) { SendTrackMessage("pageTime", builder); }

    /// A user action of any name.
    static void SendTrackMessage(std::string_view eventName, const Builder& builder);

    /// A checkpoint of a long operation, named "opcp_<operation>CP<number or end>".
    static void CustomPerformanceEvent(const Builder& builder, std::string_view eventName,
                                       bool fullSampleRate = false, bool isOnline = false);
};

}  // namespace diorama

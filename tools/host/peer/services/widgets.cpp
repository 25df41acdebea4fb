// Widgets that the phone draws over the scene: text inputs with the keyboard, a full-screen
// loading overlay and video players. Each is printed as what the phone would show; a scenario
// types into an input with the command "type".

#include <map>

#include "host/peer/topic.h"

namespace host {
namespace {

/// What the phone keeps of an input widget.
struct Input {
    // Set by "alloc", replaced by Type and read back with "get_text".
    std::string text;
    int maxLength = 0;  // 0 for no limit.
};

using Inputs = std::map<std::int64_t, Input>;

// Gives -1 for an id that is missing or no integer, so such requests all share one entry.
std::int64_t IdOf(const Json& params) {
    const Json& id = Member(params, "id");
    return id.is_number_integer() ? id.get<std::int64_t>() : -1;
}

/// Whole characters, as the user sees them.
std::size_t CharacterCount(std::string_view text) {
    // Counts the bytes that do not continue a UTF-8 character (10xxxxxx): "aé" is 61 C3 A9, and A9
    // is skipped, which makes 2.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// Cuts only where a character begins, so that none is split. With "aéb" and a count of 2, seen is
// already 2 when the b at byte 3 comes up, and the three bytes before it are kept.
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((text[at] & 0xC0) != 0x80 && seen++ == count) return std::string(text.substr(0, at));
    }
    return std::string(text);
}

int KeyboardHeight(Phone& phone) {
    const Json& height = Member(phone.Sample("device"), "keyboardHeight");
    return height.is_number_integer() ? height.get<int>() : 0;
}

Json ServeInput(Phone& phone, const Call& call) {
    auto& inputs = phone.State<Inputs>();
    const std::int64_t id = IdOf(call.params);
    const std::string type = Text(call.params, "type");
    const Json& properties = Member(call.params, "properties");
    if (type == "alloc") {
        const Json& limit = Member(properties, "max_length");
        // An "alloc" for an id in use starts it afresh, with a new text and limit. A limit that is
        // no integer becomes 0.
        inputs[id] = {Text(properties, "input_text"),
                      limit.is_number_integer() ? limit.get<int>() : 0};
        phone.Show("input", Text(properties, "placeholder"), call.params);
    } else if (type == "showKeybord") {
        phone.Show("keyboard", "shown", call.params);
        // The spelling "keybord" is part of the request types and of the event's key, so it has to
        // stay as it is.
        phone.SendEvent("NAKeyboardWillShowNotification",
                        {{"keybord_height", KeyboardHeight(phone)}});
    } else if (type == "hideKeybord") {
        phone.Show("keyboard", "hidden", call.params);
        phone.SendEvent("NAKeyboardWillHideNotification", {{"keybord_height", 0}});
    } else if (type == "get_text") {
        const auto found = inputs.find(id);
        if (found == inputs.end()) throw Refusal(404, "no input widget " + std::to_string(id));
        return {{"input_text", found->second.text}};
    } else if (type == "delete") {
        // Deleting an id that is not there is no error, while reading its text is refused.
        inputs.erase(id);
        phone.Show("input", "deleted", call.params);
    } else if (type == "show" || type == "hide" || type == "update") {
        phone.Show("input", type, call.params);
    } else {
        throw Refusal(400, "unknown input widget request " + type);
    }
    return Json();
}

/// {"id", "text"}: the user types into an input widget, up to its limit.
void Type(Phone& phone, const Json& params) {
    auto& inputs = phone.State<Inputs>();
    const auto found = inputs.find(IdOf(params));
    if (found == inputs.end()) {
        phone.Fail("typed into an input widget that is not there: " + params.dump());
        return;
    }
    Input& input = found->second;
    input.text = Text(params, "text");
    // A negative maxLength turns into a huge number here and so never limits the text.
    const auto limit = static_cast<std::size_t>(input.maxLength);
    // Reaching the limit is enough for the event: with a limit of 5, five characters stay whole
    // and still send it, and seven are cut to five. The cut comes before the event, so a
    // "get_text" that follows reads the shortened text.
    if (limit > 0 && CharacterCount(input.text) >= limit) {
        input.text = FirstCharacters(input.text, limit);
        phone.SendEvent("kInputWidgetMaxLimitNotification", {{"id", found->first}});
    }
    phone.Show("input", input.text, params);
}

const Topic kWidgets([](Phone& phone) {
    phone.services.Serve("WidgetService/input_widget",
                         [&](const Call& call) { return ServeInput(phone, call); });
    phone.services.Serve("WidgetService/full_screen_loading_widget", [&](const Call& call) {
        phone.Show("loading", Text(call.params, "type"), call.params);
        return Json();
    });
    phone.services.Serve("WidgetService/videoPlayer_widget", [&](const Call& call) {
        const std::string type = Text(call.params, "type");
        const Json& url = Member(Member(call.params, "properties"), "videoUrl");
        // A request without a string address, such as one that only controls the player, shows
        // just its type.
        phone.Show("video", url.is_string() ? type + " " + url.get<std::string>() : type,
                   call.params);
        return Json();
    });
    phone.services.Command("type", [&](const Json& params) { Type(phone, params); });
});

}  // namespace
}  // namespace host

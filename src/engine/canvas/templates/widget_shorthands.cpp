// The keys by which a template describes a UI node; docs/canvas.md lists them.

#include "base/global.h"
#include "engine/canvas/templates/rect_shorthand.h"
#include "engine/canvas/text/icon.h"
#include "engine/scene/template_reader.h"

namespace engine {
namespace {

constexpr std::string_view kStyleSheet = "UI/Styles.json";
constexpr int kMaxStyleDepth = 16;

struct WidgetKey {
    const char* key;
    const char* component;
    const char* mainField = nullptr;  ///< The one that a bare value sets.
    const char* companion = nullptr;  ///< A component that comes with it.
};

// In the order in which the components are added, which for graphics is the order of drawing.
constexpr WidgetKey kWidgetKeys[] = {
    {"canvas", "Canvas", "renderMode", "GraphicRaycaster"},
    {"group", "CanvasGroup", "alpha"},
    {"image", "SpriteImage", "color"},
    {"rawImage", "RawImage", "texture"},
    {"icon", "Icon", "name"},
    {"text", "Text", "text"},
    {"mask", "RectMask"},
    {"row", "HorizontalLayoutGroup", "spacing"},
    {"column", "VerticalLayoutGroup", "spacing"},
    {"grid", "GridLayoutGroup", "cellSize"},
    {"ignoreLayout", "IgnoreLayout"},
    {"toggleGroup", "ToggleGroup", "type"},
    {"button", "Button", "type"},
    {"toggle", "Toggle", "type"},
    {"slider", "Slider", "value"},
    {"scrollbar", "Scrollbar"},
    {"input", "InputField", "text"},
    {"scroll", "ScrollRect", "type", "RectMask"},
};

struct StyleSheet {
    Json values = Json::object();
    Json styles = Json::object();
    FIELDS(values, styles)
};

struct LoadedStyleSheet {
    std::optional<StyleSheet> sheet;
};

/// That of the built-in resources; or, for a tool that has none, that of the template's library.
const StyleSheet& StyleSheetFor(Import& import) {
    static const StyleSheet none;
    std::optional<StyleSheet>& sheet = Global<LoadedStyleSheet>::Get().sheet;
    for (AssetLibrary* library : {&BuiltInResources(), &import.library}) {
        if (sheet) break;
        const Ref<TextAsset> file = library->TryLoad<TextAsset>(kStyleSheet);
        try {
            if (file) sheet = FromJsonText<StyleSheet>(file->bytes);
        } catch (const JsonError& error) {
            throw AssetError("{}: {}", kStyleSheet, error.what());
        }
    }
    return sheet ? *sheet : none;
}

/// Replaces each "$name" by that value of the sheet.
void Substitute(Json& json, const StyleSheet& sheet) {
    if (json.is_structured()) {
        for (Json& item : json) Substitute(item, sheet);
    } else if (json.is_string() && TextOf(json).starts_with('$')) {
        const Json& value = Member(sheet.values, TextOf(json).substr(1));
        if (!value.is_null()) json = value;
    }
}

/// Gives every widget key of a node its long form: an object of fields, or null for none.
void Normalize(Json& node) {
    for (const WidgetKey& widget : kWidgetKeys) {
        if (!node.contains(widget.key)) continue;
        Json& value = node[widget.key];
        if (value.is_boolean()) {
            value = value == true ? Json::object() : Json();
        } else if (!value.is_object() && !value.is_null()) {
            if (!widget.mainField) throw JsonError("expected an object, or true", widget.key);
            value = Json::object({{widget.mainField, value}});
        }
    }
}

/// Lays `node` over `base`: objects merge, null removes, and children of one name merge in turn.
Json Overlay(Json base, Json node) {
    if (!base.is_object() || !node.is_object()) return node;
    Normalize(base);
    Normalize(node);
    if (Member(base, "children").is_array() && Member(node, "children").is_array()) {
        Json& children = base["children"];
        for (const Json& child : node["children"]) {
            const Json& name = Member(child, "name");
            const auto same = std::find_if(children.begin(), children.end(), [&](const Json& each) {
                return !name.is_null() && Member(each, "name") == name;
            });
            same == children.end() ? children.push_back(child)
                                   : void(*same = Overlay(*same, child));
        }
        node.erase("children");
    }
    base.merge_patch(node);
    return base;
}

/// The node laid over its styles, of which a later one is laid over an earlier.
Json ApplyStyles(Json node, const StyleSheet& sheet, int depth = 0) {
    if (!node.contains("style")) return node;
    if (depth > kMaxStyleDepth) throw JsonError("a style is made of itself", "style");
    Json styled = Json::object();
    for (const std::string& name : Split(TextOf(node["style"]), ' ')) {
        const Json& style = Member(sheet.styles, name);
        if (!style.is_object()) {
            throw JsonError(fmt::format("{} has no style \"{}\"", kStyleSheet, name), "style");
        }
        styled = Overlay(std::move(styled), ApplyStyles(style, sheet, depth + 1));
    }
    node.erase("style");
    return Overlay(std::move(styled), std::move(node));
}

Json Take(Json& object, const char* key) {
    Json value = Member(object, key);
    object.erase(key);
    return value;
}

void AddWidget(const WidgetKey& widget, Json fields, Json& components) {
    const Json type = Take(fields, "type");
    if (widget.key == std::string_view("icon")) ValidateIcon(TextOf(Member(fields, "name")));
    components[type.is_null() ? widget.component : TextOf(type)] = std::move(fields);
    if (widget.companion) components[widget.companion] = Json::object();
}

// One function serves all the keys, since styles must be applied before any other is read.
void ExpandWidgets(Json& node, Import& import) {
    const StyleSheet& sheet = StyleSheetFor(import);
    node = ApplyStyles(std::move(node), sheet);
    for (auto member = node.begin(); member != node.end(); ++member) {
        if (member.key() != "children") Substitute(*member, sheet);
    }
    Normalize(node);

    Json components = {{"RectTransform", Json::object()}};
    try {
        if (const Json rect = Take(node, "rect"); !rect.is_null()) ExpandRect(rect, components);
    } catch (const JsonError& error) {
        throw error.Within("rect");
    }
    for (const WidgetKey& widget : kWidgetKeys) {
        if (const Json fields = Take(node, widget.key); !fields.is_null()) {
            AddWidget(widget, fields, components);
        }
    }
    if (node.contains("components")) components.merge_patch(node["components"]);
    node["components"] = std::move(components);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const WidgetKey& widget : kWidgetKeys) RegisterShorthand(widget.key, ExpandWidgets);
    return RegisterShorthand("rect", ExpandWidgets) && RegisterShorthand("style", ExpandWidgets);
}();

}  // namespace
}  // namespace engine

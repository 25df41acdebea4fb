/*
 * Keeps pages of named options and shows them as rows of labels and buttons in an overlay, which
 * is built from JSON through the template reader. While the console is open, a change made through
 * it destroys the overlay and builds a new one, so the values shown are those of the last rebuild.
 * The buttons hold only an option's name and look it up again when clicked, so they do not depend
 * on where the options are stored.
 */
#include "engine/canvas/debug_console.h"

#include <algorithm>

#include "base/global.h"
#include "engine/canvas/button.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_reader.h"

namespace engine {
namespace {

/// The JSON of a label.
Json Label(std::string text, int size, std::string_view color, float width) {
    // Leaves 16 units of height beyond the font size: a 40 point heading is 56 high.
    return {
        {"rect", {{"width", width}, {"height", size + 16}}},
        {"text", {{"text", std::move(text)}, {"size", size}, {"color", color}, {"align", "Left"}}}};
}

Json ButtonJson(std::string name, std::string text) {
    return {{"name", std::move(name)},
            {"rect", {{"width", 96}, {"height", 72}}},
            {"image", {{"color", "#5B8DEF"}, {"radius", 16}}},
            {"button", true},
            {"children", Json::array({{{"text",
                                        {{"text", std::move(text)},
                                         {"size", 34},
                                         {"color", "#FFFFFF"},
                                         {"align", "Center"}}}}})}};
}

std::string ValueOf(const DebugOption& option) {
    // A number takes precedence over a text. The format keeps six significant digits, so 0.5 stays
    // 0.5 but 1000000 shows as 1e+06.
    if (option.getNumber) return fmt::format("{:g}", option.getNumber());
    if (option.getText) return option.getText();
    return "";
}

}  // namespace

DebugConsole& DebugConsole::Get() {
    return Global<DebugConsole>::Get();
}

void DebugConsole::AddOptionContainer(std::string page, std::vector<DebugOption> options) {
    // A page of the same name is replaced, and goes to the end. This must come before `page` is
    // moved from.
    RemoveOptionContainer(page);
    pages_.emplace_back(std::move(page), std::move(options));
    if (IsOpen()) Rebuild();
}

void DebugConsole::RemoveOptionContainer(std::string_view page) {
    std::erase_if(pages_, [&](const auto& each) { return each.first == page; });
    if (IsOpen()) Rebuild();
}

// The pointers lead into `pages_`, so they are good only until a page is added or removed.
std::vector<const DebugOption*> DebugConsole::Options() const {
    std::vector<const DebugOption*> all;
    for (const auto& page : pages_) {
        for (const DebugOption& option : page.second) all.push_back(&option);
    }
    // Sorting by category first brings together options from different pages, on which Rebuild
    // relies to give each category one heading.
    std::ranges::sort(all, [](const DebugOption* a, const DebugOption* b) {
        return std::tie(a->category, a->sort.SortPriority, a->name) <
               std::tie(b->category, b->sort.SortPriority, b->name);
    });
    return all;
}

// If several options share a name, the first in the order of the pages is found, and the others
// cannot be reached by name.
DebugOption& DebugConsole::Find(std::string_view name) {
    for (auto& page : pages_) {
        for (DebugOption& option : page.second) {
            if (option.name == name) return option;
        }
    }
    throw OutOfRangeError("the console has no option \"{}\"", name);
}

void DebugConsole::Step(std::string_view name, int direction) {
    DebugOption& option = Find(name);
    // An option that cannot be both read and written is left alone, while an unknown name has
    // already thrown.
    if (!option.getNumber || !option.setNumber) return;
    const double stepped = option.getNumber() + direction * option.increment.Increment;
    // A range whose Max is not above its Min counts as no limit, which also keeps std::clamp
    // within its precondition. With a range of 0 to 10, a step of 0.5 from 9.8 ends at 10.
    const bool ranged = option.range.Max > option.range.Min;
    option.setNumber(ranged ? std::clamp(stepped, option.range.Min, option.range.Max) : stepped);
    if (IsOpen()) Rebuild();
}

void DebugConsole::Invoke(std::string_view name) {
    const DebugOption& option = Find(name);
    if (option.action) option.action();
    // Asked only after the action, so that one which closes the console is not undone, and the
    // values it changed are shown.
    if (IsOpen()) Rebuild();
}

void DebugConsole::Open() {
    if (!IsOpen()) Rebuild();
}

void DebugConsole::Close() {
    if (overlay_) overlay_->Destroy();
    overlay_ = nullptr;
}

void DebugConsole::Rebuild() {
    // Removes the old overlay first, so there is never a second one. As this function also opens a
    // closed console, callers other than Open check IsOpen before calling it.
    Close();
    Json rows = Json::array();
    std::string category;
    for (const DebugOption* option : Options()) {
        // The test for no rows gives the first category its heading even if its name is empty.
        if (rows.empty() || option->category != category) {
            category = option->category;
            rows.push_back(Label(category, 40, "#DE6E86", 680));
        }
        Json row = {{"rect", {{"width", 680}, {"height", 80}}}, {"row", 12}};
        // With just an action, the row holds 560 + 96 = 656 of its 680 units; with a value and two
        // step buttons, 300 + 140 + 2 * 96 = 632.
        row["children"].push_back(
            Label(option->Shown(), 32, "#3A3A48", option->action ? 560 : 300));
        if (option->getNumber || option->getText) {
            row["children"].push_back(Label(ValueOf(*option), 32, "#3A3A48", 140));
        }
        if (option->getNumber && option->setNumber) {
            // These names are how the buttons are found again below, so both places must build
            // them alike.
            row["children"].push_back(ButtonJson(option->name + "-", "-"));
            row["children"].push_back(ButtonJson(option->name + "+", "+"));
        }
        if (option->action) row["children"].push_back(ButtonJson(option->name, "▶"));
        rows.push_back(std::move(row));
    }
    // The sheet's 720 units are the 680 of a row and a padding of 20 on either side.
    const Json page = {
        {"name", "DebugConsole"},
        {"canvas", {{"renderMode", "Overlay"}, {"sortingOrder", 1000}}},
        {"children", Json::array({{{"name", "Sheet"},
                                   {"rect", {{"width", 720}, {"height", "fit"}, {"top", 80}}},
                                   {"image", {{"color", "#FFF7F0EE"}, {"radius", 24}}},
                                   {"column", {{"padding", 20}, {"spacing", 8}}},
                                   {"children", std::move(rows)}}})}};
    Import import(BuiltInResources(), "DebugConsole.json", "", TypeOf<Node>());
    overlay_ = ReadTemplate(page, import)->Instantiate();
    Scene::Persistent()->Add(overlay_);  // It outlives the scene that opened it.

    // Handlers can be attached only now, as the buttons exist once the template has been
    // instantiated.
    for (const auto& [_, options] : pages_) {
        for (const DebugOption& option : options) {
            // Copied into the handlers, which outlive this loop and may outlive the option.
            const std::string name = option.name;
            const auto connect = [&](const std::string& button, auto onClick) {
                const Ref<Node> found = overlay_->FindDeep(button);
                // A name with no node, or whose node has no button, is passed over.
                if (const auto clickable =
                        found ? found->GetComponent<engine::Button>() : nullptr) {
                    clickable->onClick += onClick;
                }
            };
            if (option.getNumber && option.setNumber) {
                connect(name + "-", [name] { Get().Step(name, -1); });
                connect(name + "+", [name] { Get().Step(name, +1); });
            }
            if (option.action) connect(name, [name] { Get().Invoke(name); });
        }
    }
}

}  // namespace engine

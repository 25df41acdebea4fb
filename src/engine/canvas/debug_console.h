#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/namespaces.h"
#include "engine/scene/node.h"

namespace engine {

/// Annotations of a page's options, as the console shows them.
struct NumberRangeAttribute {
    double Max = 0;
    double Min = 0;
};
struct IncrementAttribute {
    double Increment = 1;
};
struct SortAttribute {
    int SortPriority = 0;
};
struct DisplayNameAttribute {
    std::string Name;
};

/// One entry of an options page: a number with a stepper, a text, or an action with a button.
struct DebugOption {
    std::string category;
    std::string name;  ///< The member's; the console's buttons are named after it.
    DisplayNameAttribute displayName;
    SortAttribute sort;

    std::function<double()> getNumber;
    std::function<void(double)> setNumber;
    NumberRangeAttribute range;
    IncrementAttribute increment;

    std::function<std::string()> getText;

    std::function<void()> action;

    const std::string& Shown() const { return displayName.Name.empty() ? name : displayName.Name; }
};

/// The developers' console: an overlay that lists the options of the registered pages by
/// category, each with its display name and value, a "-" and a "+" that step a number by its
/// increment within its range, and a button for each action. The buttons are named
/// "<option>-", "<option>+" and "<option>". It shows what the pages hold when it opens, and
/// again after each step.
class DebugConsole {
public:
    static DebugConsole& Get();

    /// A page's options, under a key that removes them again.
    void AddOptionContainer(std::string page, std::vector<DebugOption> options);
    void RemoveOptionContainer(std::string_view page);

    void Open();
    void Close();
    bool IsOpen() const { return bool(overlay_); }

    /// What the buttons do. Throws OutOfRangeError for an option that no page has.
    void Step(std::string_view option, int direction);
    void Invoke(std::string_view option);

    /// In the order shown: by category, then sort priority, then name.
    std::vector<const DebugOption*> Options() const;

private:
    DebugOption& Find(std::string_view option);
    void Rebuild();

    std::vector<std::pair<std::string, std::vector<DebugOption>>> pages_;
    Ref<Node> overlay_;
};

}  // namespace engine

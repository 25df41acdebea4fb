#pragma once

#include <optional>

#include "host/peer/page_stack.h"

namespace host {

/// What the host draws of the native page on top of its stack: a plain page of the phone's own,
/// with a title, what it was opened with, its buttons and a back arrow.
struct PageView {
    std::string route;
    std::string title;
    /// What the page was opened with, one line each: the user it is about, then its parameters.
    std::vector<std::string> lines;
    std::vector<PageChoice> choices;
    /// What the empty text field says; empty for a page without one.
    std::string field;
    /// Over the lower part of the scene, which stays live above it, and not over all of it.
    bool sheet = false;
    /// It stands in for a page that could not be opened.
    bool error = false;
    /// A panel along the foot of a live scene, which takes only the touches on it; its buttons
    /// stand in a row.
    bool passThrough = false;
    /// How back closes it; unset for a page of the stack, which back closes.
    std::function<void()> close;
    /// What its field holds as it opens.
    std::string typed;
};

/// A panel of the host's own that is no page of its stack, such as the keyboard over a scene: its
/// view while it shows, or nothing.
using PanelView = std::function<std::optional<PageView>()>;

/// While no page of the stack is on top, the first panel added that shows is drawn.
void AddPanel(Phone& phone, PanelView panel);

/// The native page on top of the stack, if the top page is one, or else a panel that shows.
std::optional<PageView> TopPageView(Phone& phone);

/// The back gesture: it closes the gift shop's keyboard or the gift timeline over the scene if one
/// shows, then a panel of the host's own as the panel's back arrow does, and otherwise goes back.
void GoBack(Phone& phone);

}  // namespace host

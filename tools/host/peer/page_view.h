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
};

/// The native page on top of the stack, if the top page is one.
std::optional<PageView> TopPageView(Phone& phone);

}  // namespace host

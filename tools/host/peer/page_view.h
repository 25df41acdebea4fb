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
    /// What the first button found with the field's text, drawn under that button; empty for none.
    std::string result;
    /// Over the lower part of the scene, which stays live above it, and not over all of it.
    bool sheet = false;
    /// It stands in for a page that could not be opened.
    bool error = false;
    /// A panel along the foot of a live scene, which takes only the touches on it; its buttons
    /// stand in a row.
    bool passThrough = false;
    /// A panel along the foot that is an input method of the phone's own, such as the keyboard:
    /// as on a phone, it stands across the foot over whatever the scene has there. Other panels
    /// stand where they leave the scene's controls free.
    bool input = false;
    /// A strip under the top of a live scene, such as the now-playing bar: it shows beside the
    /// panel along the foot, takes only the touches on it, and is left to its own close button,
    /// not to back.
    bool strip = false;
    /// A strip that stands as a column along the left edge, and not as a bar across the top.
    bool side = false;
    /// How back closes it; unset for a page of the stack, which back closes.
    std::function<void()> close;
    /// What its field holds as it opens.
    std::string typed;
    /// The address or file of a picture that it shows; empty for none.
    std::string picture;
};

/// A panel of the host's own that is no page of its stack, such as the keyboard over a scene: its
/// view while it shows, or nothing.
using PanelView = std::function<std::optional<PageView>()>;

/// While no page of the stack is on top, the first panel added that shows is drawn.
void AddPanel(Phone& phone, PanelView panel);

/// The native page on top of the stack, if the top page is one, or else a panel along the foot that
/// shows.
std::optional<PageView> TopPageView(Phone& phone);

/// The strips that show under the top of the scene, in the order added; none while a native page
/// is on top.
std::vector<PageView> ShownStrips(Phone& phone);

/// The back gesture: it closes the panel along the foot of the scene if one shows, as the panel's
/// back arrow does, and otherwise goes back. What is not drawn takes no back.
void GoBack(Phone& phone);

/// The bytes of a picture that a page shows: an upload or a file of the phone's web server, a file
/// of the phone, with or without "file://"; none if there is no such picture.
std::optional<std::string> PictureBytes(Phone& phone, const std::string& picture);

/// The container of the topmost scene's page if that page shows `scene`, and else empty. A panel
/// that a scene asked for shows while that scene is the topmost: a message that comes late from a
/// scene that has gone shows nothing over the scene below.
std::string TopSceneContainer(const Phone& phone, std::string_view scene);

}  // namespace host

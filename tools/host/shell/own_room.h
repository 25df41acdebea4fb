#pragma once

#include <optional>

#include "host/peer/page_stack.h"

namespace host {

class Session;

/// The user's own room under every page, as a phone's profile page lies under all others. Back
/// from the only page closes it, the scene's own back does the same, and the own room then opens in
/// its place; once the own room itself has closed, there is nothing under it.
///
/// Follow() is called once a frame, after the frame has run.
class OwnRoomBelow {
public:
    explicit OwnRoomBelow(Session& session);

    /// Opens the own room once the last page has closed. Returns true once the own room has closed
    /// with nothing over it, which leaves the app.
    bool Follow();

private:
    bool IsOwnRoom(const PageStack::Page& page) const;

    Session& session_;
    std::string me_;
    std::optional<PageStack::Page> top_;
};

}  // namespace host

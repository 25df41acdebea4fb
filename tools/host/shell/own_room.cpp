/*
 * Remembers the page last seen on top of the session's stack and, once the stack is empty and
 * idle, judges by it whether to open the own room or report that the app is left.
 */
#include "host/shell/own_room.h"

#include "host/shell/session.h"

namespace host {

OwnRoomBelow::OwnRoomBelow(Session& session)
    : session_(session), me_(Text(session.phone.Sample("account"), "userid")) {
    // Back from the only page closes it, as a phone leaves the page that it was on.
    session_.phone.pages.onRootBack = [this] { session_.phone.pages.Close(); };
}

bool OwnRoomBelow::IsOwnRoom(const PageStack::Page& page) const {
    const Json params = page.params.is_string()
                            ? Json::parse(page.params.get<std::string>(), nullptr, false)
                            : page.params;
    return page.name == "SpaceScene" && Text(params, "userId") == me_;
}

bool OwnRoomBelow::Follow() {
    PageStack& pages = session_.phone.pages;
    if (!pages.Pages().empty()) {
        top_ = pages.Pages().back();
        return false;
    }
    if (!top_ || !pages.Idle()) return false;
    // The exchange empties top_, so a closing is acted on once: later frames return false until a
    // page has been seen again.
    if (IsOwnRoom(*std::exchange(top_, std::nullopt))) return true;
    pages.OpenScene("SpaceScene", {{"userId", me_}, {"cameraFovType", 1}});
    return false;
}

}  // namespace host

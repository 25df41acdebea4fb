#pragma once

#include <deque>
#include <map>
#include <vector>

#include "host/peer/call.h"

namespace host {

class Phone;

/// A button of a host page, and what pressing it does through the bridge. `typed` is what the
/// page's text field holds, empty on a page without one.
struct PageChoice {
    std::string label;
    std::function<void(const std::string& typed)> press;
    /// What the page was opened on, such as the sheet's choice of now.
    bool current = false;
    /// It takes what the page's field holds, and is disabled while that is empty or only spaces.
    bool needsText = false;
};

/// Whether `typed` holds more than spaces (of any width) and line breaks.
bool HoldsText(std::string_view typed);

/// The one button of a page: it does `work` with the page's parameters, if any, and closes the
/// page. Back closes it without the work, so that back never buys.
std::function<std::vector<PageChoice>(const Json&)> ClosingChoice(
    Phone& phone, std::string label, std::function<void(const Json& params)> work = {});

/// A page that the phone would draw by itself.
struct NativeRoute {
    /// Called with the page's parameters as it closes. Its result answers the call that opened it.
    std::function<Json(const Json& params)> onClose;
    /// False for a sheet or an input bar, under which the scene is not paused.
    bool covers = true;
    /// What the page's bar says; the route if empty.
    std::string title;
    /// The buttons that the page offers besides its back arrow, for the parameters it came with.
    std::function<std::vector<PageChoice>(const Json& params)> choices;
    /// Non-empty for a page with a text field: what the empty field says.
    std::string field;
    /// What the field holds as the page opens, from its parameters; empty if unset.
    std::function<std::string(const Json& params)> typed;
    /// What the page's first button found with the field's text, a line under that button and
    /// above the buttons of what was found; none if it gives an empty one.
    std::function<std::string(const Json& params)> result;
    /// A line above the others, from the parameters; none if it gives an empty one.
    std::function<std::string(const Json& params)> heading;
    /// The parameter that names a picture of the page, by its address or its file: the page draws
    /// the picture in place of listing the parameter.
    std::string pictureKey;
    /// False for a page that says in its own words what it was opened with, so that its raw
    /// parameters, such as an id that its heading names, are not listed.
    bool listsParams = true;
    /// What the page shows of what it was opened with, a line each, as the phone's own page would
    /// say it: in place of the user it names and its parameters, which only the log keeps.
    std::function<std::vector<std::string>(const Json& params)> describe;
    /// The address or file of the picture that the page shows for its parameters; empty for none.
    std::function<std::string(const Json& params)> picture;
};

/// The host app's navigation: a stack of pages, each either a container for a scene of the library
/// or a native page. The library is told of every change through "UnitySceneStackService", one
/// call at a time, so changes take some frames and wait their turn.
class PageStack {
public:
    struct Page {
        std::string name;         ///< The scene, or the native route.
        std::string containerId;  ///< Empty for a native page.
        Json params;
        ReplyHandler onClosed;
        /// Non-empty for the page that stands in for one that could not be opened: why not.
        std::string problem;
    };

    explicit PageStack(Phone& phone) : phone_(phone) {}

    void AddRoute(const std::string& route, NativeRoute native = {});

    /// `params` reaches the scene as JSON text; a string is taken to be that text already.
    void OpenScene(std::string scene, Json params = nullptr);

    /// A route that no topic has added, or parameters that are no object, are answered at once with
    /// an error and recorded as one; a page that says so opens in its place, as a phone would show
    /// its own error page, and back closes it.
    void OpenNative(const std::string& route, Json params, ReplyHandler onClosed);

    /// How a native page of the stack is drawn; null for a scene.
    const NativeRoute* RouteOf(const Page& page) const;

    /// Brings the topmost page of that scene to the front, as a tab bar does.
    void SwitchTo(std::string scene);

    /// Closes the top page.
    void Close();

    /// The back gesture: the scene may consume it, and else the top page closes unless it is the
    /// only one.
    void Back();

    /// What a message does when, by its turn, no page has the scene it was meant for.
    enum class IfGone { kFail, kDrop };

    /// Sends a message to the topmost scene, or to the topmost page of `scene`, covered or not.
    /// Changes before it in the stack's queue may close that page; then the message fails the host,
    /// or, with IfGone::kDrop, is not sent, as a host that checked at its turn would not send it.
    void SendMessage(std::string type, Json params, ReplyHandler onReply = {},
                     std::string scene = {}, IfGone ifGone = IfGone::kFail);

    /// The whole app goes to the background or comes back.
    void SetForeground(bool foreground);

    /// The library has finished its cold start. Until then, it is told nothing.
    void SetReady();

    /// The library has stopped: no page is left.
    void Reset();

    /// Whether every change has been made and answered.
    bool Idle() const { return changes_.empty() && notices_.empty(); }

    /// From the bottom up.
    const std::vector<Page>& Pages() const { return pages_; }

    /// Whether the last page has closed, and since then no native page has opened and no scene's
    /// resume has been answered: the phone then shows none of the library's view, which has no
    /// scene to show until the next page's scene is up.
    bool Left() const { return left_; }

    /// The container whose scene the library has resumed and that has not been paused since;
    /// empty while there is none.
    const std::string& Shown() const { return shownId_; }

    /// Called when back reaches the only page and the library does not consume it. Unset, the page
    /// stays, as it does when a scenario goes back.
    std::function<void()> onRootBack;

    /// Called with the page each time the library has answered the resume of its scene.
    void OnResumed(std::function<void(const Page&)> listener) {
        resumed_.push_back(std::move(listener));
    }

private:
    struct Notice {
        std::string action;
        Json params;
        ReplyHandler onReply;
    };

    void Change(std::function<void()> change);
    void Advance();
    void CloseTop();
    void Tell(std::string action, const std::string& containerId);
    void Pause();
    void ResumeUncovered(bool loaded);
    const Page* TopScene() const;
    bool SceneIsCovered() const;

    Phone& phone_;
    std::map<std::string, NativeRoute> routes_;
    std::vector<Page> pages_;
    std::deque<std::function<void()>> changes_;
    std::deque<Notice> notices_;  // What the change under way still has to tell the library.
    std::vector<std::function<void(const Page&)>> resumed_;
    std::string resumedId_;
    std::string shownId_;
    int containers_ = 0;
    bool ready_ = false;
    bool foreground_ = true;
    bool busy_ = false;
    bool left_ = false;
};

}  // namespace host

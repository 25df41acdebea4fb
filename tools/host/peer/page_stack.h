#pragma once

#include <deque>
#include <map>
#include <vector>

#include "host/peer/call.h"

namespace host {

class Phone;

/// A page that the phone would draw by itself.
struct NativeRoute {
    /// Called with the page's parameters as it closes. Its result answers the call that opened it.
    std::function<Json(const Json& params)> onClose;
    /// False for a sheet or an input bar, under which the scene is not paused.
    bool covers = true;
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
    };

    explicit PageStack(Phone& phone) : phone_(phone) {}

    void AddRoute(const std::string& route, NativeRoute native = {});

    /// `params` reaches the scene as JSON text; a string is taken to be that text already.
    void OpenScene(std::string scene, Json params = nullptr);

    /// Throws std::runtime_error if no topic has added the route.
    void OpenNative(const std::string& route, Json params, ReplyHandler onClosed);

    /// Brings the topmost page of that scene to the front, as a tab bar does.
    void SwitchTo(std::string scene);

    /// Closes the top page.
    void Close();

    /// The back gesture: the scene may consume it, and else the top page closes unless it is the
    /// only one.
    void Back();

    /// Sends a message to the topmost scene, or to the topmost page of `scene`, covered or not.
    void SendMessage(std::string type, Json params, ReplyHandler onReply = {},
                     std::string scene = {});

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

    /// The container whose scene the library has resumed and that has not been paused since;
    /// empty while there is none.
    const std::string& Shown() const { return shownId_; }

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
};

}  // namespace host

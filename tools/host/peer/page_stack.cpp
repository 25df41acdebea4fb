/*
 * Keeps the stack of scenes and native pages, the top one last, and tells the library what happens
 * to its scenes. Public operations go through Change, which queues them; Advance runs one, then
 * sends the notices it produced one at a time, waiting for each reply before the next notice or
 * change. So a change sees a stack whose earlier notices have been answered. `resumedId_` is the
 * scene that was last told to resume, `shownId_` the one that has confirmed it.
 */
#include "host/peer/page_stack.h"

#include <algorithm>
#include <utility>

#include "host/peer/phone.h"

namespace host {
namespace {

bool IsScene(const PageStack::Page& page) {
    return !page.containerId.empty();
}

/// What stands in for a page that could not be opened.
const NativeRoute kErrorRoute{.title = "页面打不开"};

}  // namespace

std::function<std::vector<PageChoice>(const Json&)> ClosingChoice(
    Phone& phone, std::string label, std::function<void(const Json& params)> work) {
    // The phone is held by reference and must outlive the returned function; the label, the work
    // and the parameters are copied. The work runs before the page is closed.
    return [&phone, label, work](const Json& params) {
        return std::vector<PageChoice>{{label, [&phone, work, params](const std::string&) {
                                            if (work) work(params);
                                            phone.pages.Close();
                                        }}};
    };
}

bool HoldsText(std::string_view typed) {
    // Spaces of every width that an input method may give: ASCII ones, the no-break space and the
    // ideographic space.
    constexpr std::string_view kSpaces[] = {" ", "\t", "\n", "\r", "\u00A0", "\u3000"};
    while (!typed.empty()) {
        const auto space = std::ranges::find_if(
            kSpaces, [&](std::string_view each) { return typed.starts_with(each); });
        if (space == std::end(kSpaces)) return true;
        // The whole sequence is removed at once, since the wider spaces take several bytes.
        typed.remove_prefix(space->size());
    }
    return false;
}

void PageStack::AddRoute(const std::string& route, NativeRoute native) {
    if (!routes_.emplace(route, std::move(native)).second) {
        throw std::logic_error("two topics of the host both have the page " + route);
    }
}

void PageStack::OpenScene(std::string scene, Json params) {
    Change([=, this] {
        // Pausing comes first, so the library hears of the old scene before the new. With
        // "container1" resumed, opening a second scene queues onPause for it, then onCreate and
        // onResume for "container2".
        Pause();
        const std::string id = "container" + std::to_string(++containers_);
        pages_.push_back({scene, id, params});
        phone_.Show("scene", scene, params);
        // The library gets parameters as text: an object is sent as its JSON, a string unchanged
        // and null as null.
        const Json text = params.is_null() ? params : Json(Text(params));
        notices_.push_back(
            {"onCreate", {{"sceneName", scene}, {"containerId", id}, {"params", text}}});
        ResumeUncovered(/*loaded=*/true);
    });
}

void PageStack::OpenNative(const std::string& route, Json params, ReplyHandler onClosed) {
    std::string problem;
    if (!routes_.contains(route)) {
        problem = "there is no page \"" + route + '"';
    } else if (!params.is_object() && !params.is_null()) {
        problem = "the page " + route + " came with parameters that are no object: " + Dump(params);
    }
    // A page with a problem is still pushed, shown by the error route. Its caller is answered now,
    // so the handler is replaced by one that does nothing; otherwise closing the page would answer
    // again.
    if (!problem.empty()) {
        phone_.Fail(problem);
        if (onClosed) onClosed({Reply::kFailed, problem});
        onClosed = [](const Reply&) {};
    }
    Change([=, this] {
        pages_.push_back({route, "", params, onClosed, problem});
        left_ = false;
        phone_.Show("page", route, params);
        // A page that does not cover the scene leaves it resumed.
        if (SceneIsCovered()) Pause();
    });
}

void PageStack::SwitchTo(std::string scene) {
    Change([=, this] {
        const auto found = std::find_if(pages_.rbegin(), pages_.rend(), [&](const Page& page) {
            return IsScene(page) && page.name == scene;
        });
        if (found == pages_.rend()) return phone_.Fail("no page shows the scene " + scene);
        Pause();
        // `found.base() - 1` is the page itself, so the rotation moves it to the top and keeps the
        // order of the others: A, B, C becomes B, C, A when A is wanted.
        std::rotate(found.base() - 1, found.base(), pages_.end());
        ResumeUncovered(/*loaded=*/false);
    });
}

void PageStack::Close() {
    Change([this] { CloseTop(); });
}

void PageStack::Back() {
    Change([this] {
        // A native page, or an empty stack, needs no word from the library.
        if (pages_.empty() || !IsScene(pages_.back())) return CloseTop();
        notices_.push_back({.action = "onBack", .onReply = [this](const Reply& reply) {
                                // An answer without "consumed" counts as not consumed. CloseTop is
                                // called directly, not through Close, so that its notices go out
                                // before any change that is waiting.
                                if (Member(reply.result, "consumed") == true) return;
                                if (pages_.size() > 1) return CloseTop();
                                if (onRootBack) onRootBack();
                            }});
    });
}

void PageStack::SendMessage(std::string type, Json params, ReplyHandler onReply, std::string scene,
                            IfGone ifGone) {
    Change([=, this] {
        const auto named = std::find_if(pages_.rbegin(), pages_.rend(), [&](const Page& page) {
            return IsScene(page) && page.name == scene;
        });
        // An empty name means the topmost scene; with several of the same name, the topmost of
        // those gets the message.
        const Page* page = scene.empty() ? TopScene() : named != pages_.rend() ? &*named : nullptr;
        if (!page) {
            if (ifGone == IfGone::kDrop) return;
            return phone_.Fail("no scene is open to get the message " + type);
        }
        // A scene may take its time over a message, so this one does not hold up the stack.
        phone_.CallLibrary("UnitySceneStackService/onMessage",
                           {{"msgType", type}, {"msgParams", params}}, onReply,
                           {{"sceneName", page->name}, {"containerId", page->containerId}});
    });
}

void PageStack::SetForeground(bool foreground) {
    Change([=, this] {
        foreground_ = foreground;
        // A scene uncovered in the background has already had its onPreResume, so coming back
        // sends just onResume.
        foreground ? ResumeUncovered(/*loaded=*/true) : Pause();
    });
}

void PageStack::SetReady() {
    ready_ = true;
    Advance();
}

// Routes, listeners and the container counter are kept, so ids of an earlier session do not come
// back.
void PageStack::Reset() {
    pages_.clear();
    changes_.clear();
    notices_.clear();
    resumedId_.clear();
    shownId_.clear();
    ready_ = busy_ = left_ = false;
    foreground_ = true;
}

void PageStack::Change(std::function<void()> change) {
    changes_.push_back(std::move(change));
    Advance();
}

void PageStack::Advance() {
    // Whoever finds `busy_` set leaves the work to the call that set it. This lets changes, reply
    // handlers and listeners call the public methods freely: their requests are queued. It stays
    // set while a reply is awaited.
    if (std::exchange(busy_, true)) return;
    // Changes without notices run straight through, even before the library is ready. The first
    // that leaves a notice stops the loop until that is answered.
    while (notices_.empty() && !changes_.empty()) {
        changes_.front()();
        changes_.pop_front();
    }
    if (notices_.empty() || !ready_) {
        busy_ = false;
        return;
    }
    const Notice& next = notices_.front();
    phone_.CallLibrary(
        "UnitySceneStackService/" + next.action, next.params, [this](const Reply& reply) {
            const Notice answered = std::move(notices_.front());
            // The notice is removed before its handler runs, and `busy_` is released after it, so
            // whatever the handler queues is sent in order by the Advance below.
            notices_.pop_front();
            if (!reply.Ok())
                phone_.Fail("the library failed " + answered.action + ": " + reply.msg);
            if (answered.onReply) answered.onReply(reply);
            busy_ = false;
            Advance();
        });
}

void PageStack::CloseTop() {
    if (pages_.empty()) return;
    // The page leaves the stack first, so TopScene below finds the scene under it.
    const Page page = std::move(pages_.back());
    pages_.pop_back();
    left_ = pages_.empty();
    phone_.Show("closed", page.name);
    if (IsScene(page)) {
        Pause();
        const Page* below = TopScene();
        // Closing "container2" above "container1" queues onPause and onFinish for the former, the
        // latter naming "container1" as previous, and then onResume for "container1".
        notices_.push_back({"onFinish",
                            {{"containerId", page.containerId},
                             {"previousContainerId", below ? below->containerId : ""}}});
    } else {
        const auto& onClose = RouteOf(page)->onClose;
        // The caller gets what the route's onClose returns, or null if it has none.
        phone_.Attempt(page.name, page.onClosed,
                       [&] { page.onClosed({.result = onClose ? onClose(page.params) : Json()}); });
    }
    ResumeUncovered(/*loaded=*/IsScene(page));
}

void PageStack::Tell(std::string action, const std::string& containerId) {
    notices_.push_back({std::move(action), {{"containerId", containerId}}});
}

void PageStack::Pause() {
    shownId_.clear();
    // Clearing the id as it is sent keeps a second Pause from queuing another onPause.
    if (!resumedId_.empty()) Tell("onPause", std::exchange(resumedId_, {}));
}

// `loaded`: the library has the scene already, from the notice before this one.
void PageStack::ResumeUncovered(bool loaded) {
    const Page* page = TopScene();
    // A scene that was never paused, as under a page that does not cover it, is not resumed again.
    if (!page || page->containerId == resumedId_) return;
    if (SceneIsCovered()) return;
    if (!loaded) Tell("onPreResume", page->containerId);
    if (!foreground_) return;
    // Set when the notice is queued, not when it is answered, so a Pause that follows knows that
    // it owes an onPause.
    resumedId_ = page->containerId;
    notices_.push_back(
        {"onResume", {{"containerId", resumedId_}}, [this, id = resumedId_](const Reply& reply) {
             if (!reply.Ok()) return;
             const auto found = std::find_if(pages_.begin(), pages_.end(), [&](const Page& each) {
                 return each.containerId == id;
             });
             // By the time of the reply the page may be gone, or another scene resumed, so both
             // are checked by id.
             if (found == pages_.end()) return;
             if (id == resumedId_) shownId_ = id;
             left_ = false;
             // Listeners get a copy, which stays good even if the stack changes under them.
             const Page resumed = *found;
             for (const auto& listener : resumed_) listener(resumed);
         }});
}

const PageStack::Page* PageStack::TopScene() const {
    const auto found = std::find_if(pages_.rbegin(), pages_.rend(), IsScene);
    return found == pages_.rend() ? nullptr : &*found;
}

bool PageStack::SceneIsCovered() const {
    // Looks from the top down to the first scene, so RouteOf is asked about native pages alone and
    // its null for scenes is not met.
    return std::any_of(pages_.rbegin(), std::find_if(pages_.rbegin(), pages_.rend(), IsScene),
                       [this](const Page& page) { return RouteOf(page)->covers; });
}

const NativeRoute* PageStack::RouteOf(const Page& page) const {
    if (IsScene(page)) return nullptr;
    // This must come before the lookup: a page opened under an unknown route has no entry, and
    // `at` would throw.
    if (!page.problem.empty()) return &kErrorRoute;
    return &routes_.at(page.name);
}

}  // namespace host

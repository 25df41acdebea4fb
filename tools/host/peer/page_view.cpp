/*
 * Turns the top of the phone's page stack into plain PageView data for drawing. A native page is
 * described by the callbacks of its NativeRoute, run on the page's parameters; over a scene or an
 * empty stack, the panels kept in the phone's State<Panels> are asked instead. Panels are asked
 * again at every call, so a view is only as old as the call that made it. Drawing, strips and back
 * all depend on whether a native page is on top, which keeps what is seen and what back closes in
 * step.
 */
#include "host/peer/page_view.h"

#include <algorithm>

#include "host/peer/people.h"
#include "host/peer/phone.h"

namespace host {
namespace {

/// Longer values are cut, so that one line stays one line.
constexpr std::size_t kMostBytesOfAValue = 120;

/// The keys under which pages name the user they are about.
constexpr std::string_view kUserKeys[] = {"userId", "userid", "targetId", "target_userid"};

std::string Line(const std::string& key, const Json& value) {
    std::string text = Text(value);
    if (text.size() > kMostBytesOfAValue) {
        // The cut must not split a UTF-8 character, so it moves back while it points at a
        // continuation byte. If a three-byte character starts at byte 119, byte 120 is its second
        // one: the cut goes to 119 and the whole character is left out.
        std::size_t cut = kMostBytesOfAValue;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "…";
    }
    return key + ": " + text;
}

/// "好友: 小熊 (10002)" for the first user that the parameters name, if the host knows them.
std::optional<std::string> UserLine(Phone& phone, const Json& params) {
    for (const std::string_view key : kUserKeys) {
        const std::string id = Text(params, key);
        if (id.empty()) continue;
        const Json user = UserRecord(phone, id);
        const std::string name = Text(Member(user, "userinfos"), "nickname");
        // The first key that holds an id settles the matter: if the host does not know that user,
        // the later keys are not tried.
        if (name.empty()) return std::nullopt;
        return (id == MyUserId(phone) ? "我: " : "好友: ") + name + " (" + id + ")";
    }
    return std::nullopt;
}

struct Panels {
    std::vector<PanelView> views;
};

std::optional<PageView> ShownPanel(Phone& phone) {
    for (const PanelView& view : phone.State<Panels>().views) {
        if (auto shown = view(); shown && !shown->strip) return shown;
    }
    return std::nullopt;
}

bool NativePageOnTop(Phone& phone) {
    // RouteOf gives null for a scene, so a scene on top and an empty stack both count as no native
    // page.
    const auto& pages = phone.pages.Pages();
    return !pages.empty() && phone.pages.RouteOf(pages.back());
}

}  // namespace

void AddPanel(Phone& phone, PanelView panel) {
    phone.State<Panels>().views.push_back(std::move(panel));
}

std::optional<PageView> TopPageView(Phone& phone) {
    const auto& pages = phone.pages.Pages();
    if (pages.empty()) return ShownPanel(phone);
    // This refers into the stack's own vector, so the route's callbacks below must not open or
    // close pages.
    const PageStack::Page& page = pages.back();
    const NativeRoute* route = phone.pages.RouteOf(page);
    if (!route) return ShownPanel(phone);

    PageView view{.route = page.name,
                  .title = route->title.empty() ? page.name : route->title,
                  .field = route->field,
                  .sheet = !route->covers,
                  .error = !page.problem.empty()};
    if (view.error) {
        view.lines = {page.problem};
        return view;
    }
    if (route->picture) view.picture = route->picture(page.params);
    if (route->describe) {
        view.lines = route->describe(page.params);
        // `describe` may give an empty line for something that the parameters lack; it is dropped
        // here and not drawn as a gap.
        std::erase(view.lines, std::string());
    } else if (route->heading) {
        if (std::string heading = route->heading(page.params); !heading.empty())
            view.lines.push_back(std::move(heading));
    }
    if (const auto user = UserLine(phone, page.params); user && !route->describe) {
        view.lines.push_back(*user);
    }
    if (route->listsParams && !route->describe && page.params.is_object()) {
        for (const auto& [key, value] : page.params.items()) {
            // This comes after `route->picture`, so a parameter under `pictureKey` takes
            // precedence over what that callback gave.
            if (!route->pictureKey.empty() && key == route->pictureKey) {
                view.picture = Text(value);
            } else if (value != "" && !value.is_null()) {
                view.lines.push_back(Line(key, value));
            }
        }
    }
    if (route->result) view.result = route->result(page.params);
    if (route->choices) view.choices = route->choices(page.params);
    if (route->typed) view.typed = route->typed(page.params);
    return view;
}

std::vector<PageView> ShownStrips(Phone& phone) {
    std::vector<PageView> strips;
    if (NativePageOnTop(phone)) return strips;
    for (const PanelView& view : phone.State<Panels>().views) {
        if (auto shown = view(); shown && shown->strip) strips.push_back(std::move(*shown));
    }
    return strips;
}

void GoBack(Phone& phone) {
    if (!NativePageOnTop(phone)) {
        // `panel` is a copy, so its `close` stays alive while it runs, whatever it does to the
        // panel's state. A panel without a `close` lets back go on to the stack.
        if (const auto panel = ShownPanel(phone); panel && panel->close) return panel->close();
    }
    phone.pages.Back();
}

std::optional<std::string> PictureBytes(Phone& phone, const std::string& picture) {
    if (picture.empty()) return std::nullopt;
    // Uploads are asked for first, by the whole text, before it is read as an address or a path.
    if (auto uploaded = phone.Web().Uploaded(picture)) return uploaded;
    const std::string served = phone.Web().Url("");
    Path file;
    if (picture.starts_with(served)) {
        // Only what lies inside the served folder.
        file = (phone.Pack() / picture.substr(served.size())).lexically_normal();
        // The paths are compared part by part after ".." has been folded away. With the pack at
        // /data/pack, "../pack2/a.png" becomes /data/pack2/a.png, which a comparison of mere text
        // would accept as starting with the pack; here "pack" and "pack2" differ, and there is no
        // picture.
        const Path pack = phone.Pack().lexically_normal();
        if (std::mismatch(pack.begin(), pack.end(), file.begin(), file.end()).first != pack.end()) {
            return std::nullopt;
        }
    } else if (picture.starts_with("http://") || picture.starts_with("https://")) {
        return std::nullopt;
    } else {
        file = picture.starts_with("file://") ? picture.substr(7) : picture;
    }
    // With an error code, a path that cannot be looked at counts as no picture instead of
    // throwing; so does a folder.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return ReadFile(file);
}

std::string TopSceneContainer(const Phone& phone, std::string_view scene) {
    const auto& pages = phone.pages.Pages();
    // The search runs from the top down and passes over native pages, which have no container.
    const auto top = std::find_if(pages.rbegin(), pages.rend(), [](const PageStack::Page& page) {
        return !page.containerId.empty();
    });
    return top == pages.rend() || top->name != scene ? std::string() : top->containerId;
}

}  // namespace host

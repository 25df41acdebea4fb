// The page router, and what scenes tell the pages that hold them.

#include "host/peer/topic.h"

namespace host {
namespace {

// Turns the library's router calls into opening and closing pages, and passes on what scenes say.
// A push either opens a native page, which is handed the reply handler, or opens a scene and is
// answered at once. A scene's message is shown, told to the listeners, and then given to the
// handler for its type if there is one; otherwise it gets an empty answer.
const Topic kNavigation([](Phone& phone) {
    ServiceTable& services = phone.services;

    for (const char* name : {"PageRouterService/push", "PageRouterService/openPage"}) {
        services.ServeLate(name, [&](const Call& call, const ReplyHandler& respond) {
            const std::string route = Text(call.params, "routePath");
            const Json& params = Member(call.params, "params");
            if (route != "unityContainerPage")
                return phone.pages.OpenNative(route, params, respond);
            phone.pages.OpenScene(Text(params, "sceneName"), Member(params, "sceneData"));
            respond({});
        });
    }
    services.Serve("PageRouterService/pop", [&](const Call&) {
        phone.pages.Close();
        return Json();
    });

    services.Accept("SceneUIMessageService/onSceneActived");
    services.Accept("NSceneLifecycleService/onSceneActived");
    services.Accept("SceneUiUpdateService/*");
    // A message that the page answers has its handler at "SceneUIMessageService/onMessage/<type>".
    services.ServeLate("SceneUIMessageService/onMessage",
                       [&](const Call& call, const ReplyHandler& respond) {
                           const std::string type = Text(call.params, "msgType");
                           const Json& params = Member(call.params, "msgParams");
                           phone.Show("message", type, params);
                           // Listeners hear the message whether or not a handler answers it; the
                           // "share" that social.cpp listens for arrives this way.
                           services.Notify(type, params);
                           const std::string answer = call.name + "/" + type;
                           if (const auto* handler = services.Find(answer)) {
                               (*handler)({answer, params, call.options}, respond);
                               // The handler now holds respond, so going on to the empty answer
                               // below could reply twice.
                               return;
                           }
                           respond({});
                       });
});

}  // namespace
}  // namespace host

// The signed-in user.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kAccount([](Phone& phone) {
    phone.services.Serve("AppColdLaunchService/getFirstSceneData", [&](const Call&) {
        return WithAddresses(phone, phone.Sample("account"));
    });

    phone.services.Serve("NativeAccountService/getLocalUserInfo", [&](const Call&) {
        const Json& account = phone.Sample("account");
        Json info = {{"user_status", Member(account, "status")}};
        for (const char* key : {"userid", "nickname", "region", "birthday", "tag"}) {
            info[key] = Member(account, key);
        }
        return info;
    });

    phone.services.Command("logout",
                           [&](const Json&) { phone.SendEvent("LogoutSuccessNotification"); });

    // The library does not ask for the account again, so it has to be handed over.
    phone.services.Command("login", [&](const Json&) {
        phone.SendEvent("LoginSuccessNotification");
        phone.CallLibrary("UnityColdLaunchService/firstSceneDataReady",
                          WithAddresses(phone, phone.Sample("account")));
    });
});

}  // namespace
}  // namespace host

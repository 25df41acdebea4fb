/*
 * Carries messages between the host and the home screen in both directions. An incoming message
 * has its parameters checked, waits frame by frame until the stage reports itself loaded, and then
 * becomes a state change, a match start or a stored gender choice. An outgoing one goes through
 * the home object's module entry. Parameters may come as JSON or as its text, and the helpers at
 * the top bring both to one form for the check and for the handler.
 */
#include "features/home/messages/native_ui_msg_ability.h"

#include "base/record.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/match/match_ability.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "kit/local_storage.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

/// The message's parameters as an object: the host sends them as JSON or as its text.
Json ParamsObject(const Json& msgParams) {
    if (msgParams.is_string()) {
        // Parsing runs without exceptions: broken text gives a discarded value, which is not an
        // object and so becomes null.
        Json parsed = Json::parse(msgParams.get<std::string>(), nullptr, false);
        return parsed.is_object() ? parsed : Json();
    }
    return msgParams.is_object() ? msgParams : Json();
}

// The comparison with text is exact: "{}" counts as none, while "{ }" does not.
bool IsNone(const Json& msgParams) {
    return msgParams.is_null() || (msgParams.is_object() && msgParams.empty()) || msgParams == "" ||
           msgParams == "{}";
}

}  // namespace

void HomeNativeUIMsgAbility::CheckParams(std::string_view msgType, const Json& msgParams) {
    try {
        if (msgType == "chooseSexDone") {
            // No parameters at all pass the check; ChooseSexDone then stores nothing.
            if (IsNone(msgParams)) return;
            const Json params = ParamsObject(msgParams);
            if (params.is_null()) base::detail::ThrowUnexpected(msgParams, "an object");
            const Json& gender = Member(params, "gender_type");
            // A number with a fraction part, such as 1.0, and a text such as "1" are both refused
            // here.
            if (!gender.is_null() && !gender.is_number_integer()) {
                throw JsonError(fmt::format("expected an integer, found {:.40}", DumpJson(gender)),
                                "gender_type");
            }
        } else if (msgType == "fold" || msgType == "unfold" || msgType == "enterMatch" ||
                   msgType == "interruptMatch" || msgType == "backHomeState") {
            if (!IsNone(msgParams)) base::detail::ThrowUnexpected(msgParams, "no parameters");
        }
    } catch (const JsonError& error) {
        throw error.Within("msgParams");
    }
}

REGISTER_TYPE(HomeNativeUIMsgAbility);

Routine HomeNativeUIMsgAbility::OnMessage(std::string msgType, Json msgParams,
                                          Ref<ServiceResult> result) {
    // Checked before the wait, so that wrong parameters fail without waiting for the stage.
    CheckParams(msgType, msgParams);
    const Weak<CObject> home = cso;
    for (;;) {
        const auto object = home.Lock();
        // Tested again on every frame, since the home object may be destroyed while the message
        // waits.
        if (!object || object->Destroying()) co_return;
        const auto loaded = object->GetComp<HomeModuleLoadFinishComponent>();
        if (!loaded) co_return;
        if (loaded->Value()) break;
        co_yield WaitForNextFrame{};
    }
    const auto object = home.Lock();
    if (msgType == "fold") {
        object->EnterState<HomeFoldState>({false});
    } else if (msgType == "unfold" || msgType == "interruptMatch" || msgType == "backHomeState") {
        object->EnterState<HomeDefaultState>();
    } else if (msgType == "enterMatch") {
        if (const auto match = object->GetAbility<HomeMatchAbility>()) {
            // Only "enterMatch" puts a value in the result, and only when the match ability
            // exists.
            result->Value = {{"result", match->EnterMatch(object)}};
        }
    } else if (msgType == "chooseSexDone") {
        ChooseSexDone(msgParams);
    }
}

void HomeNativeUIMsgAbility::ChooseSexDone(const Json& msgParams) const {
    const Json params = ParamsObject(msgParams);
    // Holds for null as well as for an empty object, so find below runs on an object with members.
    if (params.empty()) return;
    const auto gender = params.find("gender_type");
    // A choice that is missing or no whole number is stored as nothing.
    if (gender == params.end() || !gender->is_number_integer()) return;
    // Saved whether or not a lounge panel is open; an open one is then told to refresh.
    SharePreference::SaveInt(HomeMatchAbility::GetGenderKey(), gender->get<int>());
    if (const auto ui = MyApp::UI()) {
        if (const auto lounge = ui->GetFirst<HomeDefaultPanel>()) lounge->RefreshGenderChoice();
    }
}

void HomeNativeUIMsgAbility::SendUIMessage(std::string_view msgType, JsonPayload msgParams) const {
    const auto holder = FastHome(cso).HomeModuleEntry();
    if (const auto entry = holder ? holder->Value() : nullptr) {
        entry->SendUIMessage(msgType, std::move(msgParams));
    }
}

}  // namespace diorama

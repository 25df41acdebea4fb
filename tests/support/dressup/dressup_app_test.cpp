/*
 * Opens the avatar editor in the booted app and edits the avatar through the edit service or the
 * host's cards. Module, Dressup and Avatar form a chain in which a missing link gives null.
 * OpenEditor has to come before the edits, and Settle waits until the avatar has caught up with
 * them.
 */
#include "support/dressup/dressup_app_test.h"

#include "avatar/model/actor.h"
#include "features/dressup/dressup_module.h"
#include "features/dressup/edits/user_avatar_dressup.h"
#include "services/modules/module_mgr.h"

namespace test {

using namespace diorama;

Ref<ActorDressupModuleEntry> DressupAppTest::Module() {
    return ModuleMgr::Instance()->CurrentModule<ActorDressupModuleEntry>();
}

Ref<UserAvatarDressup> DressupAppTest::Dressup() {
    const auto module = Module();
    return module ? module->DressupCtrl : nullptr;
}

Ref<Actor> DressupAppTest::Avatar() {
    const auto dressup = Dressup();
    return dressup ? dressup->GetActor() : nullptr;
}

void DressupAppTest::OpenEditor(host::Json params) {
    // exchange gives the former value, so the first call only boots and later ones restart the
    // engine first.
    if (std::exchange(booted_, true)) Restart();
    Boot();
    Open(ActorDressupModuleEntry::kSceneName, std::move(params));
    ASSERT_TRUE(Avatar());
    Settle();
}

void DressupAppTest::Settle() {
    const auto actor = Avatar();
    ASSERT_TRUE(actor);
    // Without these frames the check below could pass at once on the dress from before an edit.
    RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return actor->IsChanged() && actor->Wait()->IsDone(); }));
    RunFrames(2);
}

host::Reply DressupAppTest::Edit(const std::string& action, host::Json params) {
    return CallLibrary(kEdit + action, std::move(params));
}

void DressupAppTest::Tap(const std::string& cardId, host::Json extra) {
    // This replaces any "card" that the caller put into `extra`.
    extra["card"] = cardId;
    const auto* command = phone.services.FindCommand("dress_card");
    ASSERT_TRUE(command);
    (*command)(extra);
    RunFrames(2);
    Settle();
}

std::vector<std::string> DressupAppTest::Worn() const {
    const auto actor = Avatar();
    if (!actor) return {};
    // Find gives null when the avatar has no normal dress, which counts as wearing nothing.
    const auto* normal = actor->DressupData()->dress.Find(kNormalDress);
    return normal ? normal->item : std::vector<std::string>{};
}

}  // namespace test

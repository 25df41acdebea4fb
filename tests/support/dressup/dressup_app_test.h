#pragma once

#include "support/app/app_test.h"

namespace diorama {
class Actor;
class ActorDressupModuleEntry;
class UserAvatarDressup;
}  // namespace diorama

namespace test {

/// The whole app against the development host, with the avatar editor at hand.
class DressupAppTest : public AppTest {
protected:
    static constexpr char kEdit[] = "UnityDressEditService/";

    static base::Ref<diorama::ActorDressupModuleEntry> Module();
    static base::Ref<diorama::UserAvatarDressup> Dressup();
    static base::Ref<diorama::Actor> Avatar();

    /// Boots, or boots again, opens the editor and runs frames until its avatar stands in its
    /// dress.
    void OpenEditor(host::Json params = host::Json::object());

    /// Runs frames until the avatar shows its dress state.
    void Settle();

    /// Calls an action of the edit service and runs frames until it replies.
    host::Reply Edit(const std::string& action, host::Json params = nullptr);

    /// A tap on a card of the host's sheet, by its id, and frames until the avatar has settled.
    void Tap(const std::string& cardId, host::Json extra = host::Json::object());

    /// The avatar's "normal" items.
    std::vector<std::string> Worn() const;

    std::size_t Count(const host::Json& pattern) const {
        return phone.journal.Find(pattern).size();
    }
    std::vector<host::Json> Records(const host::Json& pattern) const {
        return phone.journal.Find(pattern);
    }

private:
    bool booted_ = false;
};

}  // namespace test

#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace diorama {

/// A developers' control over the friendship fire of the private chat, drawn over the screen: a
/// field for the fire status with an "OK" that stores it in the app's friendship record, and a
/// field for the background's asset id with an "OK" that stores both. The chat's background and
/// fire follow the record as they follow the host's. A value that is no fire status (a whole
/// number such as "2" or "-1") or no asset id (digits only), or a missing record, is named in the
/// control's message line, and the record stays as it was.
class TestFire final : public engine::Behaviour {
public:
    /// Characters a field takes.
    static constexpr int kFieldLimit = 25;

    /// What the two buttons do, with what the fields hold.
    void OnStatusOK();
    void OnBackgroundOK();

    /// The message line: empty, or why the last "OK" changed nothing.
    const std::string& Message() const { return message_; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string FieldText(std::string_view name) const;
    void ShowMessage(std::string message);

    Ref<engine::Node> overlay_;
    std::string message_;
};

}  // namespace diorama

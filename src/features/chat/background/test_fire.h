#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace diorama {

/// A developers' control over the friendship fire of the private chat, drawn over the screen: a
/// field for the fire status with an "OK" that stores it in the app's friendship record, and a
/// field for the background's asset id with an "OK" that stores both. The chat's background and
/// fire follow the record as they follow the host's, so the fields are stored as typed: a status
/// that names no state shows no fire, and an id of no asset leaves the background as it is. With
/// no record yet (no private chat opened) the message line says so and nothing is made.
class TestFire final : public engine::Behaviour {
public:
    /// Characters a field takes.
    static constexpr int kFieldLimit = 25;

    /// What the two buttons do, with what the fields hold.
    void OnStatusOK();
    void OnBackgroundOK();

    /// The message line: empty, or why the last "OK" found no record to change.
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

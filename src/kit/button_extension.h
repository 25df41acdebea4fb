#pragma once

#include "engine/canvas/button.h"

namespace diorama::ButtonExtension {

/// Makes `action` the button's only listener.
void AddListenerGracefully(const Ref<engine::Button>& button, Action<> action);

/// Adds a listener that ignores the clicks of its first `interval` seconds of scaled time.
void AddListener(Event<>& clicked, Action<> action, float interval);

}  // namespace diorama::ButtonExtension

#pragma once

#include "diorama.h"
#include "engine/scene/frame.h"

namespace diorama {

/// The host's configuration in the engine's terms, but for the callbacks. Throws ArgumentError when
/// the host has passed something that diorama.h does not allow.
engine::StartOptions ReadStartOptions(const DioramaConfig& config);
engine::ScreenFacts ReadScreen(const DioramaScreen& screen);

}  // namespace diorama

#pragma once

namespace diorama {

/// Keeps the engine's global render settings across the render scenes that the render services
/// load: `Input` before loading one, `Output` after unloading it.
namespace RenderSettingRecorderUtility {

/// Records every setting, replacing an earlier recording.
void Input();
/// Writes the recording back into the scene that it was taken from, whichever is active now;
/// nothing before the first Input, or once that scene has gone.
void Output();

}  // namespace RenderSettingRecorderUtility
}  // namespace diorama

#pragma once

namespace diorama {

/// Keeps the engine's global render settings across the render scenes that the render services
/// load: `Input` before loading one, `Output` after unloading it.
namespace RenderSettingRecorderUtility {

/// Records every setting, replacing an earlier recording.
void Input();
/// Writes the recording back; nothing before the first Input.
void Output();

}  // namespace RenderSettingRecorderUtility
}  // namespace diorama

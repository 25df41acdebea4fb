#pragma once

namespace diorama {

/// Process-wide render switches. Despite its name it is no renderer feature: a plain holder.
struct RendererGlobalControllerFeature {
    /// Visible objects that sample the opaque copy ("_CameraOpaqueTexture").
    int requireOpaqueTextureObjCounter = 0;
    bool enableFurEffect = true;   ///< Nothing reads it.
    bool enableStaticTmp = false;  ///< Nothing reads it.

    static RendererGlobalControllerFeature& Get();
};

}  // namespace diorama

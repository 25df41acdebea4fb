#pragma once

#include <string_view>

namespace diorama {

/// Folders of the packages. They are the starts of addresses, not paths on the device.
struct AppBootPathUtility {
    using Folder = std::string_view;

    static constexpr Folder SharePath = "Assets/LocalShare";
    static constexpr Folder ShareResourcePath = "Assets/LocalShare/ShareResources";
    static constexpr Folder ShareBundlePath = "Assets/LocalShare/ExportBundle";
    static constexpr Folder AB_AudioPath = "Assets/LocalShare/ExportBundle/ab_audio";
    static constexpr Folder AB_EffectPath = "Assets/LocalShare/ExportBundle/ab_effect";
    static constexpr Folder AB_RolePath = "Assets/LocalShare/ExportBundle/ab_role";
    static constexpr Folder AB_ScenesPath = "Assets/LocalShare/ExportBundle/ab_scenes";
    static constexpr Folder AB_SettingPath = "Assets/LocalShare/ExportBundle/ab_setting";
    static constexpr Folder AB_ShadersPath = "Assets/LocalShare/ExportBundle/ab_shaders";
    static constexpr Folder AB_UiPath = "Assets/LocalShare/ExportBundle/ui";
    static constexpr Folder AB_VideoPath = "Assets/LocalShare/ExportBundle/ab_video";
    static constexpr Folder ResDesc = "Assets/LocalShare/ExportBundle/ab_setting/ResDesc";
};

}  // namespace diorama

#pragma once

#include <string_view>

namespace diorama {

/// Scenes, panels and effects, which belong to one version of the app.
inline constexpr std::string_view kProjectPackage = "ProjectPackage";
inline constexpr std::string_view kProjectPackageVersion = "0";

/// The catalogue with its assets, and the sound files. They share one version.
inline constexpr std::string_view kResourcePackage = "ResourcePackage";
inline constexpr std::string_view kRawFilePackage = "RawFilePackage";

}  // namespace diorama

#pragma once

#include <filesystem>

namespace host {

/// The sample pack of the build that made this program.
std::filesystem::path DefaultPack();

std::filesystem::path DefaultScenario();

}  // namespace host

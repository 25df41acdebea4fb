#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "engine/scene/node.h"

namespace pack {

/// Loads every template, scene, record, model and picture of a built pack with the library's own
/// classes, which finds what the packer cannot know: an unknown component, a misspelt field, a
/// reference to a node that is not there. Each problem starts with its source file and the place.
/// What will look wrong but works, such as a prop that sinks into the floor, goes to `warnings`.
/// The engine must not be running.
std::vector<std::string> CheckPack(const base::Path& pack,
                                   std::vector<std::string>* warnings = nullptr);

/// A further rule for templates. It gets each one with its address, and throws to reject it.
using TemplateCheck = void (*)(std::string_view address, const base::Ref<engine::Node>& root);

/// For the initialiser of a static in this folder; it returns true.
bool RegisterTemplateCheck(TemplateCheck check);

}  // namespace pack

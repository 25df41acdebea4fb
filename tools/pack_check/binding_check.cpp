/*
 * Registers a check that holds the root of each loaded template against its binding, as a side
 * effect of initialising a static.
 */
#include "pack_check/pack_check.h"
#include "widgets/bindings/view_binding.h"

namespace pack {
namespace {

[[maybe_unused]] const bool kRegistered =
    RegisterTemplateCheck([](std::string_view, const base::Ref<engine::Node>& root) {
        diorama::CheckAgainstBinding(root);
    });

}  // namespace
}  // namespace pack

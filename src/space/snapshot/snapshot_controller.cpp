/*
 * Registers the component's type; its fields are declared in the header.
 */
#include "space/snapshot/snapshot_controller.h"

namespace diorama {

REGISTER_TYPE(SnapshotController);

}  // namespace diorama

/*
 * Start only launches the routine; Load waits, then yields the controller's own loading routine as
 * its last step.
 */
#include "services/quality/test_lod.h"

#include "services/quality/lod_controller.h"

namespace diorama {

REGISTER_TYPE(TestLod);

void TestLod::Start() {
    StartRoutine(Load());
}

base::Routine TestLod::Load() {
    co_yield base::WaitForGameSeconds{0.1f};
    co_yield LODController::GetInstance().Init("rolelod.json");
}

}  // namespace diorama

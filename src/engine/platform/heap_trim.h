#pragma once

namespace engine {

/// Hands the free pages of the process's heap back to the system. The C library keeps what is
/// freed for its next allocations and gives back only the free end of a heap, so the pages freed
/// among blocks still in use stay resident, and each scene that opens and closes
/// leaves a little more of them. Called once a scene has gone, it keeps the resident memory near
/// what is in use. It costs a walk of the heap's free blocks: well under a millisecond for a heap
/// of 100 MB, as a rule.
void TrimHeap();

}  // namespace engine

#pragma once

#include "base/snapshot.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Walks sorted entries and calls `draw(entry, instances)` for each batch of those that are
/// `wanted`: with the first entry and the placements of them all, or none for an entry that is
/// not drawn as instances.
template <class Wanted, class Draw>
void ForEachBatch(std::span<const DrawList::Entry> entries, Wanted wanted, Draw draw) {
    ScratchVector<MatrixRows> placements;
    for (auto first = entries.begin(), next = first; first != entries.end(); first = next) {
        ++next;
        if (!wanted(*first)) continue;
        placements.clear();
        const auto place = [&](const DrawList::Entry& entry) {
            placements.emplace_back(glm::transpose(entry.item->objectToWorld));
        };
        if (first->instanced) place(*first);
        for (; next != entries.end() && next->batch == first->batch; ++next) {
            if (!wanted(*next)) continue;
            if (placements.empty()) place(*first);
            place(*next);
        }
        draw(*first, std::span<const MatrixRows>(placements));
    }
}

}  // namespace engine

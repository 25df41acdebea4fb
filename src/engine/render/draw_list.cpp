/*
 * Collects what one camera draws and puts it in drawing order. Begin sets the view, Add culls and
 * stores, Close links entries to items, and Sort forms batches and orders everything; the calls
 * must come in that sequence. Lights are filled in between Close and Sort.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "engine/render/camera.h"

namespace engine {
namespace {

using Entry = DrawList::Entry;

// Rules out whatever carries state of its own, such as properties, a pose or a scissor, because
// instances share one draw.
bool CanInstance(const Entry& entry) {
    const DrawItem& item = *entry.item;
    return item.instancing && !entry.Transparent() && !item.properties && !item.Deformed() &&
           !item.scissor && item.copies == 1 &&
           item.material->shader->Uses(ShaderFeature::kInstanced);
}

// Entries with equal keys form one batch, so anything that must be the same across a draw belongs
// here.
auto BatchKey(const Entry& entry) {
    const DrawItem& item = *entry.item;
    return std::tuple(item.material->InstanceId(), item.mesh->InstanceId(), item.subMesh,
                      entry.order, entry.lights, entry.mirrored, item.shadowCasting,
                      item.receiveShadows);
}

}  // namespace

void DrawList::Begin(Camera& camera, LayerMask casterMask) {
    camera_ = &camera;
    frustum_ = Frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    mask_ = camera.cullingMask;
    // Layers that the camera does not show cast no shadows for it either.
    casterMask_ = casterMask & mask_;
    forward_ = camera.GetNode()->Forward();
}

void DrawList::Add(DrawItem item) {
    if (!item.mesh || !item.material || !item.material->shader) return;
    if (item.subMesh < 0 || item.subMesh >= item.mesh->SubMeshCount()) return;
    if (!item.bounds) item.bounds = item.mesh->LocalBounds().Transformed(item.objectToWorld);

    Entry entry{.order = item.sortingOrder, .queue = item.material->Queue()};
    entry.inView =
        item.shadowCasting != ShadowCastingMode::ShadowsOnly && Sees(*item.bounds, item.layer);
    entry.castsShadow = item.shadowCasting != ShadowCastingMode::Off && !entry.Transparent() &&
                        WantsCasters(item.layer);
    if (!entry.inView && !entry.castsShadow) return;

    // Opaque things go by their far end, which puts floors and walls after what stands before them.
    entry.depth = glm::dot(forward_, item.bounds->center);
    // A box centred 10 ahead that reaches 2 further along the view gets depth 12; a transparent
    // one stays at 10.
    if (!entry.Transparent()) entry.depth += glm::dot(glm::abs(forward_), item.bounds->Extents());
    // A NaN depth would break the strict ordering that std::sort relies on.
    if (!std::isfinite(entry.depth)) return;
    // A negative determinant, as from a scale of (-1, 1, 1), means that the triangles' winding is
    // flipped.
    entry.mirrored = glm::determinant(glm::mat3(item.objectToWorld)) < 0;
    entries_.push_back(entry);
    items_.push_back(std::move(item));
}

std::span<Entry> DrawList::Close() {
    // Pointers are taken only now because `items_` may move its elements while it grows. Both
    // vectors still match index by index, which Sort ends.
    for (std::size_t index = 0; index < items_.size(); ++index) {
        entries_[index].item = &items_[index];
        entries_[index].batch = int(index);
        entries_[index].batchDepth = entries_[index].depth;
    }
    return entries_;
}

void DrawList::Sort() {
    const auto alone = std::partition(entries_.begin(), entries_.end(), CanInstance);
    std::sort(entries_.begin(), alone, [](const Entry& a, const Entry& b) {
        const auto order = BatchKey(a) <=> BatchKey(b);
        return order != 0 ? order < 0 : std::tie(a.depth, a.item) < std::tie(b.depth, b.item);
    });
    // A batch goes by its farthest member: the blocks of a floor reach from before the camera to
    // the back wall, and drawn among the nearest things they would be shaded where the rest then
    // covers them. Its members lie nearest first, so the last one's depth is the batch's.
    for (auto entry = entries_.begin(); entry != alone; ++entry) {
        entry->instanced = true;
        if (entry == entries_.begin() || BatchKey(*entry) != BatchKey(entry[-1])) continue;
        entry->batch = entry[-1].batch;
    }
    // Walks each batch from its far end and hands that depth forward: members at 3, 5 and 9 all
    // get 9. Testing for the first step before looking at entry[-1] avoids reading outside the
    // range.
    const auto farthest = std::make_reverse_iterator(alone);
    for (auto entry = farthest; entry != entries_.rend(); ++entry) {
        const bool last = entry == farthest || entry[-1].batch != entry->batch;
        entry->batchDepth = last ? entry->depth : entry[-1].batchDepth;
    }

    // Negating the depth puts far transparent batches first. The batch number precedes the entry's
    // own depth, so batches of equal depth do not interleave. Item addresses rise in order of
    // adding and settle the remaining ties.
    std::ranges::sort(entries_, {}, [](const Entry& entry) {
        const bool transparent = entry.Transparent();
        return std::tuple(transparent, entry.order, entry.queue,
                          transparent ? -entry.batchDepth : entry.batchDepth, entry.batch,
                          entry.depth, entry.item);
    });
}

void DrawList::Clear() {
    entries_.clear();
    items_.clear();
}

}  // namespace engine

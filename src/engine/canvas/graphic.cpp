#include "engine/canvas/graphic.h"

#include <utility>

#include "base/global.h"
#include "base/log.h"

namespace engine {
namespace {

struct MeshVersions {
    std::uint64_t last = 0;
};

}  // namespace

bool Graphic::MeshStale(const Rect& rect) const {
    return dirty_ || rect != meshRect_ || GlyphAtlas::Get().Generation() != atlasGeneration_;
}

void Graphic::GatherGlyphs(const Rect& rect, AtlasWants& wants) {
    if (!MeshStale(rect)) return;
    try {
        OnGatherGlyphs(rect, wants);
    } catch (...) {
        gatherFailure_ = std::current_exception();
    }
}

const CanvasMesh& Graphic::MeshFor(const Rect& rect) {
    if (MeshStale(rect)) {
        dirty_ = false;
        meshRect_ = rect;
        atlasGeneration_ = GlyphAtlas::Get().Generation();
        meshVersion_ = ++Global<MeshVersions>::Get().last;
        mesh_.Clear();
        // Building the mesh meets what gathering its glyphs met, as a rule: one failure is logged
        // once, the building's if it fails too.
        const std::exception_ptr gathering = std::exchange(gatherFailure_, nullptr);
        if (Guarded([&] { OnPopulateMesh(mesh_, rect); }) && gathering) Log::Exception(gathering);
    }
    return mesh_;
}

}  // namespace engine

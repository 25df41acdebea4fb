#include "engine/canvas/graphic.h"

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
    if (MeshStale(rect)) Guarded([&] { OnGatherGlyphs(rect, wants); });
}

const CanvasMesh& Graphic::MeshFor(const Rect& rect) {
    if (MeshStale(rect)) {
        dirty_ = false;
        meshRect_ = rect;
        atlasGeneration_ = GlyphAtlas::Get().Generation();
        meshVersion_ = ++Global<MeshVersions>::Get().last;
        mesh_.Clear();
        Guarded([&] { OnPopulateMesh(mesh_, rect); });
    }
    return mesh_;
}

}  // namespace engine

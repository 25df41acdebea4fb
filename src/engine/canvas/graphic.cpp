#include "engine/canvas/graphic.h"

#include "base/global.h"
#include "base/log.h"

namespace engine {
namespace {

struct MeshVersions {
    std::uint64_t last = 0;
};

}  // namespace

const CanvasMesh& Graphic::MeshFor(const Rect& rect) {
    const int generation = GlyphAtlas::Get().Generation();
    if (dirty_ || rect != meshRect_ || generation != atlasGeneration_) {
        dirty_ = false;
        meshRect_ = rect;
        atlasGeneration_ = generation;
        meshVersion_ = ++Global<MeshVersions>::Get().last;
        mesh_.Clear();
        Guarded([&] { OnPopulateMesh(mesh_, rect); });
    }
    return mesh_;
}

}  // namespace engine

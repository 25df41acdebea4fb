/*
 * Holds draws that code asks for until their camera collects. The two draw functions fill a
 * DrawItem and push it to one global queue, whose handler on the render pipeline moves the items
 * of the collecting camera into its list. An item counts just for the frame in which it was
 * pushed, so a lasting draw has to be asked for again every frame.
 */
#include "engine/render/procedural_draws.h"

#include "base/global.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"

namespace engine::Graphics {
namespace {

const PropertyId kObjectToWorld = "_ObjectToWorld";

struct Pending {
    Weak<Camera> camera;
    DrawItem item;
    int frame;
};

/// The queue. A camera's own draws go into its list when it collects; the rest go at the next
/// frame.
struct Queue {
    std::vector<Pending> draws;
    int frame = -1;
    // Declared last and so destroyed first, before the list that its handler works on.
    Connection collecting;

    Queue() {
        // The handler holds `this`, so a Queue has to stay at its address while connected.
        collecting = RenderPipeline::Get().collecting.Connect([this](DrawList& list) {
            const Camera* camera = &list.GetCamera();
            std::erase_if(draws, [&](Pending& pending) {
                const Ref<Camera> wanted = pending.camera.Lock();
                // Drops the draws whose camera is gone or whose frame has passed, whichever camera
                // is collecting.
                if (!wanted || pending.frame != Time::FrameCount()) return true;
                // Stays queued for its own camera, which may collect later in the frame.
                if (wanted.get() != camera) return false;
                list.Add(std::move(pending.item));
                // The item has been moved from, so it has to leave the queue; a camera that
                // collects twice in a frame gets it once.
                return true;
            });
        });
    }

    void Push(Camera& camera, DrawItem item) {
        // The first push of a frame clears what is left of earlier ones, such as draws for a
        // camera that did not collect.
        if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount()) draws.clear();
        draws.push_back({Weak<Camera>(&camera), std::move(item), Time::FrameCount()});
    }
};

/// What a procedural item names as its mesh: it has one submesh, and is never drawn.
Ref<Mesh> NoMesh() {
    struct Shared {
        Ref<Mesh> mesh = New<Mesh>();
    };
    return Global<Shared>::Get().mesh;
}

DrawItem Item(const Ref<Material>& material, const Bounds& bounds, int instances,
              const PropertyBlock* properties, const Options& options) {
    return {.material = material,
            .objectToWorld = properties ? properties->GetMatrix(kObjectToWorld) : Matrix4(1),
            .properties = properties,
            .owner = options.owner,
            .bounds = bounds,
            .layer = options.layer,
            .copies = instances,
            .shadowCasting = options.shadowCasting,
            .receiveShadows = options.receiveShadows};
}

}  // namespace

void DrawProceduralIndexed(const Ref<Material>& material, const Bounds& bounds, MeshTopology,
                           const Ref<GraphicsBuffer>& indices, int indexCount, int instances,
                           Camera& camera, const PropertyBlock* properties,
                           const Options& options) {
    // A draw with nothing to show is passed over without an error.
    if (!material || !indices || !indices->IsValid() || indexCount <= 0 || instances <= 0) return;
    DrawItem item = Item(material, bounds, instances, properties, options);
    item.mesh = NoMesh();
    item.procedural = indices;
    item.indexCount = indexCount;
    Global<Queue>::Get().Push(camera, std::move(item));
}

void RenderMeshInstanced(const Ref<Material>& material, const Bounds& bounds, const Ref<Mesh>& mesh,
                         int subMesh, int instances, Camera& camera,
                         const PropertyBlock* properties, const Options& options) {
    if (!material || !mesh || instances <= 0) return;
    DrawItem item = Item(material, bounds, instances, properties, options);
    item.mesh = mesh;
    item.subMesh = subMesh;
    Global<Queue>::Get().Push(camera, std::move(item));
}

int PendingCount() {
    // Peek may give null, which counts as no draws. Otherwise the count can include stale draws,
    // until the next collection or the first push of a new frame removes them.
    const Queue* queue = Global<Queue>::Peek();
    return queue ? int(queue->draws.size()) : 0;
}

}  // namespace engine::Graphics

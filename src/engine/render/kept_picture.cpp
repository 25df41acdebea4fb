#include "engine/render/kept_picture.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <limits>

#include "base/global.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/painter.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

using Entry = DrawList::Entry;

const PropertyId kTime = "_Time";
const PropertyId kShadowMap = "_ShadowMap";

/// Regions drawn again in one frame; more are joined, the nearest first. Each costs the main
/// thread the draw calls of all that it touches.
constexpr std::size_t kMaxRegions = 8;
/// Pixels added around each box on the screen, for the rounding of edges.
constexpr int kMargin = 2;
/// Two regions are joined when their union is at most this many times what they cover together:
/// one scissor costs less than two that share draws, but every pixel in it is shaded.
constexpr float kJoinSlack = 1.25f;
/// Depth steps by which the still receivers drawn again over their own kept depths are brought
/// toward the eye: the rasteriser may round a surface's depth by a step the other way from one draw
/// to the next, and such a surface must pass the depth test where it is the nearest.
constexpr float kRedrawnDepthSteps = 2;
/// Beyond this share of the target in regions, the frame is drawn whole: it costs no more.
constexpr float kMostOfTheTarget = 0.75f;

/// The time moves on in every frame, and what reads it is never kept; the shadow map is drawn in
/// every frame, and its still casters are told apart on their own.
bool Ignored(PropertyId id) {
    return id == kTime || id == kShadowMap;
}

void AddValue(Fingerprint& print, const PropertyBlock::Value& value) {
    print.Add(value.id);
    print.Add(value.vector);
    for (const float number : value.array) print.Add(number);
    if (value.texture) {
        print.Add(value.texture->InstanceId());
        print.Add(value.texture->Revision());
    }
    if (value.buffer) print.Add(static_cast<const void*>(value.buffer.get()));
}

void AddBlock(Fingerprint& print, const PropertyBlock& block) {
    for (const PropertyBlock::Value& value : block.Values()) {
        if (!Ignored(value.id)) AddValue(print, value);
    }
}

/// The globals that some of the shaders may read.
void AddGlobals(Fingerprint& print, std::span<const Shader* const> shaders) {
    const ShaderGlobals& globals = ShaderGlobals::Get();
    for (const PropertyBlock::Value& value : globals.Values()) {
        const auto reads = [&](const Shader* shader) { return shader->Mentions(value.id); };
        if (!Ignored(value.id) && std::ranges::any_of(shaders, reads)) AddValue(print, value);
    }
    for (const PropertyId keyword : globals.Keywords()) print.Add(keyword);
}

void AddMaterial(Fingerprint& print, const Material& material) {
    print.Add(material.InstanceId());
    print.Add(material.shader->InstanceId());
    print.Add(material.surface);
    print.Add(material.doubleSided);
    print.Add(material.renderQueue);
    for (const PropertyId keyword : material.Keywords()) print.Add(keyword);
    AddBlock(print, material.properties);
}

void AddSettings(Fingerprint& print, const RenderSettings& settings) {
    print.Add(settings.ambientMode);
    print.Add(settings.ambientSkyColor);
    print.Add(settings.ambientEquatorColor);
    print.Add(settings.ambientGroundColor);
    print.Add(settings.ambientIntensity);
    print.Add(settings.fog);
    print.Add(settings.fogMode);
    print.Add(settings.fogColor);
    print.Add(settings.fogStartDistance);
    print.Add(settings.fogEndDistance);
    print.Add(settings.fogDensity);
}

bool Opaque(const Entry& entry) {
    return entry.inView && !entry.Transparent();
}

/// Whether nothing but its mesh, material, place and lights decide how the entry draws.
bool Keepable(const Entry& entry) {
    const DrawItem& item = *entry.item;
    return item.owner && !item.Deformed() && !item.procedural && item.copies == 1 &&
           !item.material->shader->Animated();
}

/// All that decides how a keepable entry draws.
std::uint64_t StanceOf(const Entry& entry) {
    const DrawItem& item = *entry.item;
    Fingerprint print;
    print.Add(static_cast<const void*>(item.owner.get()));
    print.Add(item.mesh->InstanceId());
    print.Add(item.mesh->Revision());
    print.Add(item.subMesh);
    print.Add(item.objectToWorld);
    print.Add(item.receiveShadows);
    print.Add(entry.mirrored);
    print.Add(entry.lights);
    AddMaterial(print, *item.material);
    if (item.properties) AddBlock(print, *item.properties);
    return print.Value();
}

bool Receives(const Entry& entry) {
    return entry.item->receiveShadows &&
           entry.item->material->shader->Uses(ShaderFeature::kShadowed);
}

/// A setting of the entry's pass as the painter resolves it, from the entry's own properties, its
/// material's, its shader's and the globals.
template <class T>
T Resolved(const StateValue<T>& setting, const DrawItem& item) {
    const PropertyBlock* const sources[] = {item.properties, &item.material->properties,
                                            &item.material->shader->Properties(),
                                            &ShaderGlobals::Get()};
    return Resolve(setting, sources);
}

/// Whether the entry's pixels are all that it changes, each decided by the depth test alone: an
/// opaque surface that writes its colour and depth where it is nearer, and no stencil. Such an
/// entry can be drawn over the kept picture, whose depths are those of the still things, and ends
/// where a whole frame would have it, in whatever order it is drawn among them.
bool DrawnOver(const Entry& entry) {
    const DrawItem& item = *entry.item;
    const Material& material = *item.material;
    if (material.surface != SurfaceType::FromShader && material.surface != SurfaceType::Cutout) {
        return false;
    }
    for (const ShaderPass& pass : material.shader->Passes()) {
        if (pass.manual) continue;
        const CompareFunction depthTest = Resolved(pass.depthTest, item);
        const auto stencil = Resolved(pass.stencil.compare, item);
        if (Resolved(pass.blend, item) != BlendMode::Off ||
            (depthTest != CompareFunction::Less && depthTest != CompareFunction::LessEqual) ||
            !Resolved(pass.depthWrite, item) || !Resolved(pass.colorWrite, item) ||
            (stencil != CompareFunction::Always && stencil != CompareFunction::Disabled)) {
            return false;
        }
        // A stencil value that is replaced is, like the colour, that of the nearest surface.
        if (const StencilOp op = Resolved(pass.stencil.pass, item);
            op != StencilOp::Keep &&
            (op != StencilOp::Replace || Resolved(pass.stencil.writeMask, item) != 255)) {
            return false;
        }
    }
    return true;
}

/// The box on the target that holds the box of the world, with a margin; all of the target if
/// some of it lies behind the eye.
PixelRect OnTarget(const Bounds& bounds, const Matrix4& toClip, const PixelRect& area) {
    const Vector3 min = bounds.Min(), max = bounds.Max();
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 at(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                         corner & 4 ? max.z : min.z);
        const Vector4 clip = toClip * Vector4(at, 1);
        if (!(clip.w > 1e-5f)) return area;
        const Vector2 device = Vector2(clip) / clip.w;
        low = glm::min(low, device);
        high = glm::max(high, device);
    }
    const Vector2 origin(area.x, area.y), size(area.width, area.height);
    const Vector2 first =
        glm::clamp(origin + (low * 0.5f + 0.5f) * size - float(kMargin), origin, origin + size);
    const Vector2 last =
        glm::clamp(origin + (high * 0.5f + 0.5f) * size + float(kMargin), origin, origin + size);
    const Vector2Int from(glm::floor(first)), to(glm::ceil(last));
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

/// Around where the shadow of a caster's box may fall on a receiver's box: the caster's box swept
/// along the light for as long as it overlaps the receiver's, within the receiver's.
std::optional<Bounds> ShadowOn(const Bounds& caster, const Vector3& direction,
                               const Bounds& receiver) {
    const Vector3 casterMin = caster.Min(), casterMax = caster.Max();
    const Vector3 receiverMin = receiver.Min(), receiverMax = receiver.Max();
    float from = 0, to = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float step = direction[axis];
        if (std::abs(step) < 1e-6f) {
            if (casterMax[axis] < receiverMin[axis] || casterMin[axis] > receiverMax[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float enters = (receiverMin[axis] - casterMax[axis]) / step;
        const float leaves = (receiverMax[axis] - casterMin[axis]) / step;
        from = std::max(from, std::min(enters, leaves));
        to = std::min(to, std::max(enters, leaves));
    }
    if (!(from <= to)) return std::nullopt;
    const Vector3 low = glm::min(casterMin + from * direction, casterMin + to * direction);
    const Vector3 high = glm::max(casterMax + from * direction, casterMax + to * direction);
    return Bounds::FromMinMax(glm::max(low, receiverMin), glm::min(high, receiverMax));
}

std::int64_t AreaOf(const PixelRect& rect) {
    return rect.Empty() ? 0 : std::int64_t(rect.width) * rect.height;
}

/// Whether two regions are better drawn as their union.
bool Joins(const PixelRect& a, const PixelRect& b) {
    const std::int64_t covered = AreaOf(a) + AreaOf(b) - AreaOf(a.Intersection(b));
    return float(AreaOf(a.Union(b))) <= kJoinSlack * float(covered);
}

/// Adds a region, joined with those that it had better be drawn with. Regions may overlap.
void AddRegion(std::vector<PixelRect>& regions, PixelRect region) {
    if (!region.Empty()) JoinInto(regions, region, Joins);
}

/// Joins regions until there are at most kMaxRegions, each time the pair whose union adds least.
void Limit(std::vector<PixelRect>& regions) {
    while (regions.size() > kMaxRegions) {
        std::size_t first = 0, second = 1;
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < regions.size(); ++a) {
            for (std::size_t b = a + 1; b < regions.size(); ++b) {
                const std::int64_t added =
                    AreaOf(regions[a].Union(regions[b])) - AreaOf(regions[a]) - AreaOf(regions[b]);
                if (added < least) least = added, first = a, second = b;
            }
        }
        const PixelRect joined = regions[first].Union(regions[second]);
        regions.erase(regions.begin() + std::ptrdiff_t(second));
        regions.erase(regions.begin() + std::ptrdiff_t(first));
        AddRegion(regions, joined);
    }
}

/// Colours, depths and stencil, from one target to another of the same formats. The first copy
/// to a target tells whether their formats are alike.
bool CopyWhole(const RenderTarget& source, const RenderTarget& destination, bool& checked) {
    const PixelRect& from = source.viewport;
    const PixelRect& to = destination.viewport;
    destination.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    // Only the copy's own error may say that it fails: one left by an earlier call would take
    // the kept picture from this camera for good.
    while (!checked && glGetError() != GL_NO_ERROR) {
    }
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y,
                      to.x + to.width, to.y + to.height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.framebuffer);
    return std::exchange(checked, true) || glGetError() == GL_NO_ERROR;
}

/// Clears the region of the bound target and leaves the scissor on it.
void ClearInside(const PixelRect& region, const Color& color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glStencilMask(0xFF);
    glClearStencil(0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(region.x, region.y, region.width, region.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void DrawSky(PropertyBlock& view, const Camera& camera) {
    if (const auto sky = RenderSettings::Active().skybox;
        sky && camera.clearFlags == ClearFlags::Skybox) {
        Painter(&view).DrawFullScreen(*sky, 0, nullptr, true);
    }
}

/// What one camera keeps from one frame to the next.
struct Kept {
    int camera = 0;
    bool used = false;
    bool copyFails = false;  ///< The target's formats are not the picture's.
    bool copied = false;
    int frame = -1;                          ///< That `now` was noted in.
    std::vector<std::uint64_t> before, now;  ///< Stances of keepable entries, sorted.
    std::uint64_t lastState = 0;             ///< Of all that decides the still picture.
    std::uint64_t pictureState = 0;
    Ref<RenderTexture> picture;
    Ref<RenderTexture> frameTexture;  ///< That the camera draws its frames into, if any.

    // Per frame, by the entries' places in the list; kept for their storage.
    std::vector<std::uint8_t> still, drawn, moving, shaded;
    /// Whether the moving things are drawn over the kept picture, each once, rather than inside
    /// regions of their own.
    bool over = false;
    std::vector<PixelRect> boxes;
    std::vector<PixelRect> regions;
};

struct AllKept {
    std::vector<Kept> kept;
    KeptPicture::Counts counts;

    Kept& For(const Camera& camera) {
        for (Kept& one : kept) {
            if (one.camera == camera.InstanceId()) return one.used = true, one;
        }
        kept.emplace_back().camera = camera.InstanceId();
        return kept.back().used = true, kept.back();
    }
};

/// Tells the still entries apart, notes each opaque one's box on the target, and gives what
/// decides the still picture; nothing if some opaque entry has a scissor of its own.
std::optional<std::uint64_t> NoteStillEntries(Kept& kept, const KeptPicture::Frame& frame) {
    const DrawList& list = *frame.context.List();
    const Camera& camera = list.GetCamera();
    const std::span<const Entry> entries = list.Entries();
    const PixelRect& area = frame.target.viewport;
    const Matrix4 toClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();

    // A camera drawn again in the same frame compares with the same frame before.
    if (const int frame = Time::FrameCount(); kept.frame != frame) {
        kept.frame = frame;
        std::swap(kept.before, kept.now);
    }
    kept.now.clear();
    kept.still.assign(entries.size(), 0);
    kept.boxes.assign(entries.size(), {});
    ScratchVector<std::uint64_t> stillStances;
    ScratchVector<const Shader*> shaders;
    if (const auto& sky = RenderSettings::Active().skybox; sky && sky->shader) {
        shaders.push_back(sky->shader.get());
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        if (!Opaque(entry)) continue;
        if (entry.item->scissor) return std::nullopt;
        kept.boxes[index] = OnTarget(*entry.item->bounds, toClip, area);
        if (!Keepable(entry)) continue;
        const std::uint64_t stance = StanceOf(entry);
        kept.now.push_back(stance);
        if (std::ranges::binary_search(kept.before, stance)) {
            kept.still[index] = 1;
            stillStances.push_back(stance);
            const Shader* shader = entry.item->material->shader.get();
            if (std::ranges::find(shaders, shader) == shaders.end()) shaders.push_back(shader);
        }
    }
    std::ranges::sort(kept.now);
    std::ranges::sort(stillStances);

    Fingerprint state;
    state.Add(GlObject::Generation());  // A lost context takes the picture with it.
    state.Add(area);
    state.Add(frame.target.framebuffer);
    state.Add(toClip);
    state.Add(camera.clearFlags);
    state.Add(camera.backgroundColor);
    state.Add(frame.features);
    if (frame.shadows) state.Add(frame.shadows->stillCasters);
    AddBlock(state, frame.view);
    AddGlobals(state, shaders);
    AddSettings(state, RenderSettings::Active());
    if (const auto& sky = RenderSettings::Active().skybox) AddMaterial(state, *sky);
    for (const std::uint64_t stance : stillStances) state.Add(stance);
    return state.Value();
}

/// Where what moves changes the still picture, as regions of the target.
void FindRegions(Kept& kept, const KeptPicture::Frame& frame) {
    const std::span<const Entry> entries = frame.context.List()->Entries();
    const Camera& camera = frame.context.List()->GetCamera();
    const Matrix4 toClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const PixelRect& area = frame.target.viewport;
    kept.regions.clear();
    kept.moving.assign(entries.size(), 0);
    kept.shaded.assign(entries.size(), 0);
    kept.over = true;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!Opaque(entries[index]) || kept.still[index]) continue;
        kept.moving[index] = 1;
        kept.over = kept.over && DrawnOver(entries[index]);
    }
    if (!kept.over) {
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (kept.moving[index]) AddRegion(kept.regions, kept.boxes[index]);
        }
    }
    if (const ShadowFrame* shadows = frame.shadows) {
        const Vector3 reach(shadows->reach);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const Entry& entry = entries[index];
            if (!kept.still[index] || !Receives(entry)) continue;
            for (const Bounds& caster : shadows->movingCasters) {
                const Bounds grown{caster.center, caster.size + 2.f * reach};
                const auto shadow = ShadowOn(grown, shadows->direction, *entry.item->bounds);
                if (!shadow) continue;
                const PixelRect region =
                    OnTarget(*shadow, toClip, area).Intersection(kept.boxes[index]);
                if (region.Empty()) continue;
                kept.shaded[index] = 1;
                AddRegion(kept.regions, region);
            }
        }
    }
    Limit(kept.regions);
}

void DrawStillPicture(Kept& kept, const KeptPicture::Frame& frame) {
    const PixelRect& area = frame.target.viewport;
    const Vector2Int extent(area.x + area.width, area.y + area.height);
    if (!kept.picture || kept.picture->Size() != extent) {
        // As large as the target from its corner, so that each pixel keeps its place.
        kept.picture = New<RenderTexture>(RenderTextureDescriptor{extent.x, extent.y});
    }
    const TargetScope scope;
    const RenderTarget picture{kept.picture->BindTarget(true, true).framebuffer, area};
    picture.Bind();
    const Camera& camera = frame.context.List()->GetCamera();
    picture.Clear(camera.backgroundColor, true);

    // Drawn with the shadows of the still casters alone; those of the others are drawn where
    // they fall, in each frame.
    const Ref<Texture> map = frame.view.GetTexture(kShadowMap);
    if (frame.shadows) frame.view.SetTexture(kShadowMap, frame.shadows->stillDepths);
    RenderContext context(picture, frame.view, frame.context.List(), frame.features);
    context.DrawRenderers({.maxQueue = RenderQueue::kLastOpaque, .entries = kept.still});
    DrawSky(frame.view, camera);
    if (frame.shadows) frame.view.SetTexture(kShadowMap, map);
}

/// Clears each region and draws again in it everything opaque that touches it, and the sky.
void DrawRegions(Kept& kept, const KeptPicture::Frame& frame) {
    const Camera& camera = frame.context.List()->GetCamera();
    const std::span<const Entry> entries = frame.context.List()->Entries();
    for (const PixelRect& region : kept.regions) {
        ClearInside(region, camera.backgroundColor);
        kept.drawn.assign(entries.size(), 0);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            kept.drawn[index] =
                Opaque(entries[index]) && !kept.boxes[index].Intersection(region).Empty();
        }
        frame.context.DrawRenderers({.maxQueue = RenderQueue::kLastOpaque, .entries = kept.drawn});
        DrawSky(frame.view, camera);
    }
    glDisable(GL_SCISSOR_TEST);
}

/// Draws over the kept picture, whose depths are the still things', what the moving things change:
/// inside each region, the still receivers that a moving caster's shadow may reach, which pass the
/// depth test where they are the nearest, as they are drawn as the picture drew them; and then the
/// moving things themselves, each once.
void DrawOver(Kept& kept, const KeptPicture::Frame& frame) {
    const std::span<const Entry> entries = frame.context.List()->Entries();
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, -kRedrawnDepthSteps);
    for (const PixelRect& region : kept.regions) {
        glScissor(region.x, region.y, region.width, region.height);
        kept.drawn.assign(entries.size(), 0);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            kept.drawn[index] =
                kept.shaded[index] && !kept.boxes[index].Intersection(region).Empty();
        }
        frame.context.DrawRenderers({.maxQueue = RenderQueue::kLastOpaque, .entries = kept.drawn});
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    frame.context.DrawRenderers({.maxQueue = RenderQueue::kLastOpaque, .entries = kept.moving});
}

}  // namespace

bool KeptPicture::DrawOpaques(const Frame& frame) {
    AllKept& all = Global<AllKept>::Get();
    Kept& kept = all.For(frame.context.List()->GetCamera());
    const auto state = kept.copyFails ? std::nullopt : NoteStillEntries(kept, frame);
    const bool held = state && *state == kept.lastState;
    kept.lastState = state.value_or(0);
    // Without the still casters' own depths the still picture cannot be drawn.
    const bool shadowsKept = !frame.shadows || frame.shadows->stillDepths;
    // With nothing still in sight there is nothing to keep.
    const bool worth = std::ranges::any_of(kept.still, [](std::uint8_t still) { return still; });
    const bool current = state && kept.picture && kept.pictureState == *state;
    if (!worth || !shadowsKept || !(current || held)) {
        ++all.counts.whole;
        return false;
    }

    FindRegions(kept, frame);
    const PixelRect& area = frame.target.viewport;
    std::int64_t redrawn = 0;
    for (const PixelRect& region : kept.regions) redrawn += AreaOf(region);
    if (float(redrawn) > kMostOfTheTarget * float(AreaOf(area))) {
        ++all.counts.whole;
        return false;
    }

    if (!current) {
        DrawStillPicture(kept, frame);
        kept.pictureState = *state;
        ++all.counts.built;
    }
    if (!CopyWhole({kept.picture->Resolved().framebuffer, area}, frame.target, kept.copied)) {
        kept.copyFails = true;
        kept.picture = nullptr;
        frame.target.Bind();
        ++all.counts.whole;
        return false;
    }

    if (kept.over) {
        DrawOver(kept, frame);
        all.counts.drawnOver += std::ranges::count(kept.moving, 1);
    } else {
        DrawRegions(kept, frame);
    }
    ++all.counts.kept;
    all.counts.redrawnPixels += redrawn;
    return true;
}

Ref<RenderTexture> KeptPicture::FrameTexture(const Camera& camera, Vector2Int size) {
    Kept& kept = Global<AllKept>::Get().For(camera);
    if (!kept.frameTexture || kept.frameTexture->Size() != size) {
        kept.frameTexture = New<RenderTexture>(RenderTextureDescriptor{size.x, size.y});
    }
    return kept.frameTexture;
}

void KeptPicture::ForgetUnused() {
    auto& kept = Global<AllKept>::Get().kept;
    std::erase_if(kept, [](const Kept& one) { return !one.used; });
    for (Kept& one : kept) one.used = false;
}

KeptPicture::Counts KeptPicture::Totals() {
    return Global<AllKept>::Get().counts;
}

}  // namespace engine

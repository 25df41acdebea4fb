/*
 * Renders models and textures to images with one orthographic camera, a sun and a floor that are
 * set up once and used again for each picture. Shoot builds a temporary subject from its pieces,
 * applies the morphs, frames it, then poses and captures it for each yaw and moment. Mount
 * captures a flat picture with the floor hidden. Both set the shared camera and sun through Aim
 * before they capture, so neither relies on where the last call left them.
 */
#include "preview/studio.h"

#include <set>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/timeline/animation_mixer.h"

namespace preview {
namespace {

constexpr Color kBackdrop = Color::FromBytes(226, 220, 216);

// The first renderer starts the box, so the origin is not drawn into it. A model with no renderers
// gets a box of size 1, which keeps the camera's distance above zero.
Bounds BoundsOf(const Node& model) {
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
        const Bounds own = renderer->WorldBounds();
        if (!all) all = own;
        all->Encapsulate(own);
    }
    return all.value_or(Bounds{{}, Vector3(1)});
}

Ref<Material> FlatMaterial(const Ref<Node>& node, const char* shader) {
    const auto material = New<Material>(Shader::Find(shader));
    node->GetComponent<Renderer>()->SetSharedMaterial(material);
    return material;
}

}  // namespace

Studio::Studio(ShotOptions options)
    : options_(std::move(options)),
      camera_(Node::Create("Camera")->AddComponent<Camera>()),
      sun_(Node::Create("Sun")),
      floor_(CreatePrimitive(PrimitiveType::Quad)) {
    camera_->orthographic = true;
    camera_->backgroundColor = options_.cutOut ? Color{0, 0, 0, 0} : kBackdrop;
    floor_->GetComponent<Renderer>()->SetEnabled(!options_.cutOut);
    sun_->AddComponent<Light>();
    floor_->GetComponent<Renderer>()->shadowCastingMode = ShadowCastingMode::Off;
    floor_->SetLocalEulerAngles({90, 0, 0});
    const Ref<Material> material = FlatMaterial(floor_, "Lit");
    material->SetMainColor(kBackdrop);
    material->SetFloat("_Rim", 0);
}

// The eye steps back four diagonals along its line of sight and the far plane is at twice that, so
// the centre lies midway in the depth range. In an orthographic view the distance does not change
// the size; halfHeight does. The sun keeps 40 degrees of yaw from the camera, so the light turns
// with it.
void Studio::Aim(const Bounds& bounds, float yaw, float pitch, float halfHeight) {
    const Ref<Node> eye = camera_->GetNode();
    const float distance = glm::length(bounds.size) * 4;
    eye->SetLocalEulerAngles({pitch, yaw + 180, 0});
    eye->SetPosition(bounds.center - eye->Forward() * distance);
    camera_->orthographicSize = halfHeight;
    camera_->nearClipPlane = 0;
    camera_->farClipPlane = distance * 2;
    sun_->SetLocalEulerAngles({50, yaw + 140, 0});
}

std::vector<Image> Studio::Shoot(std::span<const Piece> pieces) {
    const Ref<Node> subject = Node::Create("Subject");
    const auto mixer = subject->AddComponent<AnimationMixer>();
    for (const auto& [source, hook] : pieces) {
        const Ref<Node> parent = hook.empty() ? subject : subject->FindDeep(hook);
        if (!parent) throw Error("there is no node \"{}\" to hang on", hook);
        source->Instantiate(parent);
    }
    std::set<std::string> morphed;
    for (const auto& renderer : subject->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // Bones are looked up again by name from the subject, so pieces whose skeletons share
        // names are moved by the same nodes and follow one animation.
        for (Weak<Node>& bone : renderer->bones) bone = subject->FindDeep(bone->Name());
        for (const auto& [name, weight] : options_.morphs) {
            const int shape = renderer->mesh->GetBlendShapeIndex(name);
            if (shape < 0) continue;
            renderer->SetBlendShapeWeight(shape, weight * 100);
            morphed.insert(name);
        }
    }
    // A morph may be missing from some of the meshes, but not from all of them.
    for (const auto& [name, weight] : options_.morphs) {
        if (!morphed.contains(name)) {
            subject->DestroyNow();
            throw Error("no mesh of it has a morph \"{}\"", name);
        }
    }

    Bounds bounds = BoundsOf(*subject);
    const float reach = glm::length(bounds.size);
    floor_->SetPosition(
        {bounds.center.x, std::min(bounds.Min().y, 0.0f) - 0.002f, bounds.center.z});
    sun_->GetComponent<Light>()->shadowSoftness = reach * 0.01f;
    floor_->SetLocalScale(Vector3(reach * 8));
    // The focus moves only the view: the floor has already been placed by the subject's own
    // middle.
    bounds.center = options_.focus.value_or(bounds.center);

    const auto& clips = options_.clips;
    // With no clips, or with a set time, even 0, there is one shot for each yaw.
    const int frames = clips.empty() || options_.time ? 1 : options_.frames;
    std::vector<Image> shots;
    for (const float yaw : options_.yaws) {
        Aim(bounds, yaw, options_.pitch, reach / 2 / options_.zoom);
        for (int frame = 0; frame < frames; ++frame) {
            for (int index = 0; index < std::ssize(clips); ++index) {
                // A looping clip ends where it starts, so that moment is left out: 6 frames of 3
                // seconds run from 0 to 2.5. One that does not loop takes 5 steps and ends at 3.
                const int steps = std::max(frames - !clips[0]->IsLooping(), 1);
                const float time = options_.time.value_or(clips[0]->Length() * frame / steps);
                const Ref<AnimationLayer> layer = mixer->Layer(index);
                layer->SetWeight(1);
                layer->Play(clips[index])->SetTime(time);
            }
            mixer->Evaluate();
            shots.push_back(camera_->Capture(options_.size, options_.size));
        }
    }
    subject->DestroyNow();
    return shots;
}

Image Studio::Mount(const Ref<Texture>& picture) {
    const Ref<Node> card = CreatePrimitive(PrimitiveType::Quad);
    const Vector2 size = picture->Size();
    card->SetLocalScale({size / std::max(size.x, size.y), 1});
    const Ref<Material> material = FlatMaterial(card, "Unlit");
    material->surface = SurfaceType::Transparent;
    material->SetMainTexture(picture);
    floor_->SetActive(false);
    // The card's longer side is 1, so a half height of 0.52 leaves a margin of 0.02.
    Aim({{}, Vector3(1)}, 180, 0, 0.52f);
    Image shot = camera_->Capture(options_.size, options_.size);
    floor_->SetActive(true);
    card->DestroyNow();
    return shot;
}

std::string Describe(const Node& model, bool mirrored) {
    std::size_t triangles = 0, draws = 0;
    const auto count = [&](const auto& renderers) {
        for (const auto& renderer : renderers) {
            if (!renderer->mesh) continue;
            triangles += renderer->mesh->Data().indices.size() / 3;
            draws += renderer->mesh->SubMeshCount();
        }
    };
    count(model.GetComponentsInChildren<MeshRenderer>());
    count(model.GetComponentsInChildren<SkinnedMeshRenderer>());
    const Vector3 min = BoundsOf(model).Min(), max = BoundsOf(model).Max();
    // Mirroring negates x and so swaps its ends: -1 to 3 becomes -3 to 1.
    return fmt::format(
        "{} triangles in {} draws; x {:.2f} to {:.2f}, y {:.2f} to {:.2f}, z {:.2f} to {:.2f}",
        triangles, draws, mirrored ? -max.x : min.x, mirrored ? -min.x : max.x, min.y, max.y, min.z,
        max.z);
}

// Needs at least one cell, since the first gives the size of all. Rows are rounded up, so 7 cells
// in 3 columns take 3 rows, and y is counted from the bottom, so row 0 is pasted at the greatest
// y.
Image ContactSheet(std::span<const Image> cells, int columns) {
    const int count = cells.size(), size = cells.front().Width();
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    Image sheet(columns * size, rows * size, Color32::From(kBackdrop));
    for (int index = 0; index < count; ++index) {
        sheet.Paste(cells[index], index % columns * size, (rows - 1 - index / columns) * size);
    }
    return sheet;
}

}  // namespace preview

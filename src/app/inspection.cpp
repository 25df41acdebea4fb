#include "app/inspection.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define DIORAMA_SANITIZED_HEAP 1
#endif
#endif

#include "avatar/model/actor.h"
#include "base/type_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/visible_widgets.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "entity/cobject.h"
#include "entity/linker.h"
#include "features/zone/camera/grid_size_ability.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/gifts/diy_prop_handler.h"
#include "features/zone/gifts/furniture_gift_view.h"
#include "features/zone/gifts/gift_owner_portrait.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/clear_stand.h"
#include "space/grid/grid_ability.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/tips_heads.h"
#include "space/tips/tips_layout.h"

namespace diorama {
namespace {

/// The heap of the whole process, in bytes: the sanitizer's count when it owns the heap.
std::int64_t HeapInUse() {
#ifdef DIORAMA_SANITIZED_HEAP
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

/// The process's own memory that is resident, in bytes: its anonymous pages (the heaps, stacks
/// and mappings of no file), which the system cannot drop and read again as it can a file's. Null
/// under the address sanitizer, whose quarantine and shadow fill it as they please.
Json ResidentBytes() {
#ifdef DIORAMA_SANITIZED_HEAP
    return nullptr;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long long kilobytes = 0;
        if (std::sscanf(line.c_str(), "RssAnon: %lld kB", &kilobytes) == 1) {
            return kilobytes * 1024;
        }
    }
    return nullptr;
#endif
}

int OpenFileDescriptors() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return count;
}

std::string PathOf(const engine::Node& node) {
    const Ref<engine::Node> parent = node.Parent();
    return parent ? PathOf(*parent) + '/' + node.Name() : node.Name();
}

/// What a picture was loaded from, by its file's name without the folder and the suffix.
std::string SpriteName(const engine::SpriteImage& image) {
    const auto& sprite = image.GetSprite();
    if (!sprite) return {};
    std::string name = sprite->Name();
    if (name.empty() && sprite->GetTexture()) name = sprite->GetTexture()->Name();
    name = name.substr(name.find_last_of('/') + 1);
    return name.substr(0, name.rfind('.'));
}

/// How far below a scene's roots InspectNodes looks.
constexpr int kNodeDepth = 3;

void ListChildCounts(const engine::Node& node, const std::string& path, int depth, Json& counts) {
    counts[path] = node.ChildCount();
    if (depth == kNodeDepth) return;
    for (const Ref<engine::Node>& child : node.Children()) {
        if (child->ActiveSelf())
            ListChildCounts(*child, path + '/' + child->Name(), depth + 1, counts);
    }
}

}  // namespace

Json InspectEntities() {
    Json counts = Json::object();
    for (const auto& linker : engine::FindComponents<CSOLinker>(engine::Inactive::Include)) {
        const Ref<CObject> entity = linker->GetCObject();
        if (!entity || entity->Destroying() || entity->Name().empty()) continue;
        if (entity->LinkerTransform() != linker->GetNode()) continue;  // A collider's linker.
        Json& count = counts[entity->Name()];
        count = count.is_null() ? 1 : count.get<int>() + 1;
    }
    return counts;
}

Json InspectNodes() {
    Json counts = Json::object();
    for (const Ref<engine::Node>& root : engine::AllRoots()) {
        if (root->ActiveSelf()) ListChildCounts(*root, root->Name(), 1, counts);
    }
    return counts;
}

Json InspectMotions() {
    Json motions = Json::object();
    for (const auto& linker : engine::FindComponents<CSOLinker>(engine::Inactive::Include)) {
        const Ref<CObject> entity = linker->GetCObject();
        if (!entity || entity->Destroying() || entity->Name().empty()) continue;
        if (entity->LinkerTransform() != linker->GetNode()) continue;
        const auto motion = entity->GetComp<AvatarMotionComponent>();
        if (!motion) continue;
        Json& ids = motions[entity->Name()];
        if (ids.is_null()) ids = Json::array();
        for (const auto& [assetId, _] : motion->Motion()) ids.push_back(assetId);
    }
    return motions;
}

namespace {

/// The camera that draws `layer` last onto the screen, or null.
Ref<engine::Camera> ScreenCameraOf(int layer) {
    Ref<engine::Camera> found;
    for (const auto& camera : engine::Camera::All()) {
        if (camera->targetTexture || !camera->cullingMask.Has(layer)) continue;
        if (!found || camera->depth >= found->depth) found = camera;
    }
    return found;
}

/// Whether a running camera that draws to the screen draws that layer.
bool SeenOnScreen(int layer) {
    for (const auto& camera : engine::Camera::All()) {
        if (!camera->targetTexture && camera->IsActiveAndEnabled() &&
            camera->cullingMask.Has(layer))
            return true;
    }
    return false;
}

/// Where `box` shows through `camera`: its left, top, right and bottom edges as fractions of the
/// screen from its top left corner.
Json ScreenRect(const engine::Camera& camera, const Bounds& box) {
    const auto& screen = engine::Platform::Get().screen;
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point{corner & 1 ? box.Max().x : box.Min().x,
                            corner & 2 ? box.Max().y : box.Min().y,
                            corner & 4 ? box.Max().z : box.Min().z};
        const Vector3 pixel = camera.WorldToScreenPoint(point);
        const Vector2 fraction{pixel.x / width, 1 - pixel.y / height};
        low = glm::min(low, fraction);
        high = glm::max(high, fraction);
    }
    return Json::array({JsonFloat(low.x), JsonFloat(low.y), JsonFloat(high.x), JsonFloat(high.y)});
}

}  // namespace

Json InspectBounds() {
    struct Shown {
        Bounds box;
        int layer = 0;
    };
    std::map<std::string, Shown> bounds;
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> entity = linker->GetCObject();
        if (!entity || entity->Destroying()) continue;
        if (entity->LinkerTransform() != linker->GetNode()) continue;
        const auto objectId = entity->GetComp<ObjectIdComponent>();
        const std::string name = objectId ? objectId->ObjId() : entity->Name();
        if (name.empty() || !entity->Transform()) continue;
        for (const auto& renderer :
             entity->Transform()->GetComponentsInChildren<engine::Renderer>()) {
            // A disabled one, such as the placement quad of a room that nobody edits, shows
            // nothing.
            if (!renderer->IsActiveAndEnabled()) continue;
            const Bounds own = renderer->WorldBounds();
            const auto [place, fresh] =
                bounds.try_emplace(name, Shown{own, renderer->GetNode()->Layer()});
            if (!fresh) place->second.box.Encapsulate(own);
        }
    }
    Json found = Json::object();
    const auto triple = [](const Vector3& point) {
        return Json::array({JsonFloat(point.x), JsonFloat(point.y), JsonFloat(point.z)});
    };
    for (const auto& [name, shown] : bounds) {
        Json& entry = found[name];
        entry = {{"min", triple(shown.box.Min())}, {"max", triple(shown.box.Max())}};
        if (const auto camera = ScreenCameraOf(shown.layer)) {
            entry["screen"] = ScreenRect(*camera, shown.box);
        }
    }
    return found;
}

namespace {

/// Hundredths, so that a scenario can name what a gesture leaves.
Json Hundredths(float value) {
    return JsonFloat(std::round(value * 100) / 100);
}

Json Hundredths(const Vector4& value) {
    return Json::array(
        {Hundredths(value.x), Hundredths(value.y), Hundredths(value.z), Hundredths(value.w)});
}

/// What a DIY picture material holds, or null for none.
Json PictureMaterial(const Ref<engine::Material>& material) {
    if (!material) return nullptr;
    return {{"_BaseColor", Hundredths(material->GetVector("_BaseColor"))},
            {"_UVRotationColumn", Hundredths(material->GetVector("_UVRotationColumn"))},
            {"_BaseMap_ST", Hundredths(material->GetVector("_BaseMap_ST"))}};
}

/// The first material under `root` whose name holds "_uv2", as its renderer has it: a copy of its
/// own once something has changed it. Reading makes no copy.
Ref<engine::Material> SharedPictureMaterial(const Ref<engine::Node>& root) {
    for (const auto& renderer : root->GetComponentsInChildren<engine::Renderer>()) {
        for (const auto& material : renderer->sharedMaterials) {
            if (material && material->Name().find("_uv2") != std::string::npos) return material;
        }
    }
    return nullptr;
}

}  // namespace

Json InspectDiy() {
    Json editor = nullptr;
    for (const auto& handler : engine::FindComponents<PersonalZoneDiyPropHandler>()) {
        const auto [st, angle] = handler->GetPropPicData();
        editor = {{"st", Hundredths(st)},
                  {"angle", Hundredths(angle)},
                  {"picture", handler->HasTexture()},
                  {"material", PictureMaterial(handler->TargetMaterial())}};
    }
    std::map<std::string, Json> props;
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> entity = linker->GetCObject();
        if (!entity || entity->Destroying() || entity->LinkerTransform() != linker->GetNode()) {
            continue;
        }
        const auto diy = entity->GetComp<SpaceFurnitureDiyContentComponent>();
        const auto objectId = entity->GetComp<ObjectIdComponent>();
        if (!diy || !objectId) continue;
        Json content = nullptr;
        if (const auto& value = diy->Value()) {
            Json params = Json::array();
            for (const float each : value->MaterialParamList.value_or(std::vector<float>())) {
                params.push_back(Hundredths(each));
            }
            content = {{"MaterialParamList", params},
                       {"ImageUrl", value->ImageUrl},
                       {"IsLocalImagePath", value->IsLocalImagePath}};
        }
        props[objectId->ObjId()] = {
            {"objectId", objectId->ObjId()},
            {"content", content},
            {"selectItem", diy->CurrentImageModel ? ToJson(*diy->CurrentImageModel) : Json()},
            {"material", entity->Transform()
                             ? PictureMaterial(SharedPictureMaterial(entity->Transform()))
                             : Json()}};
    }
    Json list = Json::array();
    for (auto& [id, prop] : props) list.push_back(std::move(prop));
    return {{"editor", editor}, {"props", std::move(list)}};
}

Json InspectGiftBoxes() {
    Json boxes = Json::array();
    Json inRoom = Json::array();
    // The camera that the marks over the room follow it with.
    Ref<engine::Camera> camera = engine::Camera::Main();
    for (const auto& canvas : engine::FindComponents<engine::Canvas>()) {
        if (camera) break;
        camera = canvas->WorldCamera();
    }
    const float screenHeight = static_cast<float>(engine::Platform::Get().screen.height);
    // A rectangle from the lower left, as the widgets give theirs: centre and size, from the top.
    const auto widgetWise = [screenHeight](const Rect& rect) {
        return Json{{"x", std::lround(rect.x + rect.width / 2)},
                    {"y", std::lround(screenHeight - rect.y - rect.height / 2)},
                    {"width", std::lround(rect.width)},
                    {"height", std::lround(rect.height)}};
    };
    // Where a wrapped gift shows: its box, and the sender's face over it once that shows.
    const auto shown = [&](const Ref<CObject>& gift, Json& entry) {
        if (!camera || !gift->Transform()) return;
        const auto drawn = DrawnBounds(*gift->Transform());
        const auto rect = drawn ? BoundsOnScreen(*drawn, *camera) : std::nullopt;
        if (!rect) return;
        entry.update(widgetWise(*rect));
        const auto view = gift->GetView<PersonalZoneFurnitureGiftView>();
        const auto& tip = view ? view->tip : nullptr;
        if (!tip || !tip->HasFace() || !tip->GetNode()->ActiveInHierarchy()) return;
        if (const auto pin = WidgetOnScreen(tip->GetNode())) entry["pin"] = widgetWise(*pin);
    };
    std::set<const CObject*> slotted;
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> zone = linker->GetCObject();
        if (!zone || zone->Destroying() || zone->LinkerTransform() != linker->GetNode()) continue;
        const auto slots = zone->GetComp<PersonalZoneDIYGiftDataComponent>();
        if (!slots) continue;
        // The floor of the zone's rooms, in cells of its world grid: a box stands on ground when
        // its footprint reaches the floor, on it or against one of its edges.
        const auto [floorMin, floorMax] = PersonalZoneGridSizeAbility::CameraBounds(
            zone->GetCollection<SpaceGridDataComponent>()->ObjectList());
        for (const GiftBoxSlot& slot : slots->GiftBoxList) {
            if (!slot.box || slot.box->Destroying()) continue;
            slotted.insert(slot.box.get());
            const auto objectId = slot.box->GetComp<ObjectIdComponent>();
            const Vector3Int far = slot.cell + slots->BoxSize;
            const bool grounded = slot.cell.x <= floorMax.x && far.x >= floorMin.x &&
                                  slot.cell.z <= floorMax.z && far.z >= floorMin.z;
            Json& entry = boxes.emplace_back(
                Json{{"objectId", objectId ? objectId->ObjId() : ""},
                     {"cell", Json::array({slot.cell.x, slot.cell.y, slot.cell.z})},
                     {"grounded", grounded}});
            shown(slot.box, entry);
        }
    }
    // The gifts that stand wrapped in the rooms themselves, each in its own box.
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> gift = linker->GetCObject();
        if (!gift || gift->Destroying() || gift->LinkerTransform() != linker->GetNode() ||
            slotted.contains(gift.get())) {
            continue;
        }
        const auto view = gift->GetView<PersonalZoneFurnitureGiftView>();
        if (!view || !view->Wrapped() || !view->Root || !view->Root->ActiveInHierarchy()) continue;
        const auto objectId = gift->GetComp<ObjectIdComponent>();
        Json& entry = inRoom.emplace_back(Json{{"objectId", objectId ? objectId->ObjId() : ""}});
        shown(gift, entry);
    }
    const Rect safe = TipsSafeArea();
    return {
        {"safe", widgetWise(safe)}, {"boxes", std::move(boxes)}, {"in_room", std::move(inRoom)}};
}

namespace {

/// How near, in world units, a piece may come to an avatar's shown box across the floor before it
/// counts as met: half the margin that placement keeps, so that a piece beside an avatar passes
/// and one that reaches into its hip does not.
constexpr float kFootingClearance = ClearStand::kClearance / 2;

/// What the entity's renderers show, in world units, and the layer they draw on; none while it
/// shows nothing.
std::optional<std::pair<Bounds, int>> ShownBox(const Ref<CObject>& entity) {
    if (!entity->Transform()) return std::nullopt;
    std::optional<std::pair<Bounds, int>> shown;
    for (const auto& renderer : entity->Transform()->GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Bounds own = renderer->WorldBounds();
        if (shown) {
            shown->first.Encapsulate(own);
        } else {
            shown.emplace(own, renderer->GetNode()->Layer());
        }
    }
    return shown;
}

}  // namespace

Json InspectHeads() {
    Json heads = Json::array();
    const float screenHeight = static_cast<float>(engine::Platform::Get().screen.height);
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> avatar = linker->GetCObject();
        if (!avatar || avatar->Destroying() || avatar->LinkerTransform() != linker->GetNode()) {
            continue;
        }
        const auto pos = avatar->GetComp<AvatarPosInfoComponent>();
        const auto head = pos && pos->GetActor() ? pos->GetActor()->GetHead() : nullptr;
        const auto camera = head ? ScreenCameraOf(head->Layer()) : nullptr;
        const auto rect = camera ? TipsHeads::ScreenRectOf(*pos, *camera) : std::nullopt;
        if (!rect) continue;
        const auto key = avatar->GetComp<AvatarUserIdComponent>();
        heads.push_back({{"avatar", key ? key->UserId() : avatar->Name()},
                         {"x", std::lround(rect->x + rect->width / 2)},
                         {"y", std::lround(screenHeight - rect->y - rect->height / 2)},
                         {"width", std::lround(rect->width)},
                         {"height", std::lround(rect->height)}});
    }
    return heads;
}

Json InspectFooting() {
    // Each avatar that stands on a room's grid, with the furniture of its room that it meets: whose
    // grid box its own box meets (a motion without a size of its own still stands on the avatar's
    // footprint), whose shown box its shown box meets, or that hides its face from the camera that
    // draws it.
    Json found = Json::object();
    for (const auto& linker : engine::FindComponents<CSOLinker>()) {
        const Ref<CObject> avatar = linker->GetCObject();
        if (!avatar || avatar->Destroying() || avatar->LinkerTransform() != linker->GetNode()) {
            continue;
        }
        const auto key = avatar->GetComp<AvatarUserIdComponent>();
        const auto placement = avatar->GetComp<SpacePlacementComponent>();
        const Ref<CObject> room = avatar->Parent();
        if (!key || !placement || !room) continue;
        IntBounds stands = SpacePlaceableObjHelper::GetCSOBounds(avatar);
        stands.max = glm::max(stands.max, stands.min + kAvatarDefaultSize);
        const auto shown = ShownBox(avatar);
        const auto camera = shown ? ScreenCameraOf(shown->second) : nullptr;
        const std::optional<ClearStand> view =
            camera ? std::optional<ClearStand>(std::in_place, camera->GetNode()->Rotation(),
                                               kFootingClearance)
                   : std::nullopt;
        Json meets = Json::array();
        for (const auto& other : room->GetCollection<SpacePlacementComponent>()->ObjectList()) {
            if (other == avatar || other->Destroying() || other->HasComp<AvatarUserIdComponent>()) {
                continue;
            }
            const auto own = other->GetComp<SpacePlacementComponent>();
            const auto objectId = other->GetComp<ObjectIdComponent>();
            if (!own || own->IsEventColider() || !objectId) continue;
            bool met = stands.Overlap(SpacePlaceableObjHelper::GetCSOBounds(other));
            if (!met && view && !other->HasComp<SpaceCSOBlockComponent>()) {
                if (const auto piece = ShownBox(other)) {
                    met = view->Meets(shown->first, piece->first) ||
                          view->Hides(shown->first, piece->first);
                }
            }
            if (met) meets.push_back(objectId->ObjId());
        }
        found[key->UserId()] = std::move(meets);
    }
    return found;
}

Json InspectObjects() {
    return LiveObjects();
}

Json InspectResources() {
    return {{"glObjects", engine::GlObject::LiveCount()},
            {"fileDescriptors", OpenFileDescriptors()},
            {"heapBytes", HeapInUse()},
            {"residentBytes", ResidentBytes()}};
}

Json InspectWidgets() {
    Json widgets = Json::array();
    for (const engine::VisibleWidget& widget : engine::ListVisibleWidgets()) {
        Json& entry = widgets.emplace_back(Json{{"path", PathOf(*widget.node)}});
        if (widget.text) entry["text"] = *widget.text;
        const auto text = widget.node->GetComponent<engine::Text>();
        const auto image = widget.node->GetComponent<engine::SpriteImage>();
        if (text) {
            entry["color"] = text->GetColor().ToHexRgba();
        } else if (image) {
            entry["color"] = image->GetColor().ToHexRgba();
        }
        if (image) {
            if (std::string sprite = SpriteName(*image); !sprite.empty()) entry["sprite"] = sprite;
        }
        entry["x"] = std::lround(widget.center.x);
        entry["y"] = std::lround(engine::Platform::Get().screen.height - widget.center.y);
        entry["width"] = std::lround(widget.size.x);
        entry["height"] = std::lround(widget.size.y);
        if (widget.control) entry["control"] = true;
    }
    return widgets;
}

Json InspectTree() {
    // A highlight's material shows its colour as the outline's; other materials as their main one.
    static const engine::PropertyId outlineColor("_OutlineColor");
    Json nodes = Json::array();
    for (const Ref<engine::Node>& root : engine::AllRoots()) {
        root->ForEachNode([&](const engine::Node& node) {
            Json& entry = nodes.emplace_back(Json{{"path", PathOf(node)},
                                                  {"active", node.ActiveInHierarchy()},
                                                  {"layer", engine::LayerToName(node.Layer())}});
            for (const Ref<engine::Component>& component : node.Components()) {
                if (!component->Enabled()) entry["disabled"].push_back(component->Type().Name());
            }
            if (const auto light = node.GetComponent<engine::Light>()) {
                entry["light"] = light->color.ToHexRgba();
            }
            const auto renderer = node.GetComponent<engine::Renderer>();
            if (!renderer) return;
            entry["drawn"] = renderer->Enabled() && node.ActiveInHierarchy();
            if (entry["drawn"] == true) {
                if (const auto camera = ScreenCameraOf(node.Layer())) {
                    entry["screen"] = ScreenRect(*camera, renderer->WorldBounds());
                }
                entry["seen"] = SeenOnScreen(node.Layer());
            }
            if (const Ref<engine::Material> material = renderer->SharedMaterial()) {
                const Color color = material->HasProperty(outlineColor)
                                        ? material->GetColor(outlineColor)
                                        : material->MainColor();
                entry["color"] = color.ToHexRgba();
            }
        });
    }
    return nodes;
}

}  // namespace diorama

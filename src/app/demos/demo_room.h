#pragma once

#include <string>

#include "entity/forward.h"
#include "space/document/space_models.h"

namespace diorama {

/// What the app gives the room demos, which run without it: its root, with the toasts and the space
/// audio, and the signed-in user. Stop before the scene goes.
void StartDemoApp(const std::string& userId);
void StopDemoApp();

/// A room under `parent`, built from its document as a personal zone builds it: with its grids,
/// its furniture, blocks, containers and ornaments, and the posts of its photo walls and praise
/// boards on their way.
Ref<CObject> LoadDemoRoom(const Ref<CObject>& parent, const Ref<ZoneSpaceModel>& document);

/// A hand-made block at the origin of `room`, with the default walls, for the demos that lay no
/// document.
Ref<CObject> AddDemoBlock(const Ref<CObject>& room);

/// A bare wall of that asset under a hand-made block, in the default peach, drawn by the wall view.
Ref<CObject> AddDemoWall(const Ref<CObject>& block, const char* assetId);

/// The space camera of a demo's zone: its grid data, the camera entity, and the abilities that set,
/// frame, focus and report it. Returns the camera entity.
Ref<CObject> AddDemoSpaceCamera(const Ref<CObject>& zone);

/// The zone's background, first light and climate under `zone`, as the document's common part names
/// them. Returns the light, or null when it names none.
Ref<CObject> LoadDemoEnvironment(const Ref<CObject>& zone, const SpaceCommonModel& common);

}  // namespace diorama

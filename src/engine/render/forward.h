#pragma once

// The types that headers of other folders name without needing their definitions.

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Renderer;
class SkinnedMeshRenderer;
class Texture;

}  // namespace engine

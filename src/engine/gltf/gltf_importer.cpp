// Imports "file.glb" as a template, and "file.glb#Name" as the node, mesh, material, texture or
// clip of that name, whichever was asked for. With no name it is the file's first of that kind.

#include "engine/gltf/gltf_clip.h"
#include "engine/gltf/gltf_materials.h"
#include "engine/gltf/gltf_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/timeline/animation_clip.h"

namespace engine {
namespace {

// A morph weight of 1 in glTF is 100 to the renderer, so 0.25 is set as 25.
constexpr float kFullWeight = 100;

// glTF places a node either by a matrix or by translation, rotation and scale. A matrix is split
// into those three, so any shear in it is lost.
void Place(Node& node, const tinygltf::Node& source) {
    if (source.matrix.empty()) {
        // Of length 1 to within the decimals that the document check allows.
        const Vector4 turn =
            glm::normalize(LeftHandedRotation(VectorOr(source.rotation, {0, 0, 0, 1})));
        node.SetLocalPosition(LeftHanded(Vector3(VectorOr(source.translation, {}))));
        node.SetLocalRotation({turn.w, turn.x, turn.y, turn.z});
        node.SetLocalScale(VectorOr(source.scale, Vector4(1)));
        return;
    }
    if (source.matrix.size() != 16) throw Error("a matrix has {} numbers", source.matrix.size());
    Matrix4 matrix;
    for (int column = 0; column < 4; ++column) {
        const auto start = source.matrix.begin() + 4 * column;
        matrix[column] = VectorOr({start, start + 4}, {});
    }
    matrix = LeftHanded(matrix);
    const Vector3 x = matrix[0], y = matrix[1], z = matrix[2];
    // Lengths are never negative and a rotation can't mirror, so a mirrored matrix, whose
    // determinant is negative, has its sign put on x. With axes (1, 0, 0), (0, -2, 0) and (0, 0,
    // 1) the scale becomes (-1, 2, 1), and a half turn about z restores the rest.
    const float handedness = glm::determinant(glm::mat3(matrix)) < 0 ? -1 : 1;
    node.SetLocalPosition(matrix[3]);
    node.SetLocalRotation(LookRotation(z, y));
    node.SetLocalScale({handedness * glm::length(x), glm::length(y), glm::length(z)});
}

class GltfImport {
public:
    explicit GltfImport(Import& import)
        : import_(import), file_(import.Bytes()), materials_(file_, import) {}

    // The kinds are tried in a fixed order, so a name that several items share, or a type that
    // several kinds fit, goes to the earliest: a clip before a node, a node before a mesh.
    Ref<Object> Asset() {
        if (import_.part.empty() && Wants<Node>()) return Tree();
        if (const int at = Find<AnimationClip>(file_->animations); at >= 0) return Clip(at);
        if (Find<Node>(file_->nodes) >= 0) return Branch();
        if (const int at = Find<Mesh>(file_->meshes); at >= 0) {
            // In glTF the skin belongs to the node, not the mesh, so a mesh asked for alone is
            // read with the skin of the first node that uses it, or with none.
            const auto user = std::ranges::find(file_->nodes, at, &tinygltf::Node::mesh);
            return GetMesh(at, user == file_->nodes.end() ? -1 : user->skin);
        }
        if (const int at = Find<Material>(file_->materials); at >= 0) {
            return materials_.GetMaterial(at);
        }
        if (const int at = Find<Texture>(file_->textures); at >= 0) {
            return materials_.GetTexture(at, false);
        }
        throw Error("it has no such {}", import_.type.Name());
    }

private:
    template <class T>
    bool Wants() const {
        return TypeOf<T>().IsA(import_.type);
    }

    /// The item that was asked for, if a `T` will do; otherwise -1.
    template <class T, class Item>
    int Find(const std::vector<Item>& items) const {
        const auto found = std::ranges::find_if(items, [&](const Item& item) {
            return import_.part.empty() || item.name == import_.part;
        });
        // A kind that wasn't asked for gives -1 even if the name matches, which sends Asset() on
        // to the next list.
        return Wants<T>() && found != items.end() ? found - items.begin() : -1;
    }

    std::string NameOf(int node) const { return file_.NodeName(node); }

    Ref<Node> Tree() {
        const Ref<Node> root = Node::CreateTemplate(Path(import_.file).stem());
        // Sized before the early return, because Branch() indexes it whether or not there is a
        // scene.
        nodes_.resize(file_->nodes.size());
        // A file with no scene draws nothing as a whole, as glTF leaves it; its parts still load.
        if (file_->scenes.empty()) return root;
        const int scene = std::max(file_->defaultScene, 0);
        for (int top : Indexed(file_->scenes, scene, "scene").nodes) AddNode(top, root, 0);
        // Renderers wait until the scene's nodes all exist, since a skin may list joints that come
        // later in the tree than its mesh. Nodes outside the scene are still null.
        for (std::size_t index = 0; index < nodes_.size(); ++index) {
            const tinygltf::Node& source = file_->nodes[index];
            if (nodes_[index] && source.mesh != -1) AddRenderer(*nodes_[index], source);
        }
        return root;
    }

    Ref<Node> Branch() {
        // Tree() must run first, as it fills `nodes_`. Building the whole scene lets the node
        // inherit its layer and its skin find its joints.
        const Ref<Node> tree = Tree(), branch = nodes_[Find<Node>(file_->nodes)];
        if (!branch) throw Error("the node is not in the scene");
        return branch->Clone();
    }

    void AddNode(int index, const Ref<Node>& parent, int depth) {
        Ref<Node>& node = Indexed(nodes_, index, "node");
        // The slot is filled before the children are visited, so a loop of nodes comes back to a
        // filled slot and stops here instead of recursing.
        if (node) throw Error("node {} has two parents, or lies below itself", index);
        if (depth > kMaxGltfDepth) throw Error("nodes are nested more than {} deep", kMaxGltfDepth);
        const tinygltf::Node& source = file_->nodes[index];
        node = Node::CreateTemplate(NameOf(index));
        node->SetParent(parent);
        try {
            Place(*node, source);
        } catch (const Error& error) {
            throw Error("node \"{}\": {}", NameOf(index), error.what());
        }

        const Json extras = ExtrasOf(source);
        const int layer = NameToLayer(TextOf(Member(extras, "layer")));
        // A parent's layer is set before its children are added, so it passes down until a node
        // names one of its own.
        node->SetLayer(layer < 0 ? parent->Layer() : layer);
        // Anything but a JSON `false`, null included, leaves the node active.
        node->SetActive(Member(extras, "active") != false);
        for (int child : source.children) AddNode(child, node, depth + 1);
    }

    void AddRenderer(Node& node, const tinygltf::Node& source) {
        // GetMesh() checks both indices, so the plain indexing of meshes and skins below stays in
        // range.
        const Ref<Mesh> mesh = GetMesh(source.mesh, source.skin);
        const tinygltf::Mesh& described = file_->meshes[source.mesh];
        Ref<Renderer> renderer;
        // Blend shapes need the skinned renderer even without a skin; it then gets weights but no
        // bones.
        if (source.skin == -1 && mesh->BlendShapeCount() == 0) {
            const auto rigid = node.AddComponent<MeshRenderer>();
            rigid->mesh = mesh;
            renderer = rigid;
        } else {
            const auto skinned = node.AddComponent<SkinnedMeshRenderer>();
            skinned->mesh = mesh;
            if (source.skin != -1) Bind(*skinned, file_->skins[source.skin]);
            const auto& weights = source.weights.empty() ? described.weights : source.weights;
            for (std::size_t shape = 0; shape < weights.size(); ++shape) {
                skinned->SetBlendShapeWeight(shape, VectorOr({weights[shape]}, {}).x * kFullWeight);
            }
            renderer = skinned;
        }
        for (const tinygltf::Primitive& primitive : described.primitives) {
            // One material goes in for each triangle primitive, in file order and with repeats, so
            // triangles, lines, triangles give two entries.
            if (IsTriangles(primitive)) {
                renderer->sharedMaterials.push_back(materials_.GetMaterial(primitive.material));
            }
        }
    }

    void Bind(SkinnedMeshRenderer& renderer, const tinygltf::Skin& skin) const {
        Ref<Node> top;
        for (int joint : skin.joints) {
            const Ref<Node>& bone = Indexed(nodes_, joint, "node");
            if (!bone) throw Error("joint {} is not in the scene", joint);
            renderer.bones.push_back(bone);
            // Climbs to a node above all the joints so far: if a left leg comes first and a right
            // leg next, `top` moves up to the hips they share. The bones all lie below Tree()'s
            // root, so the climb ends.
            if (!top) top = bone;
            while (!bone->IsDescendantOf(top)) top = top->Parent();
        }
        renderer.rootBone = top;
    }

    Ref<Mesh> GetMesh(int index, int skin) {
        Ref<Mesh>& mesh = meshes_[{index, skin}];
        if (mesh) return mesh;
        const tinygltf::Mesh& source = Indexed(file_->meshes, index, "mesh");
        try {
            const auto* bound = skin == -1 ? nullptr : &Indexed(file_->skins, skin, "skin");
            mesh = New<Mesh>(ReadGltfMesh(file_, source, bound));
        } catch (const Error& error) {
            throw Error("{}: {}", GltfItemName("mesh", index, source.name), error.what());
        }
        mesh->SetName(source.name);
        return mesh;
    }

    Ref<AnimationClip> Clip(int index) const {
        const tinygltf::Animation& source = file_->animations[index];
        return New<AnimationClip>(source.name, ReadGltfChannels(file_, index),
                                  Member(ExtrasOf(source), "loop") == true);
    }

    Import& import_;
    GltfFile file_;
    // Must be declared after `file_`, whose material count its constructor reads.
    GltfMaterials materials_;
    std::vector<Ref<Node>> nodes_;
    std::map<std::pair<int, int>, Ref<Mesh>> meshes_;  ///< By mesh and skin.
};

[[maybe_unused]] const bool kRegistered =
    RegisterImporter(".glb", [](Import& import) { return GltfImport(import).Asset(); });

}  // namespace
}  // namespace engine

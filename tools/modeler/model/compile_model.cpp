/*
 * Compiles a document into the bytes of a GLB file. Compile lays the parts out as nodes and
 * pieces, does the same for each morph, shades the vertices, merges the pieces into surfaces by
 * material and samples the clips. The pieces of a morph are matched to the plain ones by their
 * position in the list, and their vertices likewise, so both lists must keep their order until
 * they are merged. CompileModel then has unknown keys rejected and shader files replaced by their
 * addresses before it writes the model.
 */
#include "modeler/geometry/occlusion.h"
#include "modeler/model/clips.h"
#include "modeler/model/glb_writer.h"
#include "modeler/model/materials.h"
#include "modeler/model/rig.h"

namespace modeler {
namespace {

/// Holds the geometry that is in no node of its own, so that a model's root draws nothing.
constexpr std::string_view kLooseNode = "Mesh";

constexpr Color kShadeTint = Color::FromBytes(135, 100, 112);

/// A piece with the number of its node.
struct PlacedPiece {
    int node;
    Piece piece;
};

/// An assembly as a list of nodes and a list of pieces.
class Layout {
public:
    Layout(Assembly whole, std::vector<Node>& nodes) : nodes_(nodes) {
        if (!whole.pieces.empty()) {
            Add({std::string(kLooseNode), {}, {std::move(whole.pieces)}}, -1);
        }
        for (NamedAssembly& node : whole.nodes) Add(std::move(node), -1);
    }

    std::vector<PlacedPiece> pieces;

private:
    // A node is appended before its children, and a named parent must already be in the list, so a
    // parent's number is lower than its child's.
    void Add(NamedAssembly node, int parent) {
        // The place comes from the node it is nested in, even if it is then hung on a bone:
        // "parent" changes what carries the node, not where it is at rest.
        const Matrix4 toModel = (parent < 0 ? Matrix4() : nodes_[parent].toModel) * node.placement;
        if (node.parent) {
            const std::string name = node.parent.Text();
            const auto found =
                std::ranges::find(nodes_, node.otherSide ? OtherSide(name) : name, &Node::name);
            if (found == nodes_.end()) node.parent.Fail("there is no such bone or earlier node");
            parent = found - nodes_.begin();
        }
        const int index = nodes_.size();
        nodes_.push_back({node.name, parent, toModel, {}, node.extras});
        for (Piece& piece : node.content.pieces) {
            // A piece without triangles is dropped, though its node stays. If a morph empties a
            // piece, the lists no longer match and AddMorph fails.
            if (!piece.geometry.triangles.empty()) pieces.push_back({index, std::move(piece)});
        }
        for (NamedAssembly& child : node.content.nodes) Add(std::move(child), index);
    }

    std::vector<Node>& nodes_;
};

class ModelCompiler {
public:
    explicit ModelCompiler(Document& document) : document_(document), rig_(document, model_) {}

    Model& Compile() {
        for (const Source& name : document_.Setting("morphs").Items()) {
            model_.morphs.push_back(name.Text());
        }
        // Copied before the parts add their nodes, so that the layout of a morph starts from the
        // same list and gives its nodes the same numbers.
        const std::vector<Node> bones = model_.nodes;
        Assembler assembler(document_, model_.morphs);
        pieces_ = Layout(assembler.Build(), model_.nodes).pieces;
        for (const std::string& morph : model_.morphs) {
            AddMorph(morph, assembler.BuildMorph(morph), bones);
        }
        // The order matters from here on. Merge copies the vertices, so they must be shaded first;
        // idle morphs can be told only once the surfaces are whole; and clips check a node's
        // surfaces for morphs, so they come after that.
        Shade(document_.Setting("shading"));
        for (std::size_t index = 0; index < pieces_.size(); ++index) Merge(index);
        DropIdleMorphs();

        for (const char* table : {"materials", "poses"}) document_.Table(table);
        for (const auto& [name, clip] : document_.Table("clips")) {
            const Source like = clip["like"];
            // The clip's own keys are laid over those of the clip it is like.
            const Source whole = like ? document_.Find("clips", like).Overlaid(clip) : clip;
            model_.clips.push_back(ReadClip(name, whole, model_));
        }
        if (model_.nodes.empty()) document_.Root().Fail("has neither parts nor a rig");
        return model_;
    }

private:
    Geometry InModelSpace(const PlacedPiece& placed) const {
        Geometry geometry = placed.piece.geometry;
        geometry.Transform(model_.nodes[placed.node].toModel);
        return geometry;
    }

    /// `nodes` starts as the bones.
    void AddMorph(const std::string& name, Assembly whole, std::vector<Node> nodes) {
        std::vector<PlacedPiece> morphed = Layout(std::move(whole), nodes).pieces;
        const auto size = [](const PlacedPiece& p) { return p.piece.geometry.vertices.size(); };
        // Vertex n of a piece must be the same vertex in the morph, since Merge pairs them by
        // number. A morph that gives a shape more sides changes the count and is turned away here.
        if (nodes.size() != model_.nodes.size() ||
            !std::ranges::equal(pieces_, morphed, {}, size, size)) {
            document_.Setting("morphs").Fail(
                fmt::format("\"{}\" may change numbers, but not add or remove anything", name));
        }
        // A morph cannot move a node, so it moves the node's vertices instead.
        for (auto& [node, piece] : morphed) {
            // Takes a vertex from the morph's node to the model and back into the node at rest. If
            // the node goes from x = 1 to x = 3, its vertices move by 2 instead.
            const Matrix4 &rest = model_.nodes[node].toModel, &moved = nodes[node].toModel;
            if (moved != rest) piece.geometry.Transform(glm::inverse(rest) * moved);
        }
        morphs_.push_back(std::move(morphed));
    }

    float UsualReach() const {
        Geometry all;
        for (const PlacedPiece& placed : pieces_) all.Append(InModelSpace(placed));
        // The reach is 14% of the model's diagonal within limits: a diagonal of 1 gives 0.14, and
        // one of 2 gives 0.25 instead of 0.28.
        return std::clamp(glm::length(all.Extent().size) * 0.14f, 0.02f, 0.25f);
    }

    /// Darkens the vertex colours where little light would reach.
    void Shade(const Source& shading) {
        const Source rule = shading.IfObject();
        // The setting may be a bare number, which is the strength, or an object with the other
        // fields as well.
        const float strength = (rule ? rule["strength"] : shading).Number(1);
        const float reach = rule["reach"].Positive(UsualReach());
        const Vector4 tint = rule["tint"].Colour(kShadeTint).ToVector();
        const bool ground = rule["ground"].Flag(document_.Table("rig").empty());
        if (strength <= 0) return;

        Geometry blockers;
        std::vector<Vertex*> vertices;
        for (PlacedPiece& placed : pieces_) {
            const int number = UseMaterial(model_, placed.piece.style.material);
            const Material& material = model_.materials[number];
            // What is skipped here neither gets darker nor casts any darkness on the rest.
            if (!placed.piece.style.shaded || material.unlit) continue;
            if (material.surface != Material::Surface::Opaque) continue;
            blockers.Append(InModelSpace(placed));
            // The pointers are gathered in the order in which the vertices go into the blockers,
            // so that one index serves both the occlusion and the vertex.
            for (Vertex& vertex : placed.piece.geometry.vertices) vertices.push_back(&vertex);
        }
        const std::vector<float> occlusion = AmbientOcclusion(blockers, reach, ground);
        for (std::size_t index = 0; index < vertices.size(); ++index) {
            // At strength 1, a fully hidden vertex goes 70% of the way to the tint: a channel of
            // 0.5 in the tint multiplies the colour by 0.65.
            vertices[index]->color *= Lerp(Vector4(1), tint, 0.7f * strength * occlusion[index]);
        }
    }

    /// Adds a piece to its node's surface of the same material.
    void Merge(std::size_t index) {
        const auto& [node, piece] = pieces_[index];
        const int material = UseMaterial(model_, piece.style.material);
        std::vector<Surface>& surfaces = model_.nodes[node].surfaces;
        // Looking at the first surface is enough, as a piece that differed from it would have
        // failed when it was merged.
        if (!surfaces.empty() && surfaces[0].influences.empty() == bool(piece.style.skin)) {
            document_.Root().Fail(fmt::format("the node \"{}\" has parts with and without \"skin\"",
                                              model_.nodes[node].name));
        }
        auto surface = std::ranges::find(surfaces, material, &Surface::material);
        if (surface == surfaces.end()) surface = surfaces.insert(surface, {material});

        surface->geometry.Append(piece.geometry);
        if (piece.style.skin) {
            std::ranges::copy(rig_.Weigh(InModelSpace(pieces_[index]), piece.style),
                              std::back_inserter(surface->influences));
        }
        // The morphs' vertices and the influences grow in step with the geometry, so that one
        // number means the same vertex in all of them.
        surface->morphs.resize(morphs_.size());
        for (std::size_t morph = 0; morph < morphs_.size(); ++morph) {
            const std::vector<Vertex>& moved = morphs_[morph][index].piece.geometry.vertices;
            surface->morphs[morph].insert(surface->morphs[morph].end(), moved.begin(), moved.end());
        }
    }

    /// A node has all of the model's morphs, so that their numbers hold, or none.
    void DropIdleMorphs() {
        const auto moves = [](const Surface& surface) {
            return std::ranges::any_of(surface.morphs, [&](const std::vector<Vertex>& moved) {
                // Only positions count. Shade has darkened the plain pieces but not the morphed
                // ones, so their colours may differ where nothing moves.
                return !std::ranges::equal(moved, surface.geometry.vertices, {}, &Vertex::position,
                                           &Vertex::position);
            });
        };
        for (Node& node : model_.nodes) {
            if (std::ranges::any_of(node.surfaces, moves)) continue;
            for (Surface& surface : node.surfaces) surface.morphs.clear();
        }
    }

    Document& document_;
    Model model_;
    // Built from a reference to the model, so it has to be declared after it.
    Rig rig_;
    std::vector<PlacedPiece> pieces_;
    std::vector<std::vector<PlacedPiece>> morphs_;  ///< The same pieces, as each morph leaves them.
};

}  // namespace

std::string CompileModel(const Path& file, const FileReader& read, const AddressBook& addressOf) {
    Document document(file, read);
    ModelCompiler compiler(document);
    Model& model = compiler.Compile();
    document.RejectUnknownKeys();
    for (Material& material : model.materials) {
        const std::string shader = TextOf(Member(material.extras, "shader"));
        // A shader with a file extension, such as "glass.shader", is taken for a file; a plain
        // name such as "glass" is kept.
        if (addressOf && Path(shader).has_extension())
            material.extras["shader"] = addressOf(shader);
    }
    return WriteGlb(model, file.stem().string());
}

}  // namespace modeler

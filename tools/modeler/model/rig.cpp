/*
 * Builds a skeleton from the "rig" table and weighs geometry against it. The constructor adds the
 * bones in the table's order to a model that must still have no nodes, so that bone and node
 * numbers agree; Weigh and AppendSegments depend on that. Weigh picks bones by name or pattern,
 * turns them into line segments and leaves the weights to WeighVertices.
 */
#include "modeler/model/rig.h"

#include "modeler/source/placement.h"

namespace modeler {

Rig::Rig(Document& document, Model& model) : model_(model) {
    for (const auto& [name, source] : document.Table("rig")) AddBone(name, source);
}

void Rig::AddBone(const std::string& name, const Source& source) {
    Node node{name};
    const std::string parent = source["parent"] ? source["parent"].Text() : "";
    // Only bones already added are found, so a parent must be described before its children.
    if (!parent.empty() && (node.parent = model_.FindNode(parent)) < 0) {
        source["parent"].Fail("there is no such bone before this one");
    }
    const Pose above = Pose::Of(node.parent < 0 ? Matrix4() : model_.nodes[node.parent].toModel);
    // "angles" are relative to the parent's rotation, while "rotate" is not combined with it. The
    // position is in the model's space, and without "at" it is the parent's.
    const Quaternion rotation = source["angles"]
                                    ? above.rotation * FromEuler(source["angles"].Vector())
                                    : ReadRotation(source["rotate"], kUp);
    const Vector3 position = source["at"].Vector(above.position);
    node.toModel = ComposeMatrix(position, rotation, Vector3(1));
    Bone bone{.skins = source["skin"].Flag(true)};
    if (source["tip"]) bone.tip = source["tip"].Vector();
    model_.nodes.push_back(node);
    bones_.push_back(bone);

    if (!source["mirror"]) return;
    if (OtherSide(name) == name) source["mirror"].Fail("needs a name that ends in _L or _R");
    // With all three axes opposed, equal local angles move both sides as mirror images.
    const bool opposed = source["mirror"].Choice({"x", "opposed"});
    node.name = OtherSide(name);
    // Either way a second reflection cancels the first, so the twin keeps a true rotation. A bone
    // without rotation at x = 0.2 gets a twin at x = -0.2: unturned normally, with y and z
    // reversed if opposed.
    node.toModel =
        kMirrorX * node.toModel * (opposed ? ComposeMatrix({}, {}, Vector3(-1)) : kMirrorX);
    // The twin hangs from the parent's twin if there is one, otherwise from the same parent, as
    // with a spine in the middle.
    if (const int twin = model_.FindNode(OtherSide(parent)); twin >= 0) node.parent = twin;
    if (bone.tip) bone.tip->x *= -1;
    model_.nodes.push_back(node);
    bones_.push_back(bone);
}

void Rig::AppendSegments(int bone, std::vector<BoneSegment>& segments) const {
    const Vector3 start = model_.nodes[bone].toModel[3];
    // Without a tip this first segment is a mere point, so a bone with no children still has
    // something to weigh by.
    segments.push_back({bone, start, bones_[bone].tip.value_or(start)});
    if (bones_[bone].tip) return;
    for (std::size_t child = 0; child < bones_.size(); ++child) {
        // A bone without a tip reaches to each child that skins.
        if (model_.nodes[child].parent != bone || !bones_[child].skins) continue;
        segments.push_back({bone, start, model_.nodes[child].toModel[3]});
    }
}

std::vector<Influence> Rig::Weigh(const Geometry& geometry, const Style& style) const {
    std::vector<BoneSegment> segments;
    for (const Source& item : style.skin.Items()) {
        const std::string pattern = style.otherSide ? OtherSide(item.Text()) : item.Text();
        const std::size_t before = segments.size();
        for (int bone = 0; bone < std::ssize(bones_); ++bone) {
            const std::string& name = model_.nodes[bone].name;
            // An exact name chooses even a bone that has "skin" off; a pattern passes over it.
            if (name == pattern || (bones_[bone].skins && Matches(pattern, name))) {
                AppendSegments(bone, segments);
            }
        }
        // Each item must add something, so a misspelt name fails even when others fit.
        if (segments.size() == before) item.Fail(fmt::format("no bone fits \"{}\"", pattern));
    }
    if (segments.empty()) style.skin.Fail("names no bone");
    return WeighVertices(geometry, segments, style.stiffness);
}

}  // namespace modeler

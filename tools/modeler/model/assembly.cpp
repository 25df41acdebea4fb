/*
 * Builds the tree of geometry pieces and named nodes that a document's parts describe. Build
 * gathers the style of the roots and hands it down through Part, which makes copies and mirrors,
 * and Content, which makes one copy and calls Part again for what is in it. Build has to run
 * before BuildMorph, which has the choices and shapes replayed and leaves its morph active for
 * later builds.
 */
#include "modeler/model/assembly.h"

#include "modeler/model/finishing.h"
#include "modeler/source/placement.h"

namespace modeler {
namespace {

Style Restyled(Style style, const Source& part) {
    style.color = part["color"].Colour(style.color);
    if (part["material"]) style.material = part["material"];
    if (part["skin"]) style.skin = part["skin"];
    style.stiffness = part["stiffness"].Positive(style.stiffness);
    style.shaded = part["shade"].Flag(style.shaded);

    Tessellation& tessellation = style.tessellation;
    const float detail = part["detail"].Positive(1);
    // The tolerance falls with the square of the detail and the step in proportion: a detail of 2
    // quarters the one and halves the other. A part's own step is taken as it is.
    tessellation.tolerance /= detail * detail;
    tessellation.step = part["step"].Positive(tessellation.step / detail);
    if (part["sides"]) tessellation.sides = part["sides"].Integer(3, 256);
    return style;
}

}  // namespace

void Assembly::Append(Assembly other) {
    std::ranges::move(other.pieces, std::back_inserter(pieces));
    std::ranges::move(other.nodes, std::back_inserter(nodes));
}

void Assembly::Transform(const Matrix4& matrix) {
    if (matrix == Matrix4()) return;
    for (Piece& piece : pieces) piece.geometry.Transform(matrix);
    for (NamedAssembly& node : nodes) {
        node.placement = matrix * node.placement;
        // Two flips of x cancel, so one put into the placement and one into the content leave the
        // shape where it was. A placement that only flips x becomes the identity, and child nodes
        // pass the flip on until it reaches their pieces.
        if (glm::determinant(node.placement) >= 0) continue;
        node.placement *= kMirrorX;
        node.content.Transform(kMirrorX);
    }
}

void Assembly::SwapSides() {
    for (Piece& piece : pieces) piece.style.otherSide ^= true;
    for (NamedAssembly& node : nodes) {
        node.name = OtherSide(node.name);
        node.otherSide ^= true;
        node.content.SwapSides();
    }
}

Assembly Assembler::Build() {
    Style style{.material = document_.Root()["material"]};
    style.tessellation.choices = &choices_;
    for (const Source& root : document_.Roots()) style = Restyled(style, root);
    Assembly whole;
    for (const Source& parts : document_.Sections("parts")) {
        for (const Source& part : parts.Items()) whole.Append(Part(part, style));
    }
    return whole;
}

Assembly Assembler::BuildMorph(const std::string& name) {
    activeMorph_ = name;
    choices_.Replay();
    shapes_.Replay();
    return Build();
}

Assembly Assembler::Part(Source part, const Style& outer, const std::vector<Source>& arguments) {
    const Document::Descent descent(part);
    for (const auto& [morph, changes] : part["morph"].Entries()) {
        // This is checked in the plain build too, so a misspelt morph fails before any morph is
        // active.
        if (!std::ranges::count(morphs_, morph)) changes.Fail("is not listed in \"morphs\"");
        if (morph == activeMorph_) part = part.Overlaid(changes);
    }
    Assembly copies;
    for (const auto& [copy, placement] : ReadCopies(part, arguments, kUp)) {
        Assembly content = Content(copy, Restyled(outer, copy));
        content.Transform(placement);
        copies.Append(std::move(content));
    }
    Assembly all;
    for (const Matrix4& mirror : ReadMirrors(part)) {
        Assembly side = copies;
        side.Transform(mirror);
        // Only a flip of x trades left for right; a mirror across another axis keeps the names.
        if (mirror[0][0] < 0) side.SwapSides();
        all.Append(std::move(side));
    }
    return all;
}

Assembly Assembler::Content(const Source& part, const Style& style) {
    Assembly content;
    if (auto geometry = shapes_.Read(part, style.color, style.tessellation)) {
        content.pieces.push_back({std::move(*geometry), style});
    } else if (const Source name = part["use"]) {
        content = Part(document_.Find("define", name), style, part.Layers("with"));
    } else if (!part["parts"] && !part["node"]) {
        part.Fail("expected a shape, parts, use or node");
    }
    for (const Source& child : part["parts"].Items()) content.Append(Part(child, style));

    // These point into content.pieces, so nothing may be added to it until Finish is done.
    // Geometry in nested nodes is not among them: "on" moves it, but it is neither measured nor
    // finished here.
    std::vector<Geometry*> geometries;
    for (Piece& piece : content.pieces) geometries.push_back(&piece.geometry);
    if (part["on"])
        content.Transform(glm::translate(Matrix4(), kUp * -ExtentOf(geometries).Min().y));
    Finish(part, geometries, style.tessellation);
    if (!part["node"]) return content;

    NamedAssembly node{part["node"].Text(), {}, std::move(content), part["parent"]};
    if (!part["active"].Flag(true)) node.extras["active"] = false;
    if (part["layer"]) node.extras["layer"] = part["layer"].Raw();
    return {.nodes = {std::move(node)}};
}

}  // namespace modeler

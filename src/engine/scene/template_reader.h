#pragma once

#include "engine/scene/assets.h"
#include "engine/scene/node.h"

// A template, or a scene, is a JSON tree of nodes. Every key is optional.
//
//     {
//       "name": "Lamp", "active": true, "layer": "Furniture", "tag": "Light",
//       "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 2,
//       "template": "./lamp.glb",
//       "components": {
//         "Light": {"color": "#FFE2B0", "enabled": false},
//         "BoxCollider": [{"size": [1, 2, 1]}, {"center": [0, 2, 0]}],
//         "Switch": {"bulb": "@Shade/Bulb", "sound": "sounds/click"}
//       },
//       "children": [{"name": "Shade", "active": false}]
//     }
//
// "template" starts the node as a copy of another template. A child of the same name as one of the
// copy's then changes that child instead of adding one, and likewise a component of the same class.
// "layer" holds for all below the node that names none. A root is named after its file.
//
// "components" maps registered class names to their FIELDS; a list makes several of a class.
// Where a field wants an object, a text is the address of an asset, or after "@" a place in this
// tree: "@." is the node itself, and "@Shade/Bulb" starts from the nearest node named "Shade",
// looking below the node first and then below each ancestor in turn. A field of a component's type
// takes that component of the place; "@Bulb:Light" asks for one by class.

namespace engine {

/// Throws JsonError, naming the place.
Ref<Node> ReadTemplate(const Json& json, Import& import);

/// Rewrites a node's JSON before it is read, turning a shorthand key into the keys above.
using Shorthand = void (*)(Json& node, Import& import);

/// Has `expand` called for each node that has `key`, which it must remove. It may add other
/// shorthands. It is meant for the initialiser of a static, and returns true.
bool RegisterShorthand(std::string_view key, Shorthand expand);

}  // namespace engine

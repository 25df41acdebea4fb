/*
 * Turns a JSON tree into nodes in two passes. The first goes down the tree: each node has its
 * shorthands expanded, is found among its parent's inherited children or made, and gets its own
 * properties and then its components, whose fields are only queued. The second reads the queued
 * fields, once every node and component that an "@" reference may name exists. Located adds the
 * place in the tree to errors on the way out.
 */
#include "engine/scene/template_reader.h"

#include <map>

#include "engine/scene/layers.h"

namespace engine {
namespace {

std::map<std::string, Shorthand>& Shorthands() {
    // A local static is built on first use, so registrations from static initialisers work in
    // whatever order the source files are initialised.
    static std::map<std::string, Shorthand> shorthands;
    return shorthands;
}

// An empty optional means that the key was absent, and Apply then leaves the property as the copy
// or the new node has it.
struct NodeRecord {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<std::string> layer;
    std::optional<std::string> tag;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    Ref<Node> source;
    FIELDS(name, active, layer, tag, position, rotation, scale, (source, "template"))
};

/// Resolves a component's references: places in the tree, or else assets.
class FieldContext final : public StrictReadContext {
public:
    FieldContext(Ref<Node> node, Import& import) : node_(std::move(node)), import_(import) {}

    Ref<Object> Resolve(const Json& json, const TypeInfo& wanted) override {
        const std::string text = json.is_string() ? TextOf(json) : std::string();
        if (!text.starts_with('@')) return import_.Resolve(json, wanted);

        // For "@Bulb:Light" the colon is at 5, giving the type "Light" and the 4 characters
        // "Bulb". If no known type follows the last colon, all the text after "@" is the node's
        // name.
        const std::size_t colon = text.rfind(':');
        const TypeInfo* named =
            colon == text.npos ? nullptr : TypeInfo::Find(text.substr(colon + 1));
        const Ref<Node> place = node_->FindNearest(text.substr(1, named ? colon - 1 : text.npos));
        if (!place) throw Error("there is no node \"{}\"", text);
        if (!named && TypeOf<Node>().IsA(wanted)) return place;

        const TypeInfo& type = named ? *named : wanted;
        if (Ref<Component> component = place->GetComponent(type)) return component;
        throw Error("\"{}\" has no {}", text, type.Name());
    }

private:
    Ref<Node> node_;
    Import& import_;
};

/// Builds the whole tree first and reads the components' fields after, as they may point anywhere.
class TemplateReader {
public:
    explicit TemplateReader(Import& import) : import_(import) {}

    Ref<Node> Read(const Json& json) {
        const Ref<Node> root = ReadNode(json, nullptr, 0, "");
        for (const auto& [component, fields, place] : unread_) {
            Located(place, [&] {
                FieldContext context(component->GetNode(), import_);
                RecordView(*component).Read(fields, context, "enabled");
                if (fields.contains("enabled"))
                    component->SetEnabled(FromJson<bool>(fields["enabled"]));
            });
        }
        return root;
    }

private:
    struct Unread {
        Ref<Component> component;
        Json fields;
        std::string place;
    };

    template <class Work>
    static void Located(const std::string& place, Work work) {
        try {
            work();
        } catch (const JsonError& error) {
            throw place.empty() ? error : error.Within(place);
        } catch (const std::exception& error) {
            throw JsonError(error.what(), place);
        }
    }

    /// The first `inherited` children of `parent` came with its own template, and may be changed.
    Ref<Node> ReadNode(Json json, const Ref<Node>& parent, int inherited,
                       const std::string& place) {
        Ref<Node> node;
        Json children;
        Located(place, [&] {
            if (!json.is_object()) base::detail::ThrowUnexpected(json, "a node");
            // Shorthands go first, as they may add children, components or other keys that are
            // read below.
            ExpandShorthands(json);
            children = Take(json, "children", Json::array());
            const Json components = Take(json, "components", Json::object());

            NodeRecord record;
            ReadJson(json, record, import_);
            node = FindOrMake(record, parent, inherited);
            Apply(record, *node);
            AddComponents(components, *node, place);
        });

        // Counted before the JSON's children are added, so that only those already there can match
        // by name: two new siblings called "Lamp" become two nodes.
        const int ownInherited = node->ChildCount();
        for (std::size_t index = 0; index < children.size(); ++index) {
            const std::string name = TextOf(Member(children[index], "name"));
            const std::string step = name.empty() ? fmt::format("children[{}]", index) : name;
            // This is outside Located because the child's place is already the full path, such as
            // "Shade/Bulb" or "Shade/children[1]"; wrapping it again would add the parent's part
            // twice.
            ReadNode(std::move(children[index]), node, ownInherited,
                     place.empty() ? step : place + '/' + step);
        }
        return node;
    }

    void ExpandShorthands(Json& json) const {
        constexpr int kMostRounds = 16;
        // Only a round that finds no shorthand returns, so at most 15 rounds may expand something.
        // The map is walked in key order, so a shorthand that adds one with an earlier key needs
        // another round.
        for (int round = 0; round < kMostRounds; ++round) {
            bool expanded = false;
            for (const auto& [key, expand] : Shorthands()) {
                if (!json.contains(key)) continue;
                expand(json, import_);
                expanded = true;
            }
            if (!expanded) return;
        }
        throw JsonError("its shorthands expand without end");
    }

    /// Removes a member, which must be of the kind of `empty` if it is there.
    static Json Take(Json& json, const std::string& key, Json empty) {
        if (!json.contains(key)) return empty;
        Json value = std::move(json[key]);
        json.erase(key);
        if (value.type() == empty.type()) return value;
        throw JsonError(fmt::format("expected an {}", empty.type_name()), key);
    }

    Ref<Node> FindOrMake(const NodeRecord& record, const Ref<Node>& parent, int inherited) const {
        // A root has `inherited` 0, so its null parent is not touched. A child without a name
        // matches none, and one with a template of its own is always added.
        for (int index = 0; index < inherited && !record.source; ++index) {
            if (parent->Child(index)->Name() == record.name) return parent->Child(index);
        }
        const Ref<Node> node = record.source ? record.source->Clone() : Node::CreateTemplate();
        if (!parent) {
            const std::string file = Path(import_.file).filename();
            node->SetName(file.substr(0, file.find('.')));
            return node;
        }
        // A copy keeps the layers of its template; a plain node takes its parent's, which Apply
        // has already set.
        if (!record.source) node->SetLayer(parent->Layer());
        node->SetParent(parent);
        return node;
    }

    static void Apply(const NodeRecord& record, Node& node) {
        if (record.name) node.SetName(*record.name);
        if (record.active) node.SetActive(*record.active);
        if (record.tag) node.SetTag(*record.tag);
        if (record.position) node.SetLocalPosition(*record.position);
        if (record.rotation) node.SetLocalRotation(*record.rotation);
        if (record.scale) node.SetLocalScale(*record.scale);
        if (!record.layer) return;

        const int layer = NameToLayer(*record.layer);
        if (layer < 0) throw JsonError(fmt::format("there is no layer \"{}\"", *record.layer));
        // This reaches the nodes that exist by now, which came with the copy. Plain children from
        // the JSON are made later and take the layer from their parent in FindOrMake.
        node.ForEachNode([&](Node& each) { each.SetLayer(layer); });
    }

    void AddComponents(const Json& components, Node& node, const std::string& place) {
        for (const auto& [name, value] : components.get_ref<const Json::object_t&>()) {
            const TypeInfo* type = TypeInfo::Find(name);
            if (!type || !type->IsA(TypeOf<Component>())) {
                throw JsonError(fmt::format("there is no component \"{}\"", name));
            }
            Ref<Component> inherited = node.GetComponent(*type);
            // A component of a subclass does not count as the one named, and is left alone.
            if (inherited && inherited->Type() != *type) inherited = nullptr;
            // With one inherited BoxCollider and a list of two, the first entry changes it and the
            // second adds another; an empty list does nothing.
            for (const Json& fields : value.is_array() ? value : Json::array({value})) {
                const Ref<Component> component =
                    inherited ? std::exchange(inherited, nullptr) : node.AddComponent(*type);
                unread_.push_back({component, fields, place.empty() ? name : place + ':' + name});
            }
        }
    }

    Import& import_;
    std::vector<Unread> unread_;
};

}  // namespace

Ref<Node> ReadTemplate(const Json& json, Import& import) {
    return TemplateReader(import).Read(json);
}

bool RegisterShorthand(std::string_view key, Shorthand expand) {
    // A later registration of the same key replaces the earlier one.
    Shorthands()[std::string(key)] = expand;
    return true;
}

}  // namespace engine

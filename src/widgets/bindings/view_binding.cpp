/*
 * Puts the widget records of a binding to three uses: writing template entries, filling fields and
 * checking templates. ExpandBinding writes a PrefabReference with a place for each widget, and
 * Bind later reads the parts back under the same names. CheckAgainstBinding compares a template's
 * parts with the recorded kinds. Expansion and check both call Create to make a binding just to
 * read its list.
 */
#include "widgets/bindings/view_binding.h"

#include "engine/scene/template_reader.h"

namespace diorama {
namespace {

/// The name under which the root of a panel or a tip is listed.
constexpr std::string_view kRootName = "pannel";

/// Expands `"binding": "XRef"` into a PrefabReference that lists, for each widget, the node of that
/// name. The form `{"type": "XRef", "widget": "@Place"}` puts some of them elsewhere.
void ExpandBinding(Json& node, engine::Import&) {
    // The key is taken out first so that it does not stay in the expanded node. A plain string is
    // then wrapped, so both forms continue as one object.
    Json places = std::move(node["binding"]);
    node.erase("binding");
    if (!places.is_object()) places = Json::object({{"type", places}});
    const std::string className = TextOf(Member(places, "type"));
    places.erase("type");
    const Ref<ViewBinding> binding = ViewBinding::Create(className);
    if (!binding) throw JsonError(fmt::format("there is no binding \"{}\"", className), "binding");

    Json parts = Json::object();
    for (const ViewBinding::Widget& widget : binding->Widgets()) {
        const std::string name(widget.name);
        // An explicit place wins, then the root, then the widget's own name. For
        // HiveSpecialStatePanelRef, "pannel" gives "@." and ReturnBtn gives "@ReturnBtn"; the
        // class suffix is added afterwards, to explicit places too.
        std::string place = places.contains(name) ? TextOf(places[name])
                            : name == kRootName   ? "@."
                                                  : '@' + name;
        if (*widget.kind != TypeOf<engine::Node>()) place += ':' + widget.kind->Name();
        parts[name] = std::move(place);
        // Used keys are removed, so whatever remains after the loop names no widget, and a
        // misspelt key raises an error instead of being ignored.
        places.erase(name);
    }
    if (!places.empty()) {
        throw JsonError(fmt::format("{} has no widget \"{}\"", className, places.begin().key()),
                        "binding");
    }
    // Replaces any PrefabReference already under "components"; other components are kept.
    node["components"]["PrefabReference"] = {{"mRefClassName", className}, {"mProperties", parts}};
}

// Nobody reads the value: initialising it is what registers the handler.
[[maybe_unused]] const bool kRegistered = engine::RegisterShorthand("binding", ExpandBinding);

}  // namespace

Ref<ViewBinding> ViewBinding::Create(std::string_view className) {
    const TypeInfo* type = TypeInfo::Find(className);
    // The base is tested before creation, so the name of an unrelated class yields null without an
    // object being made.
    return type && type->IsA(TypeOf<ViewBinding>()) ? type->Create().As<ViewBinding>() : nullptr;
}

void ViewBinding::Bind(const Ref<PrefabReference>& rc) {
    Prefab = rc;
    // The field addresses were taken during construction, so a binding has to stay where it was
    // created. Binding again overwrites every field.
    for (const Widget& widget : widgets_) widget.assign(widget.field, rc->GetProperty(widget.name));
}

void ViewBinding::Dispose() {
    if (bindViewModel_) bindViewModel_->UnBindModel();
}

void CheckAgainstBinding(const Ref<engine::Node>& root) {
    const auto parts = root->GetComponent<PrefabReference>();
    const std::string ownName = root->Name() + "Ref";
    const std::string className = parts ? parts->GetRefClassName().value_or(ownName) : ownName;
    const Ref<ViewBinding> binding = ViewBinding::Create(className);
    // A template with no binding is accepted as it is.
    if (!binding) return;
    if (!parts) throw Error("it has no PrefabReference for {}", className);

    std::vector<std::string> lacking;
    for (const ViewBinding::Widget& widget : binding->Widgets()) {
        const auto part = parts->GetProperty(widget.name);
        // IsA also accepts a subclass of the declared kind.
        if (part && part->Type().IsA(*widget.kind)) continue;
        lacking.push_back(fmt::format("{} \"{}\"", widget.kind->Name(), widget.name));
    }
    if (!lacking.empty()) throw Error("{} needs {}", className, fmt::join(lacking, ", "));
}

}  // namespace diorama

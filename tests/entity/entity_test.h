#pragma once

#include "base/global.h"
#include "entity/entity.h"
#include "support/engine_test.h"

namespace diorama {

using Lines = std::vector<std::string>;

/// What the hooks of a test have done, in order.
struct Journal : Lines {};

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
    Global<Journal>::Get().push_back(fmt::format(format, std::forward<Args>(args)...));
}

inline Lines TakeNotes() {
    return std::exchange(Global<Journal>::Get(), {});
}

/// Notes each lifecycle hook as "<label> <hook>".
template <class Base>
struct Noting : Base {
    explicit Noting(std::string label) : label(std::move(label)) {}

    void OnAdd() override { Note("{} add", label); }
    void OnStart() override { Note("{} start", label); }
    void OnActive(bool active) override { Note("{} {}", label, active ? "on" : "off"); }
    void OnRemove() override { Note("{} remove", label); }

    std::string label;
};

/// An ability whose update is a callback; `kind` lets an entity have several.
template <int kind = 0>
struct Script : CSOAbilityComponent {
    explicit Script(Action<> update) : update(std::move(update)) {}
    void OnUpdate() override { update(); }

    Action<> update;
};

/// A builder whose work is its first argument.
struct ScriptedBuilder : ICSOBuilder {
    void OnBuild(const Ref<CObject>& cso, const Args& args) override {
        args.Get<Action<const Ref<CObject>&>>(0)(cso);
    }
};

struct Id : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
};
struct Marker : CSODataComponent<> {};
struct Level : CSODirtyComponent<int> {};

class EntityTest : public test::EngineTest {
protected:
    using Recipe = Action<const Ref<CObject>&>;

    static Ref<CObject> Root(std::string name = "root") {
        const auto root = CSO::Create(std::move(name));
        root->Active(true);
        return root;
    }

    static Ref<CObject> Child(const Ref<CObject>& parent, Recipe recipe = [](const auto&) {}) {
        return CSO::CreateWithParent<ScriptedBuilder>(parent, "child", {std::move(recipe)});
    }

    /// The errors that were logged, without the stack traces among them.
    Lines TakeFailures() {
        Lines errors = TakeErrors();
        std::erase_if(errors, [](const std::string& text) { return text.starts_with("  at "); });
        return errors;
    }
};

}  // namespace diorama

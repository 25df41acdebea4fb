/*
 * Checks how a prefab's named references resolve once it is instantiated, and when a bindable
 * property calls its listeners. Both tests write what they observe to the journal and compare it
 * as a list.
 */
#include "engine/scene/assets.h"
#include "entity/ui/bindable_property.h"
#include "entity/ui/prefab_reference.h"
#include "entity_test.h"

namespace diorama {
namespace {

using engine::Node;
using testing::ElementsAre;

using BindingTest = EntityTest;

TEST_F(BindingTest, ReferencesPointIntoTheirOwnInstance) {
    // "@Title" names a child node, a suffix after the colon picks a component on it, and "@." is
    // the root itself.
    WriteFileAtomically(options.platform.folders.resources / "Card.json", R"({
        "components": {"PrefabReference": {"mProperties": {
            "Title": "@Title", "Inner": "@Title:PrefabReference", "Root": "@."}}},
        "children": [{"name": "Title", "components": {"PrefabReference": {}}}]})");
    const auto card = engine::BuiltInResources().Load<Node>("Card")->Instantiate();
    const auto parts = card->GetComponent<PrefabReference>();

    EXPECT_EQ(parts->GetProperty<Node>("Title"), card->Child(0));
    EXPECT_EQ(parts->GetProperty<PrefabReference>("Inner")->GetNode(), card->Child(0));
    // Inner holds a component, so asking for it as a Node gives null, and names are matched by
    // case.
    EXPECT_FALSE(parts->GetProperty<Node>("Inner") || parts->GetProperty("title"));
    EXPECT_FALSE(parts->GetRefClassName());
    parts->ForEachProperties([](const std::string& name, const auto&) { Note("{}", name); });
    EXPECT_THAT(TakeNotes(), ElementsAre("Title", "Inner", "Root"));
}

TEST_F(BindingTest, APropertyNotifiesOfChangesAndOfEveryNull) {
    BindableProperty<std::optional<int>> count(1);
    count.Register([](std::optional<int> value) { Note("{}", value.value_or(-1)); });

    // From 1, the first 1 and the second 2 change nothing and are silent, while both empty values
    // are announced, the repeated one too.
    for (const auto value : std::vector<std::optional<int>>{1, 2, 2, {}, {}}) count.SetValue(value);
    count.SetValueWithoutNotify(3);
    count.UnRegisterAll();
    count.SetValue(4);

    EXPECT_THAT(TakeNotes(), ElementsAre("2", "-1", "-1"));
    EXPECT_EQ(count.Value(), 4);
}

}  // namespace
}  // namespace diorama

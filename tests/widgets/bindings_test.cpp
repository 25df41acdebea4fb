/*
 * Builds small widget trees from JSON and checks how a binding finds its widgets, what is reported
 * when one is missing or of the wrong kind, and how a view model drives them. Bindings come from a
 * PrefabReference component or from the shorter binding key. The component leaves bad widgets
 * empty until CheckAgainstBinding is called, while the key fails as the tree is made.
 */
#include "widget_test.h"
#include "widgets/bindings/decoration_bindings.h"
#include "widgets/bindings/shared_bindings.h"
#include "widgets/bindings/zone_bindings.h"

namespace diorama {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using BindingTest = test::WidgetTest;

// The check wants a node under the key pannel, so the property Pannel does not fill it, and a
// SpriteImage does not pass as a Button. An ExtendButton does, so Button2 is bound.
TEST_F(BindingTest, AWidgetThatIsMissingOrOfAnotherKindIsLeftEmptyAndFailsTheCheck) {
    const auto root = Make(R"({
        "name": "Debug",
        "components": {"PrefabReference": {"mRefClassName": "WorldGridDebugPanelRef", "mProperties":
            {"Pannel": "@.", "Button": "@A:SpriteImage", "Button2": "@B:ExtendButton"}}},
        "children": [{"name": "A", "image": true}, {"name": "B", "button": "ExtendButton"}]})");
    const auto binding = ViewBinding::To<WorldGridDebugPanelRef>(root);
    EXPECT_FALSE(binding->Pannel);
    EXPECT_FALSE(binding->Button);
    EXPECT_EQ(binding->Button2->GetNode(), root->Find("B"));
    EXPECT_THAT(
        [&] { CheckAgainstBinding(root); },
        ThrowsMessage<Error>(R"(WorldGridDebugPanelRef needs Node "pannel", Button "Button")"));

    EXPECT_THAT([] { CheckAgainstBinding(engine::Node::CreateTemplate("HiveSpaceBanTip")); },
                ThrowsMessage<Error>(HasSubstr("no PrefabReference")));
    EXPECT_NO_THROW(CheckAgainstBinding(engine::Node::CreateTemplate("sofa")));
}

// Only the toggle is given a reference, the root itself; the label is found by the name of its
// node.
TEST_F(BindingTest, TheTemplateKeyListsEveryWidgetAndNamesWhatIsWrong) {
    const auto root = Make(R"({"binding": {"type": "PSChildTextItemRef", "toggle": "@."},
        "toggle": true, "children": [{"name": "label", "text": "椅子"}]})");
    const auto binding = ViewBinding::To<PSChildTextItemRef>(root);
    EXPECT_EQ(binding->Label->GetText(), "椅子");
    EXPECT_EQ(binding->Toggle->GetNode(), root);

    for (const auto& [json, message] : std::map<std::string, std::string>{
             {R"({"binding": "Text"})", R"(no binding "Text")"},
             {R"({"binding": "HiveSpaceBanTipRef"})", R"(no node "@Root")"},
             {R"({"binding": {"type": "HiveSpaceBanTipRef", "root": "@."}})", R"(widget "root")"},
             {R"({"binding": "PSChildTextItemRef", "name": "label"})", "has no Text"}}) {
        EXPECT_THAT([&] { Make(json); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST_F(BindingTest, AViewModelMirrorsItsWidgetUntilItIsDisposed) {
    const auto binding = New<PersonalZoneIndicatePanelRef>();
    binding->Pannel = engine::Node::Create();
    // No view model exists yet, so this Dispose is quiet. Once a model has been bound, a second
    // Dispose throws.
    binding->Dispose();
    auto& model = binding->GetBindViewModel();
    EXPECT_TRUE(model.Pannel_Actived.Value());
    model.Pannel_Actived.SetValue(false);
    EXPECT_FALSE(binding->Pannel->ActiveSelf());
    EXPECT_THAT([&] { model.BindModel(*binding); }, ThrowsMessage<Error>("Repeat bind exception"));

    binding->Dispose();
    // The disposed model still takes values but no longer reaches the widget, so the panel stays
    // hidden.
    binding->GetBindViewModel().Pannel_Actived.SetValue(true);
    EXPECT_FALSE(binding->Pannel->ActiveSelf());
    EXPECT_THAT([&] { binding->Dispose(); }, ThrowsMessage<Error>("Repeat unbind exception"));
}

}  // namespace
}  // namespace diorama

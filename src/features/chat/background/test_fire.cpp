/*
 * Builds a small form while the behaviour is enabled and writes what is typed into the app's
 * friendship record. Page composes the node tree as JSON, OnEnable instantiates it under this node
 * and hooks the buttons, and the handlers read the fields back. Nodes are found by name
 * throughout, so the names in Page must match those used in the look-ups. Disabling destroys the
 * nodes and the text in them, while message_ stays and is shown again on the next enable.
 */
#include "features/chat/background/test_fire.h"

#include "engine/canvas/button.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/scene/template_reader.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

constexpr int kFontSize = 45;
constexpr char kLabelColor[] = "#FF0000";
constexpr int kControlWidth = 600;  // Canvas units, for fields and buttons alike.
constexpr int kControlHeight = 100;
constexpr int kMessageSize = 30;  // The message line's font, and half its height.
constexpr char kNoRecord[] = "还没有火苗记录：先进入私聊";

/// The app's friendship record, if the app has one yet.
Ref<FireInfoModel> CurrentRecord() {
    // Null when the app has no holder as well as when the holder is empty. A record therefore
    // implies a holder, which is why the handlers call FireInfoData() again without a check.
    const auto data = MyApp::FireInfoData();
    return data ? data->Value() : nullptr;
}

Json Label(std::string_view name, std::string_view text) {
    return {{"name", name},
            {"rect", {{"width", kControlWidth}, {"height", kControlHeight}}},
            {"text",
             {{"text", text},
              {"size", kFontSize},
              {"weight", engine::kBoldWeight},
              {"color", kLabelColor},
              {"align", "Left"},
              {"rich", false}}}};
}

Json Field(std::string_view name) {
    // The text node sits two levels down, in Area and then Label, so the font size is set there
    // and not on the field itself.
    return {
        {"name", name},
        {"style", "input"},
        {"rect", {{"width", kControlWidth}, {"height", kControlHeight}}},
        {"input", {{"characterLimit", TestFire::kFieldLimit}}},
        {"children",
         Json::array({{{"name", "Area"},
                       {"children",
                        Json::array({{{"name", "Label"}, {"text", {{"size", kFontSize}}}}})}}})}};
}

Json OK(std::string_view name) {
    return {{"name", name},
            {"style", "primaryButton"},
            {"rect", {{"width", kControlWidth}, {"height", kControlHeight}}},
            {"text", {{"text", "OK"}, {"size", kFontSize}}}};
}

Json Page() {
    // Under the developers' console, which holds the top of the screen.
    const Json message = {{"name", "Message"},
                          {"rect", {{"width", kControlWidth}, {"height", kMessageSize * 2}}},
                          {"text",
                           {{"text", ""},
                            {"size", kMessageSize},
                            {"color", kLabelColor},
                            {"align", "Left"},
                            {"rich", false}}}};
    // The children's heights add up to 660 units: six controls of 100 and a message line of 30 *
    // 2.
    return {{"name", "TestFire"},
            {"canvas", {{"renderMode", "Overlay"}, {"sortingOrder", 910}}},
            {"children",
             Json::array(
                 {{{"name", "Controls"},
                   {"rect",
                    {{"width", kControlWidth}, {"height", "fit"}, {"left", 24}, {"bottom", 12}}},
                   {"column", 0},
                   {"children",
                    Json::array({Label("StatusLabel", "火苗状态枚举："), Field("StatusField"),
                                 OK("StatusOK"), Label("BackgroundLabel", "BackGroudAssetID："),
                                 Field("BackgroundField"), OK("BackgroundOK"), message})}}})}};
}

}  // namespace

REGISTER_TYPE(TestFire);

void TestFire::OnEnable() {
    // An overlay that is still there is kept, so the form is not built or hooked twice.
    if (overlay_) return;
    engine::Import import(engine::BuiltInResources(), "TestFire.json", "", TypeOf<engine::Node>());
    overlay_ = engine::ReadTemplate(Page(), import)->Instantiate(GetNode());
    // A name that is not found, or a node without a button, is skipped silently. The inner handler
    // copies `action` because it runs long after this call has returned.
    const auto click = [&](std::string_view name, void (TestFire::*action)()) {
        const auto node = overlay_->FindDeep(name);
        if (const auto button = node ? node->GetComponent<engine::Button>() : nullptr) {
            button->onClick += {this, [this, action] { (this->*action)(); }};
        }
    };
    click("StatusOK", &TestFire::OnStatusOK);
    click("BackgroundOK", &TestFire::OnBackgroundOK);
    // Puts back the message from before the last disable, since the new nodes start with an empty
    // line.
    ShowMessage(message_);
}

void TestFire::OnDisable() {
    if (overlay_) overlay_->Destroy();
    // Null lets the next OnEnable build again and makes FieldText and ShowMessage skip their
    // look-ups.
    overlay_ = nullptr;
}

void TestFire::OnStatusOK() {
    const Ref<FireInfoModel> record = CurrentRecord();
    if (!record) return ShowMessage(kNoRecord);
    // Changes the field on the record the app already holds; SetValue then hands that record back
    // to the holder. The text is not checked, so an empty field stores an empty status.
    record->FireStatus = FieldText("StatusField");
    MyApp::FireInfoData()->SetValue(record);
    ShowMessage("");
}

void TestFire::OnBackgroundOK() {
    const Ref<FireInfoModel> record = CurrentRecord();
    if (!record) return ShowMessage(kNoRecord);
    // The status is stored here too, so both fields should be filled in before this button is
    // pressed.
    record->FireStatus = FieldText("StatusField");
    record->BackgroundImg3dAssetId = FieldText("BackgroundField");
    MyApp::FireInfoData()->SetValue(record);
    ShowMessage("");
}

std::string TestFire::FieldText(std::string_view name) const {
    const auto node = overlay_ ? overlay_->FindDeep(name) : nullptr;
    const auto field = node ? node->GetComponent<engine::InputField>() : nullptr;
    // Empty text stands for a missing overlay or field as well as for an empty field.
    return field ? field->GetText() : std::string();
}

void TestFire::ShowMessage(std::string message) {
    // Stored before the look-up, so Message() answers even while no overlay exists.
    message_ = std::move(message);
    const auto node = overlay_ ? overlay_->FindDeep("Message") : nullptr;
    if (const auto text = node ? node->GetComponent<engine::Text>() : nullptr) {
        text->SetText(message_);
    }
}

}  // namespace diorama

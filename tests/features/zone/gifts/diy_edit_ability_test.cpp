/*
 * Drives the picture editor for gift props from opening to handover, with a simulated phone
 * answering as the host app. A picture choice arrives as a host message or a direct call and goes
 * onto the prop's material. Done then asks the host for content, dresses the room's preview and
 * starts uploads, and the result is handed over once those end. Order matters: the prop must have
 * loaded before a choice counts, and a delay on the phone must be set before the call it is meant
 * to catch.
 */
#include "features/zone/gifts/diy_edit_ability.h"

#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "features/zone/gifts/diy_edit_gestures.h"
#include "features/zone/gifts/diy_edit_panel.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "features/zone/gifts/diy_prop_handler.h"
#include "features/zone/gifts/diy_snapshot_ability.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/touch/gesture_ability.h"
#include "services/space/image_domains.h"
#include "space/document/element_components.h"
#include "space/elements/furniture_diy_content.h"
#include "space/gestures/player_input_gesture.h"
#include "support/zone/diy_edit_test.h"

namespace diorama {
namespace {

using test::DiyEditTest;

constexpr const char* kFrame = test::kDiyFrame;
constexpr char kUpload[] = "ImageService/uploadImage";
const engine::PropertyId kBaseColor = "_BaseColor";
const engine::PropertyId kRotation = "_UVRotationColumn";
// Tiling in x and y, offset in z and w; a picture that nobody has moved has (1, 1, 0, 0).
const engine::PropertyId kST = "_BaseMap_ST";

TEST_F(DiyEditTest, TheCardOpensTheEditorOverTheRoomWithThePropAndThePicker) {
    const auto shopCard = Panel()->CurrentSelectItemInfo();
    OpenEditor();
    const auto scene = engine::Scene::Find(PersonalZoneDiyEditAbility::PropEditSceneName);
    ASSERT_TRUE(scene);
    EXPECT_EQ(engine::Scene::Active(), scene);
    EXPECT_TRUE(Panel()->ViewHidden());
    ASSERT_TRUE(EditPanel());
    EXPECT_FALSE(EditPanel()->DoneButtonEnabled());
    EXPECT_FALSE(EditView()->viewRef->DoneButton->interactable);
    // 0x99 is 153, so the title's alpha is 153 / 255 = 0.6 while done is off; it becomes 1 when
    // the button is enabled.
    EXPECT_EQ(EditView()->viewRef->DoneButtonTitle->GetColor(), Color(1, 1, 1, 0x99 / 255.0f));
    EXPECT_FALSE(InputOn());
    // The card is chosen only once the editor comes back with a prop.
    EXPECT_EQ(Panel()->CurrentSelectItemInfo(), shopCard);

    const auto edit = PersonalZoneDiyEditScene::Instance();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->cam->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(edit->cam->orthographic);
    EXPECT_EQ(Editor()->TargetProp()->Parent(), edit->tranPropPoint);
    EXPECT_EQ(Editor()->TargetProp()->LocalPosition(), Vector3(0));
    ASSERT_TRUE(Picture()) << "the frame's picture material";
    EXPECT_EQ(Picture()->GetColor(kBaseColor).a, 0) << "clear until a picture comes";
    // The camera looks down the diagonal at the prop.
    const Vector3 look = edit->cam->GetNode()->Forward();
    // Both vectors have unit length, so a dot product of 1 means the same direction, whatever the
    // camera's distance.
    EXPECT_NEAR(glm::dot(look, glm::normalize(Vector3(-20.37f, -17, -20.37f))), 1, 1e-5);

    const host::Json show = phone.journal.Find({{"message", "giftDiyShow"}}).back()["params"];
    EXPECT_EQ(show["userId"], "10002");
    EXPECT_TRUE(show.contains("userName") && show.contains("profile"));
    std::vector<int> order;
    for (const auto& item : show["list"]) order.push_back(item["confId"]);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3})) << "the recommended first, the rest in order";
    const std::string domain = SpaceConst::ImageDomain();
    // The host gets addresses with the image domain in front, whereas the handed-over result keeps
    // the bare path host/photos/diy/bloom.png.
    EXPECT_EQ(show["list"][0]["thumbPath"], domain + "host/photos/diy/bloom.png");
    EXPECT_EQ(show["list"][0]["iconThumbPath"], domain + "host/photos/diy/bloom.png");
    EXPECT_EQ(show["list"][1]["giveWords"], "把这一刻送给你");
}

TEST_F(DiyEditTest, AChosenPictureGoesOnUnturnedAndTurnsDoneOn) {
    // Before the prop has loaded a choice does nothing.
    Panel()->OnClickItem(CardNode(kFrame));
    ASSERT_FALSE(Editor()->PropHandler());
    // The choice is dropped, not queued: no loading window comes up, and no model is kept that
    // could go onto the prop later.
    Editor()->DidSelectImage({.ConfId = 2});
    RunFrames(2);
    EXPECT_EQ(Count({{"call", "ToastService/showWindowLoading"}}), 0u);
    EXPECT_FALSE(Editor()->CurrentImageModel());
    ASSERT_TRUE(RunUntil([] { return Editor()->PropHandler() != nullptr; }));
    ASSERT_TRUE(RunUntilRecord({{"message", "giftDiyShow"}}));

    // For an id that the card offers, the picture comes from the card's own list, so the path sent
    // along has no effect.
    Message("giftDiyImageSelect", {{"confId", 2}, {"path", "ignored for an official one"}});
    ASSERT_TRUE(RunUntilRecord({{"call", "ToastService/showWindowLoading"}}));
    ASSERT_TRUE(RunUntilRecord({{"call", "ToastService/hidWindowLoading"}}));
    EXPECT_TRUE(Editor()->PropHandler()->HasTexture());
    EXPECT_EQ(Picture()->GetColor(kBaseColor), Color(1, 1, 1, 1));
    EXPECT_EQ(Picture()->GetVector(kST), Vector4(1, 1, 0, 0));
    const Vector4 rotation = Picture()->GetVector(kRotation);
    EXPECT_EQ(rotation, Vector4(1, 0, 0, 1));
    // -0.0f == 0.0f holds, so the vector comparison above cannot tell the sign; the sign bit shows
    // that z holds the negated sine.
    EXPECT_TRUE(std::signbit(rotation.z)) << "-sin 0";
    EXPECT_TRUE(EditPanel()->DoneButtonEnabled());
    EXPECT_EQ(EditView()->viewRef->DoneButtonTitle->GetColor(), Color(1, 1, 1, 1));
}

// The id -1 goes with a picture of the user's own, read from ImagePath. When reading fails, the
// loading window must still close. Done is enabled although the prop has no texture, so the
// button's state says nothing about whether a picture is showing.
TEST_F(DiyEditTest, AnUnreadablePictureToastsAndLeavesTheGesturesIdleWithDoneOn) {
    OpenEditor();
    Editor()->DidSelectImage({.ConfId = -1, .ImagePath = "/no/such/picture.png"});
    ASSERT_TRUE(RunUntilRecord({{"toast", "当前图片格式，不支持道具改造"}}));
    ASSERT_TRUE(RunUntilRecord({{"call", "ToastService/hidWindowLoading"}}));
    EXPECT_FALSE(Editor()->PropHandler()->HasTexture());
    EXPECT_TRUE(EditPanel()->DoneButtonEnabled());
    // With no texture, a turn of 30 degrees and a pan of 100 pixels must leave tiling, offset and
    // angle at their defaults.
    Editor()->PropHandler()->OnTwoFingerGestureChanged(1, 30, {100, 0});
    EXPECT_EQ(Editor()->PropHandler()->GetPropPicData(),
              std::pair(PersonalZoneDiyPropHandler::kDefaultST, 0.0f));
}

TEST_F(DiyEditTest, DoneWithoutAPictureOnlyAsksForOne) {
    OpenEditor();
    struct Case {
        const char* name;
        std::optional<DiyImageSelectModel> picture;
    };
    // Id 7 is not in the card's list of 1, 2 and 3, so it counts as no picture even though a model
    // was passed. Both cases use the same open editor.
    for (const Case& test : {Case{"none", std::nullopt}, Case{"an official id that the card lacks",
                                                              DiyImageSelectModel{7, ""}}}) {
        SCOPED_TRACE(test.name);
        if (test.picture) {
            // Taken as the host gives it, before the picture could be read.
            Editor()->DidSelectImage(*test.picture);
        }
        Editor()->PropEditDone();
        EXPECT_TRUE(RunUntilRecord({{"toast", PersonalZoneDiyEditAbility::kNeedPictureToast}}));
        RunFrames(3);
        // The picture is checked before the host is asked for content. The two flags below show
        // that the editor is still open and free to take another done.
        EXPECT_EQ(Count({{"message", "giftDiyGetContent"}}), 0u);
        EXPECT_TRUE(Editor()->IsEditing);
        EXPECT_FALSE(Editor()->IsProcessDoneAction());
    }
}

TEST_F(DiyEditTest, DoneDressesThePreviewAndKeepsTheOfficialPictureWhileTheWordsStand) {
    OpenEditor();
    Pick(2);
    // Zoomed, turned and shifted.
    Editor()->PropHandler()->ApplyPropPicData(30, 0.5f, 0.5f, 0.25f, -0.5f);
    Done();
    ASSERT_TRUE(RunUntilRecord({{"message", "giftDiyGetContent"}}));

    // The snapshot's upload, whatever came of the render.
    EXPECT_FALSE(Editor()->IsEditing);
    EXPECT_TRUE(EditPanel() == nullptr);
    EXPECT_FALSE(Panel()->ViewHidden());
    EXPECT_EQ(Panel()->CurrentSelectItemInfo(), Card(kFrame));
    EXPECT_TRUE(InputOn());
    // The edit scene gets two frames to go away; the checks above already hold when the content
    // request is recorded.
    RunFrames(2);
    EXPECT_FALSE(engine::Scene::Find(PersonalZoneDiyEditAbility::PropEditSceneName));

    const auto content = PreviewContent();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->MaterialParamList, (std::vector<float>{30, 0.5f, 0.5f, 0.25f, -0.5f}));
    EXPECT_EQ(content->ImageUrl, SpaceConst::ImageDomain() + "host/photos/diy/bloom.png");
    EXPECT_FALSE(content->IsLocalImagePath);
    const auto diy = Slots()->GiftPreviewObj->GetComp<SpaceFurnitureDiyContentComponent>();
    ASSERT_TRUE(diy->CurrentImageModel);
    EXPECT_EQ(diy->CurrentImageModel->ConfId, 2);

    const PropDiyResultModel result = HandedOver();
    EXPECT_EQ(result.OfficialConfId, 2);
    EXPECT_EQ(result.GiveWords, "愿你的日子开满花");
    EXPECT_EQ(result.OriginalThumbPath, "host/photos/diy/bloom.png");
    EXPECT_FALSE(result.IsLocalImagePatch);
    // An official picture needs no upload of its own; the filter on the path keeps the snapshot's
    // upload out of the count.
    EXPECT_EQ(Count({{"call", kUpload}, {"params", {{"path", "*picked_*"}}}}), 0u);

    // Changed words make it the user's own greeting on an official picture.
    OpenEditor();
    Pick(2);
    Command("type_diy_words", {{"content", "生日快乐"}});
    Done();
    const PropDiyResultModel changed = HandedOver();
    EXPECT_EQ(changed.OfficialConfId, 0);
    EXPECT_EQ(changed.GiveWords, "生日快乐");
    EXPECT_EQ(changed.OriginalThumbPath, "host/photos/diy/bloom.png");
}

TEST_F(DiyEditTest, AnOwnPictureIsLocalUntilItsUploadEndsAndTheHandoverWaitsForIt) {
    OpenEditor();
    Pick(-1);
    const std::string local = Editor()->CurrentImageModel()->ImagePath;
    // Set before done, so that the upload is still running during the checks that follow;
    // otherwise the local path could already have been replaced.
    phone.Delay(kUpload, 1.0);
    Done();
    const auto content = PreviewContent();
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->IsLocalImagePath);
    EXPECT_EQ(content->ImageUrl, local);
    // GetDiyResult shows the record as it stands, local path included, while
    // GetDiyPropResultParams holds its callback back until no upload is pending.
    EXPECT_EQ(Editor()->GetDiyResult().OriginalThumbPath, local);
    EXPECT_TRUE(Editor()->GetDiyResult().IsLocalImagePatch);
    EXPECT_EQ(Editor()->GetDiyResult().OfficialConfId, 0);
    ASSERT_GT(Editor()->PendingUploads(), 0u);

    std::optional<PropDiyResultModel> handed;
    Editor()->GetDiyPropResultParams([&](PropDiyResultModel result) { handed = result; });
    EXPECT_FALSE(handed) << "not while an upload runs";
    ASSERT_TRUE(RunUntil([&] { return handed.has_value(); }));
    EXPECT_EQ(Editor()->PendingUploads(), 0u);
    EXPECT_FALSE(handed->IsLocalImagePatch);
    EXPECT_TRUE(handed->OriginalThumbPath.starts_with("http")) << handed->OriginalThumbPath;
    // Asking for the result waits for the running upload and must not start a second one for the
    // same picture.
    EXPECT_EQ(Count({{"call", kUpload},
                     {"params", {{"path", local}, {"type", "zone-space"}, {"compress", "high"}}}}),
              1u);
}

TEST_F(DiyEditTest, AnUploadWritesOnlyIntoTheRecordOfItsOwnEdit) {
    OpenEditor();
    Pick(-1);
    phone.Delay(kUpload, 1.0);
    Done();
    // The result is forgotten, and a new edit finished, before the first edit's uploads end.
    Editor()->ClearDiyPropResult();
    OpenEditor();
    Pick(2);
    phone.Restore(kUpload);
    phone.Override(kUpload, {.code = 500, .msg = "upload failed"});
    Done();
    const PropDiyResultModel result = HandedOver();
    EXPECT_EQ(result.OfficialConfId, 2);
    EXPECT_EQ(result.OriginalThumbPath, "host/photos/diy/bloom.png")
        << "the first edit's picture upload must not land here";
    EXPECT_FALSE(result.IsLocalImagePatch);
    // The second edit's own uploads fail, so its merged path must stay empty; a path here would
    // have come from the first edit.
    EXPECT_EQ(result.MergedThumbPath, "");
    phone.journal.TakeErrors();
}

TEST_F(DiyEditTest, BackDuringDoneStopsTheDone) {
    OpenEditor();
    Pick(2);
    // Slows the message to the host that done waits on, so back is pressed while done is halfway:
    // started, but with nothing dressed or uploaded.
    phone.Delay("SceneUIMessageService/onMessage", 1.0, 1);
    Editor()->PropEditDone();
    RunFrames(2);
    EXPECT_TRUE(Editor()->IsProcessDoneAction());
    EditPanel()->OnClickBack();
    ASSERT_FALSE(Editor()->IsEditing);
    // 1.5 s outlasts the 1 s delay, so done has had its chance to resume. It must find the edit
    // over and neither dress the preview, choose the card nor fill the result.
    RunSeconds(1.5);
    EXPECT_EQ(Count({{"call", kUpload}}), 0u);
    EXPECT_FALSE(PreviewContent() && !PreviewContent()->ImageUrl.empty());
    EXPECT_NE(Panel()->CurrentSelectItemInfo(), Card(kFrame));
    EXPECT_EQ(Editor()->GetDiyResult().MergedThumbPath, "");
    EXPECT_EQ(Editor()->GetDiyResult().OriginalThumbPath, "");
}

// The picture passes the check when done begins, but the choice can change during the wait, so it
// is checked again before anything is uploaded. Id 7 then ends the done with the toast, and the
// editor stays open.
TEST_F(DiyEditTest, APictureChosenDuringDoneIsCheckedAgain) {
    OpenEditor();
    Pick(2);
    phone.Delay("SceneUIMessageService/onMessage", 1.0, 1);
    Editor()->PropEditDone();
    RunFrames(2);
    // The host's picker answers with an id that the card does not offer while done waits.
    Editor()->DidSelectImage({.ConfId = 7});
    ASSERT_TRUE(RunUntilRecord({{"toast", PersonalZoneDiyEditAbility::kNeedPictureToast}}));
    RunFrames(3);
    EXPECT_EQ(Count({{"call", kUpload}}), 0u);
    EXPECT_TRUE(Editor()->IsEditing);
    EXPECT_FALSE(Editor()->IsProcessDoneAction());
    phone.journal.TakeErrors();
}

TEST_F(DiyEditTest, BackRestoresTheRoomAndKeepsTheEarlierResult) {
    OpenEditor();
    Pick(2);
    Editor()->PropHandler()->ApplyPropPicData(45, 2, 2, 0.1f, 0.2f);
    // Finished first, so that the second edit has a dressed preview to start from and an earlier
    // result that back could spoil.
    Done();
    const PropDiyResultModel first = HandedOver();
    ASSERT_EQ(first.OfficialConfId, 2);

    // The indicate panel's DIY button edits the dressed preview again.
    const auto preview = Slots()->GiftPreviewObj;
    MyApp::UI()->Open<PersonalZoneIndicatePanel>({preview, Zone(), true});
    ASSERT_TRUE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>());
    MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>()->OnDiy();
    // The second edit takes its picture and placement from the dressed preview. The handler exists
    // before the texture is on, hence two waits in this order.
    ASSERT_TRUE(RunUntil([] { return Editor()->PropHandler() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return Editor()->PropHandler()->HasTexture(); }));
    EXPECT_TRUE(EditPanel()->DoneButtonEnabled()) << "on from the start";
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>()->ViewHidden());
    EXPECT_EQ(Editor()->CurrentImageModel()->ConfId, 2);
    const auto placed = Editor()->PropHandler()->GetPropPicData();
    // As applied in the first edit with 45, 2, 2, 0.1, 0.2: tiling and offset share the vector,
    // and the angle stands beside it.
    EXPECT_EQ(placed.first, Vector4(2, 2, 0.1f, 0.2f));
    EXPECT_EQ(placed.second, 45);
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "giftDiyShow"}, {"params", {{"selectItem", {{"confId", 2}}}}}}));

    EditPanel()->OnClickBack();
    ASSERT_TRUE(RunUntilRecord({{"message", "giftDiySave"}}));
    EXPECT_FALSE(Panel()->ViewHidden());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>()->ViewHidden());
    EXPECT_TRUE(InputOn());
    // Back tells the host to save but leaves the finished record alone, so the handover still
    // gives the first edit's picture.
    const PropDiyResultModel kept = HandedOver();
    EXPECT_EQ(kept.OfficialConfId, first.OfficialConfId);
    EXPECT_EQ(kept.OriginalThumbPath, first.OriginalThumbPath);
}

TEST_F(DiyEditTest, WithNoEditTheHandoverIsAnEmptyResultAtOnce) {
    std::optional<PropDiyResultModel> handed;
    Editor()->GetDiyPropResultParams([&](PropDiyResultModel result) { handed = result; });
    // No frame runs in between: with nothing pending, the callback has to run inside the call
    // itself.
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->OfficialConfId, 0);
    EXPECT_EQ(handed->GiveWords, "");
    EXPECT_EQ(handed->MergedThumbPath, "");
    EXPECT_EQ(handed->OriginalThumbPath, "");
}

}  // namespace
}  // namespace diorama

/*
 * Runs the decoration panel end to end in a booted app with scripted server replies: cases press
 * the panel's buttons or call its handlers, let frames pass, then look at the room's objects, the
 * undo history, the zone's state and the journal of calls and toasts. The fixture's constructor
 * brings the user's room through preview into editing and returns once cards are listed. Replies
 * can be overridden or delayed by path, which is how refusals, timeouts and closing in mid-request
 * are staged. Work finishes over frames, so results are awaited with RunUntil or given a fixed run
 * of time.
 */
#include <gtest/gtest.h>

#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_list_cells.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/loading/fetch.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/sync/room_sync.h"
#include "features/zone/touch/operations.h"
#include "kit/compress_utility.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/furniture_helper.h"
#include "support/zone/zone_app_test.h"
#include "widgets/dialogs/confirm_panel.h"

namespace diorama {
namespace {

constexpr char kSaveDecoration[] = "api/proxy/userspace/zone/save_decoration";
constexpr char kPouf[] = "130200100000000005";
/// The signed-in user's avatar in their own room.
constexpr char kOwnerKey[] = "10001_10001";

/// The signed-in user's own room, open in the decoration panel, against the development host.
class EditPanelTest : public test::ZoneAppTest {
protected:
    // gtest's fatal assertions cannot be used in a constructor, so a wait that fails here is
    // recorded and the test body still runs.
    EditPanelTest() {
        Boot();
        Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}});
        EXPECT_TRUE(RunUntil([] {
            const auto zone = Zone();
            return zone && zone->IsInState<PersonalZonePreviewState>();
        }));
        // Setting this flag is the request to edit, made once the preview state is reached; the
        // second wait ends when the selected menu holds cards.
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState = true;
        EXPECT_TRUE(RunUntil([] {
            const auto view = View();
            return view && view->uiMenu->GetSelectedMenuChildCount() > 0;
        }));
    }

    static Ref<PersonalZoneEditStatePanel> Panel() {
        return MyApp::UI()->GetFirst<PersonalZoneEditStatePanel>();
    }

    static Ref<PersonalZoneEditStatePanelView> View() {
        const auto panel = Panel();
        // Null while no panel is open, so the wait in the constructor can poll it from the first
        // frame.
        return panel ? panel->View<PersonalZoneEditStatePanelView>() : nullptr;
    }

    static std::size_t CountOf(const std::string& assetId) {
        std::size_t count = 0;
        for (const auto& furniture :
             Room()->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
            const auto id = furniture->GetComp<AssetIdComponent>();
            // Destroyed pieces and those with no asset id are left out, so a removal counts at
            // once even if the collection still lists the object.
            if (!furniture->Destroyed() && id && id->AssetId() == assetId) ++count;
        }
        return count;
    }

    /// Adds a pouf as its card would, with the snapshot that the card pushes. Returns its object
    /// id.
    std::string AddPouf() {
        const auto card =
            UIItemInfoHelper::CreateCard<AssetUIItemInfo>(UICardOrItemType::Free, kPouf, kPouf);
        EXPECT_TRUE(Panel()->AddFurniture(kPouf, card));
        // This is the step that pushes the snapshot; the undo and redo cases below depend on it.
        Panel()->SaveZoneData();
        RunFrames();
        // The new piece comes selected, which gives its id without a search; with nothing selected
        // the result is an empty string.
        const auto selected = Zone()->GetAbility<SpaceSelectionAbility>()->SelectCSObject();
        return selected ? selected->GetComp<ObjectIdComponent>()->ObjId() : "";
    }

    static Ref<PersonalZoneEditUIAbility> Edit() {
        return Zone()->GetAbility<PersonalZoneEditUIAbility>();
    }

    static Ref<PersonalZoneModelStackDataComponent> History() {
        return Zone()->GetComp<PersonalZoneModelStackDataComponent>();
    }

    static ColorParam ColorOf(const Ref<CObject>& element) {
        return element->GetComp<ColorParamComponent>()->ColorParam();
    }

    /// The open question of the panel, or none.
    static Ref<CSOCommonConfirmPanelView> Dialog() {
        // The first panel found may be one that is already closed, so its status decides whether a
        // question is open.
        const auto dialog = MyApp::UI()->GetFirst<CSOCommonConfirmPanel>();
        return dialog && dialog->PanelStatus() != CSOPanelStatus::Close
                   ? dialog->View<CSOCommonConfirmPanelView>()
                   : nullptr;
    }

    static std::vector<std::string> Texts(const Ref<CSOPanel>& panel) {
        std::vector<std::string> texts;
        for (const auto& text :
             panel->View<AppBasePanelView>()->GetNode()->GetComponentsInChildren<engine::Text>()) {
            texts.push_back(text->GetText());
        }
        return texts;
    }
};

TEST_F(EditPanelTest, TheFirstPageOfCardsShowsTheirPicturesInRecycledCells) {
    const auto view = View();
    const auto list = view->viewRef->ScrollRect;
    const auto cells = list->GetChildrenItem();
    ASSERT_FALSE(cells.empty());
    // The + 1 turns less-than into at most: there are no more cells than cards.
    EXPECT_LT(cells.size(),
              static_cast<std::size_t>(view->uiMenu->GetSelectedMenuChildCount()) + 1);
    const auto first = cells.front()->GetComponent<SpaceLoopItem>();
    ASSERT_TRUE(first);
    // The picture can arrive some frames after the cell, so its node is awaited before the sprite
    // is read.
    EXPECT_TRUE(RunUntil([&] { return first->viewRef->ImgSmallIcon->GetNode()->ActiveSelf(); }));
    EXPECT_TRUE(first->viewRef->ImgSmallIcon->GetSprite());
    const auto& cards = view->uiMenu->GetSelectedMenu()->children;
    EXPECT_EQ(first->AssetId, cards.front()->ValueAs<AssetUIItemInfo>()->asset_id());
}

// A menu with fewer than 3 cards and more to come asks for a page, but only once in a frame.
TEST_F(EditPanelTest, TwoListLoadsInOneFrameAskOnce) {
    constexpr char kCards[] = "api/proxy/economy-api/asset/getspaceassetv2";
    const auto view = View();
    const auto ornaments = view->uiMenu->root->GetMenuNode(102);
    ASSERT_TRUE(ornaments);
    // Emptied and marked as not loaded, the menu has 0 cards and more to come, which is the state
    // that asks for a page.
    ornaments->DeleteAllChildren();
    ornaments->isLoaded = false;
    view->uiMenu->SelectMenu(102);
    const host::Json card = {
        {"card_id", kPouf},
        {"card_type", "free"},
        {"item_list", {{{"item_id", kPouf}, {"content_list", {{{"id", kPouf}}}}}}}};
    // The reply holds one card, so the menu stays under 3 and a further load in a later frame has
    // cause to ask.
    phone.Override(kCards, {.result = {{"list", {card}}, {"last_id", 1}}});
    const auto asked = [&] { return phone.journal.Find({{"call", kCards}}).size(); };
    // Counted after the menu is selected, so that calls made up to here do not disturb the
    // comparison.
    const std::size_t before = asked();
    view->LoadAssetList();
    view->LoadAssetList();
    EXPECT_TRUE(RunUntil([&] { return ornaments->children.size() == 1; }));
    EXPECT_EQ(asked(), before + 1);
    // The next frame may ask again while the menu still holds fewer than 3.
    view->LoadAssetList();
    EXPECT_TRUE(RunUntil([&] { return asked() == before + 2; }));
}

TEST_F(EditPanelTest, UndoAndRedoWaitForASecondSnapshot) {
    const auto& ui = *View()->viewRef;
    EXPECT_FALSE(ui.Back->interactable);
    EXPECT_FALSE(ui.Forward->interactable);
    // The room starts with one snapshot; this makes two, so undo opens, and after the undo only
    // redo is left.
    AddPouf();
    EXPECT_TRUE(ui.Back->interactable);
    EXPECT_FALSE(ui.Forward->interactable);
    ui.Back->onClick();
    EXPECT_FALSE(ui.Back->interactable);
    EXPECT_TRUE(ui.Forward->interactable);
}

TEST_F(EditPanelTest, FullScreenAndBackPutsEverythingWhereItWas) {
    const auto view = View();
    const auto& ui = *view->viewRef;
    const std::vector<Ref<engine::Node>> moved{ui.DownArea->GetNode(), ui.LeftBtnArea,
                                               ui.RightBtnArea,        ui.BtnFull->GetNode(),
                                               ui.MidBtnArea,          ui.BtnDetail->GetNode()};
    // Positions are read in the fixed order of moved, so the two lists can be compared whole after
    // the round trip.
    const auto places = [&] {
        std::vector<Vector2> at;
        for (const auto& node : moved)
            at.push_back(engine::RectTransform::Of(node)->AnchoredPosition());
        return at;
    };
    const auto before = places();
    view->BtnFullClick();
    // Half a second lets the slide finish before its end position is read.
    RunSeconds(0.5);
    EXPECT_TRUE(view->IsFull());
    EXPECT_FLOAT_EQ(ui.DownArea->AnchoredPosition().y, -616);
    EXPECT_FALSE(ui.LeftBtnArea->ActiveSelf());
    EXPECT_TRUE(ui.Recovery->ActiveSelf());
    view->BtnFullClick();
    RunSeconds(0.5);
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(ui.LeftBtnArea->ActiveSelf());
    EXPECT_TRUE(ui.Full->ActiveSelf());
}

// The rotate button turns the piece just added a quarter about its middle, and the save has the
// turn.
TEST_F(EditPanelTest, TheRotateButtonTurnsTheSelectedPieceAQuarter) {
    // The piece is selected when AddPouf returns, and the rotate button acts on the selection.
    const std::string id = AddPouf();
    const auto pouf = Zone()->GetAbility<SpaceSelectionAbility>()->SelectCSObject();
    ASSERT_TRUE(pouf);
    const auto placement = pouf->GetComp<SpacePlacementComponent>();
    const ObjRotation before = placement->Rotation();
    const Vector3Int cell = placement->Pos();

    View()->viewRef->BtnRotate->onClick();
    RunSeconds(0.5);
    const ObjRotation after = placement->Rotation();
    EXPECT_EQ(after, OldFurnitureHelper::NextRotation(before));
    // A square piece turns on its own cells.
    EXPECT_EQ(placement->Pos(), cell);

    View()->viewRef->BtnDone->onClick();
    ASSERT_TRUE(RunUntilRecord({{"call", kSaveDecoration}}));
    const auto saves = phone.journal.Find({{"call", kSaveDecoration}});
    // The room holds another pouf with the same asset, so the piece is found by object id; found
    // keeps the test from passing when the save leaves it out.
    bool found = false;
    for (const auto& furniture :
         saves.back()["params"]["space_info"]["sf_space"]["all_furniture_infos"]) {
        if (furniture["object_id"] != id) continue;
        found = true;
        EXPECT_EQ(furniture["rotation"], static_cast<int>(after));
    }
    EXPECT_TRUE(found);
}

TEST_F(EditPanelTest, DiscardingAfterAChangeAsksFirst) {
    AddPouf();
    Panel()->OnClickReturn();
    RunFrames();
    const auto dialog = MyApp::UI()->GetFirst<CSOCommonConfirmPanel>();
    ASSERT_TRUE(dialog);
    EXPECT_THAT(Texts(dialog), testing::Contains("取消装修将丢失所有修改"));
    // The question alone changes nothing: the zone stays in editing until it is answered.
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
}

// The page closes while a discard waits for the server's room: what it waited with is gone with
// the zone, and nothing looks at it afterwards.
// A card list still coasting after its zone has gone asks whether the cards are in the room.
TEST_F(EditPanelTest, APanelThatOutlivesItsZoneFindsNoCardInTheRoom) {
    // Taken while the zone lives and kept, so the same panel answers before and after the zone is
    // destroyed.
    const auto panel = Panel();
    const auto card =
        UIItemInfoHelper::CreateCard<AssetUIItemInfo>(UICardOrItemType::Free, kPouf, kPouf);
    AddPouf();
    // True first, so the false after Destroy comes from the missing zone and not from a card that
    // was never matched.
    EXPECT_TRUE(panel->CheckHasAssetIdInSpace(card));
    const auto zone = Zone();
    zone->Destroy();
    EXPECT_FALSE(panel->CheckHasAssetIdInSpace(card));
}

TEST_F(EditPanelTest, ADiscardCutShortByClosingLeavesNothingWaiting) {
    constexpr char kGetSpace[] = "api/proxy/userspace/zone/get_space";
    AddPouf();
    // As a live-sync batch that arrives while decorating marks it.
    Zone()->GetComp<PersonalZoneBackupDataComponent>()->IsDataChanged = true;
    // The reply is held back so that the page can be closed while the request is still out.
    phone.Delay(kGetSpace, 3, 1);
    Panel()->OnClickReturn();
    RunFrames();
    const auto dialog = MyApp::UI()->GetFirst<CSOCommonConfirmPanel>();
    ASSERT_TRUE(dialog);
    const std::size_t asked = phone.journal.Find({{"call", kGetSpace}}).size();
    dialog->View<CSOCommonConfirmPanelView>()->viewRef->ConfirmBtn->onClick();
    // Closing waits until the journal shows the new request; earlier, there would be no fetch to
    // cut short.
    ASSERT_TRUE(RunUntil([&] { return phone.journal.Find({{"call", kGetSpace}}).size() > asked; }));
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    // Runs past the fetch's time limit, when a timer or callback left behind would act. No check
    // follows: the test passes if this stretch runs without failure.
    RunSeconds(PersonalZoneEditUIAbility::kDiscardFetchSeconds + 1);
}

TEST_F(EditPanelTest, AnOverlapRefusalRemovesItsFirstItemAndStaysInTheEditor) {
    const std::string pouf = AddPouf();
    ASSERT_FALSE(pouf.empty());
    // One pouf belongs to the room from the start, so the added one makes two and its removal
    // leaves one.
    ASSERT_EQ(CountOf(kPouf), 2u);
    // The refusal names the added pouf as item1, and only that object is removed; item2 matches no
    // object made here.
    phone.Override(
        kSaveDecoration,
        {.code = 30405,
         .msg = "conflict",
         .result = {{"conflict_info", {{"conflict_type", 1}, {"item1", pouf}, {"item2", "none"}}}}},
        1);
    Panel()->OnClickDone();
    EXPECT_TRUE(RunUntilRecord({{"toast", "空间中存在重叠的家具,已移除"}}));
    EXPECT_EQ(CountOf(kPouf), 1u);
    EXPECT_FALSE(Zone()->GetChildByKey<ObjectIdComponent>(pouf));
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
}

TEST_F(EditPanelTest, ARefusedOrUnansweredSaveKeepsEveryEdit) {
    const std::string pouf = AddPouf();
    // Taken before the refused saves, to show at the end that they add or drop no snapshot.
    const int snapshots = Zone()->GetComp<PersonalZoneModelStackDataComponent>()->Count();
    for (const int code : {-1, -109, -125, 120007}) {
        phone.Override(kSaveDecoration, {.code = code, .msg = "refused"}, 1);
        Panel()->OnClickDone();
        ASSERT_TRUE(RunUntilRecord({{"call", kSaveDecoration}}));
        // Gives the reply time to arrive and be handled, so that a wrong change would show in the
        // checks.
        RunSeconds(0.5);
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>()) << code;
        EXPECT_TRUE(Zone()->GetChildByKey<ObjectIdComponent>(pouf)) << code;
    }
    // No answer at all: the panel stops waiting after 5 s and the room stays as it is.
    phone.Delay(kSaveDecoration, 60, 1);
    Panel()->OnClickDone();
    // 6 s is past the panel's limit of 5 s and far short of the held-back reply; an empty
    // OnDataSync means that the panel has stopped waiting.
    RunSeconds(6);
    EXPECT_FALSE(Panel()->OnDataSync);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
    EXPECT_TRUE(Zone()->GetChildByKey<ObjectIdComponent>(pouf));
    EXPECT_EQ(Zone()->GetComp<PersonalZoneModelStackDataComponent>()->Count(), snapshots);
}

TEST_F(EditPanelTest, ABannedRoomsRefusalOnlySaysSoAndKeepsTheOwnerPlaced) {
    const std::string pouf = AddPouf();
    phone.Override(kSaveDecoration, {.code = 30412, .msg = "banned"}, 1);
    Panel()->OnClickDone();
    ASSERT_TRUE(RunUntilRecord({{"toast", "空间已被封禁，暂无法操作"}}));
    // A clean-up might follow the toast, so it gets half a second to show.
    RunSeconds(0.5);
    // No clean-up, as after any other refusal: the owner placed for the save stays.
    EXPECT_TRUE(Zone()->GetChildByKey<AvatarUserIdComponent>(kOwnerKey));
    EXPECT_TRUE(Zone()->GetChildByKey<ObjectIdComponent>(pouf));
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
}

TEST_F(EditPanelTest, ABackupWithoutTheOwnerSaysSoAndStillSavesWithTheOwnerPlaced) {
    ASSERT_FALSE(Zone()->GetChildByKey<AvatarUserIdComponent>(kOwnerKey)) << "editing hides them";
    const auto backup = Zone()->GetComp<PersonalZoneBackupDataComponent>()->Value();
    // A list that is already empty would make the clearing below change nothing and the test prove
    // nothing.
    ASSERT_TRUE(backup && backup->sf_space && !backup->sf_space->AvatarList.empty());
    backup->sf_space->AvatarList = {};
    Panel()->OnClickDone();
    // The toast does not stop the save: the call is still sent, and the zone returns to preview
    // afterwards.
    ASSERT_TRUE(RunUntilRecord({{"toast", "主人不存在"}}));
    ASSERT_TRUE(RunUntilRecord({{"call", kSaveDecoration}}));
    EXPECT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
    EXPECT_TRUE(Zone()->GetChildByKey<AvatarUserIdComponent>(kOwnerKey));
}

TEST_F(EditPanelTest, ASavedSampleComesSecondAppliesAndDeletes) {
    const auto samples = View()->uiMenu->root->GetMenuNode(MenuType::MenuTypeSpaceSuit);
    ASSERT_TRUE(samples);
    // The front card of this menu saves the room as a sample; the new sample goes in at index 1,
    // behind it.
    Panel()->OnClickItem(samples->children.front());
    ASSERT_TRUE(RunUntil([&] { return samples->children.size() == 2; }, 1200));
    const auto saved = samples->children[1]->ValueAs<AssetUIItemInfo>();
    EXPECT_TRUE(saved->Is({UICardOrItemType::UserSpace}));
    const auto detail = phone.journal.Find({{"call", "api/proxy/userspace/zone/sample_save"}});
    ASSERT_EQ(detail.size(), 1u);

    // Applying it reads it back and pushes one snapshot more.
    const auto stack = Zone()->GetComp<PersonalZoneModelStackDataComponent>();
    const int before = stack->Count();
    Panel()->UseSample(saved->cardId, true);
    EXPECT_TRUE(RunUntil([&] { return stack->Count() == before + 1; }));
    // Exactly one read: the sample's content is fetched when it is applied.
    EXPECT_EQ(phone.journal.Find({{"call", "api/proxy/userspace/zone/sample_detail"}}).size(), 1u);

    Zone()->GetAbility<PersonalZoneEditUIAbility>()->OnRemoveZoneSample(saved->cardId);
    EXPECT_TRUE(RunUntilRecord({{"call", "api/proxy/userspace/zone/sample_del"},
                                {"params", {{"sample_id", saved->cardId}}}}));
}

TEST_F(EditPanelTest, ASampleBeyondTwentyIsRefused) {
    const auto view = View();
    const auto samples = view->uiMenu->root->GetMenuNode(MenuType::MenuTypeSpaceSuit);
    ASSERT_TRUE(samples);
    ASSERT_FALSE(samples->children.empty());
    // 21 samples and the card that saves make 22 entries, which is over the limit of 20 samples,
    // so the click is refused and no save call is sent.
    for (int index = 0; index < 21; ++index) {
        const std::string id = std::to_string(900'100 + index);
        samples->SetLeafData(
            UIItemInfoHelper::CreateCard<AssetUIItemInfo>(UICardOrItemType::UserSpace, id, id), -1);
    }
    ASSERT_EQ(samples->children.size(), 22u);
    Panel()->OnClickItem(samples->children.front());
    EXPECT_TRUE(RunUntilRecord({{"toast", "最多保存20个"}}));
    EXPECT_TRUE(phone.journal.Find({{"call", "api/proxy/userspace/zone/sample_save"}}).empty());
}

// A colour tried on one object and left unconfirmed goes back on that object when another is
// selected; the new selection keeps its own colour.
TEST_F(EditPanelTest, AnUnconfirmedColourRevertsOnTheObjectItWasTriedOn) {
    // 229 / 255 is about 0.9; this is what the view holds before a colour is tried.
    const Color plain{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
    EXPECT_EQ(View()->OriginalColor(), plain);
    std::vector<Ref<CObject>> colourable;  // The furniture whose colour can change.
    for (const auto& furniture :
         Room()->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
        const auto conf = furniture->GetComp<PropConfComponent>();
        // A piece qualifies if its configuration allows recolouring and it has a colour component
        // to read and write.
        if (!furniture->Destroyed() && conf && conf->IsSupperChangeColor() &&
            furniture->HasComp<ColorParamComponent>()) {
            colourable.push_back(furniture);
        }
    }
    ASSERT_FALSE(colourable.empty());
    const auto first = colourable[0];
    // A second one of its kind, as its card adds it; it comes selected.
    const std::string assetId = first->GetComp<AssetIdComponent>()->AssetId();
    ASSERT_TRUE(Panel()->AddFurniture(assetId, UIItemInfoHelper::CreateCard<AssetUIItemInfo>(
                                                   UICardOrItemType::Free, assetId, assetId)));
    RunFrames();
    const auto second = Zone()->GetAbility<SpaceSelectionAbility>()->SelectCSObject();
    ASSERT_TRUE(second && second != first);
    const ColorParam firstColour = ColorOf(first);
    // A colour of its own, unlike the one tried below, shows up a revert that lands on the wrong
    // object.
    second->GetComp<ColorParamComponent>()->SetColorParam({10, 20, 30, 255});

    const auto view = View();
    PersonalZoneOperationFurniture::SelectFurnitureCSO(Zone(), Room(), first);
    RunFrames();
    view->BtnColorShowClick();
    // The palette paints the object at once, without confirmation; selecting the second piece is
    // then what takes the colour back.
    view->OnPaletteColor({200, 0, 0, 255});
    EXPECT_EQ(ColorOf(first), (ColorParam{200, 0, 0, 255}));

    PersonalZoneOperationFurniture::SelectFurnitureCSO(Zone(), Room(), second);
    RunFrames();
    EXPECT_EQ(ColorOf(first), firstColour);
    EXPECT_EQ(ColorOf(second), (ColorParam{10, 20, 30, 255}));
}

// Colours are not part of the history: an undo keeps the left wall as it was recoloured.
TEST_F(EditPanelTest, ARecolouredLeftWallSurvivesUndo) {
    const auto& first = History()->ZoneDataStack().front();
    const std::string wallId = first->sf_space->BlockList[0]->LeftWall->ObjectId();
    // Looked up anew each time, since undo and redo may replace objects and a kept reference could
    // point to an old wall.
    const auto wall = [&] { return Zone()->GetChildByKey<ObjectIdComponent>(wallId); };
    ASSERT_TRUE(wall());
    const ColorParam recoloured{40, 120, 90, 255};
    // The first snapshot was taken before this change, so an undo to it would bring the old colour
    // back if colours were part of the history.
    wall()->GetComp<ColorParamComponent>()->SetColorParam(recoloured);
    AddPouf();
    ASSERT_EQ(CountOf(kPouf), 2u);
    View()->viewRef->Back->onClick();
    EXPECT_TRUE(RunUntil([] { return CountOf(kPouf) == 1; }));
    ASSERT_TRUE(wall());
    EXPECT_EQ(ColorOf(wall()), recoloured);
    View()->viewRef->Forward->onClick();
    EXPECT_TRUE(RunUntil([] { return CountOf(kPouf) == 2; }));
    EXPECT_EQ(ColorOf(wall()), recoloured);
}

// However the question goes away, the next return asks again.
TEST_F(EditPanelTest, EveryWayOfClosingTheDiscardQuestionLetsReturnAskAgain) {
    AddPouf();
    struct Way {
        const char* name;
        std::function<void(const Ref<CSOCommonConfirmPanelView>&)> close;
    };
    // The back gesture goes to the UI as a whole and needs no view, so its closure ignores the
    // argument.
    const std::vector<Way> ways{
        {"cross", [](const auto& dialog) { dialog->viewRef->ChaButton->onClick(); }},
        {"back", [](const auto&) { MyApp::UI()->BackGesture(); }},
        {"cancel", [](const auto& dialog) { dialog->viewRef->CancelBtn->onClick(); }}};
    for (const auto& way : ways) {
        Panel()->OnClickReturn();
        RunFrames();
        const auto dialog = Dialog();
        ASSERT_TRUE(dialog) << way.name;
        way.close(dialog);
        RunFrames(3);
        EXPECT_FALSE(Dialog()) << way.name;
        // The flag has to fall with the dialog; the next pass, and the return after the loop, ask
        // again from here.
        EXPECT_FALSE(Edit()->isOnReturn) << way.name;
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>()) << way.name;
    }
    Panel()->OnClickReturn();
    RunFrames();
    ASSERT_TRUE(Dialog());
    Dialog()->viewRef->ConfirmBtn->onClick();
    EXPECT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
    // The room as it was is applied once the zone is out of decorating.
    EXPECT_TRUE(RunUntil([&] { return CountOf(kPouf) == 1u; }));
}

// A live op received while decorating makes the backup stale: a discard fetches the room again,
// and waits for it 5 s at most.
TEST_F(EditPanelTest, DiscardingAfterALiveOpRefetchesTheRoomWithinFiveSeconds) {
    const Json batch = {{"space_id", "10001"},
                        {"opt_list",
                         {{{"opt_type", 2},
                           {"opt_data",
                            {{"furn_type", "normal"},
                             {"furn_data",
                              {{"object_id", "sofa"},
                               {"position", {{"x", 9}, {"y", 0}, {"z", 3}}},
                               {"rotation", 0},
                               {"direction", 2}}}}}}}}};
    // The batch is wrapped in layers: dumped and gzipped into gzip_data, that object dumped into a
    // content field, and the object around it dumped once more as the content of the outer
    // message.
    const Json inner = {{"msgName", "UserSpaceOnTheFly"},
                        {"gzip_data", CompressUtility::GZipCompressStr(batch.dump())}};
    // Receive is handed the message directly, with a sender other than the owner; the check after
    // it makes sure that the backup was marked as changed.
    Room()->GetAbility<PersonalZoneSpaceIMAbility>()->Receive(
        {{"objectName", "QX:ServerToUnityStatusIMMessage"},
         {"senderUserId", "10002"},
         {"content", Json{{"content", inner.dump()}}.dump()}});
    ASSERT_TRUE(Zone()->GetComp<PersonalZoneBackupDataComponent>()->IsDataChanged);

    const auto fetches = [&] { return phone.journal.Find({{"call", kGetSpacePath}}).size(); };
    const std::size_t before = fetches();
    AddPouf();
    // Holds the room's reply back well beyond the 5 s, so only the time limit can end the wait.
    phone.Delay(kGetSpacePath, 60, 1);
    Panel()->OnClickReturn();
    RunFrames();
    ASSERT_TRUE(Dialog());
    EXPECT_THAT(Texts(MyApp::UI()->GetFirst<CSOCommonConfirmPanel>()),
                testing::Contains("取消装修将丢失所有修改"));
    Dialog()->viewRef->ConfirmBtn->onClick();
    EXPECT_TRUE(RunUntil([&] { return fetches() == before + 1; }));
    // 4 s is inside the limit, so editing goes on; 1.5 s more makes 5.5 s, and the discard goes
    // ahead without the reply.
    RunSeconds(4);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneEditState>());
    RunSeconds(1.5);
    EXPECT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }, 5));
    EXPECT_EQ(CountOf(kPouf), 1u);
}

// Reset records the plain room once it is applied: undo returns to the room before it, and redo
// gives the plain room again.
TEST_F(EditPanelTest, ResetRecordsThePlainRoomForUndoAndRedo) {
    AddPouf();
    // More than one piece is needed, so that the plain room, which has none, clearly differs from
    // the one before it.
    const std::size_t furnished =
        Room()->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList().size();
    ASSERT_GT(furnished, 1u);
    const int before = History()->Count();
    Panel()->ResetToDefault();
    RunFrames();
    ASSERT_TRUE(Dialog());
    Dialog()->viewRef->ConfirmBtn->onClick();
    // The snapshot comes after the plain room is applied, so the count is awaited before the
    // history and the room are read.
    ASSERT_TRUE(RunUntil([&] { return History()->Count() == before + 1; }));
    const auto& plain = History()->ZoneDataStack().back();
    EXPECT_TRUE(plain->sf_space->FurnitureList.empty());
    EXPECT_EQ(*plain->sf_space->BlockList[0]->LeftWall->AssetId, "201151034889007109");
    EXPECT_EQ(plain->space_common->BackgroundModel->ColorParam, (ColorParam{215, 215, 215, 215}));
    EXPECT_EQ(CountOf(kPouf), 0u);

    View()->viewRef->Back->onClick();
    // Two poufs again: the room's own and the added one, both cleared by the reset.
    EXPECT_TRUE(RunUntil([] { return CountOf(kPouf) == 2; }));
    View()->viewRef->Forward->onClick();
    EXPECT_TRUE(RunUntil([] { return CountOf(kPouf) == 0; }));
}

}  // namespace
}  // namespace diorama

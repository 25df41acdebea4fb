/*
 * Builds photo boards in a room and checks which picture they show. A board is made from a
 * furniture record; its content component takes a post, and the view loads the post's first image
 * from a local web server and fills the board's content and background materials. Model and
 * picture arrive at different times, so most checks run frames first. Pictures are compared by
 * their pixels.
 */
#include "space/elements/photo_container.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "entity/entity.h"
#include "services/assets/asset_loading.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/furniture_view.h"
#include "space/elements/place_obj_view.h"
#include "support/root/root_test.h"
#include "support/web/web_server.h"

namespace diorama {
namespace {

constexpr char kPhotoBoard[] = "221044568697802770";

class PhotoContainerTest : public test::RootTest {
protected:
    // The member initialisers have already run here, so the room exists. Both contexts are in
    // place before it is activated and before a board is created under it.
    PhotoContainerTest() {
        room->AddContext<SpaceTransformContext>()->SpaceTransform = room->Transform();
        room->AddContext<SpaceIdContext>()->SpaceId = "7";
        room->Active(true);
    }
    // The destructor body runs before the members go, so the web server is still up while the room
    // and its boards are destroyed.
    ~PhotoContainerTest() override { room->Destroy(); }

    // Each name becomes an image address on the local server, in the given order. An empty list
    // gives a post without images.
    Ref<new_content_info> Post(std::vector<std::string> pictures) {
        const auto post = New<new_content_info>();
        for (const auto& picture : pictures) {
            post->images.push_back({.image_url = web.Url("/host/photos/" + picture + ".png")});
        }
        return post;
    }

    Ref<CObject> Board() {
        const auto record = New<SpaceFurnitureModel>();
        // The counter gives board1, board2 and so on, so two boards in one test never share an
        // object id.
        record->SetObjectId("board" + std::to_string(++boards_));
        record->AssetId = std::string(kPhotoBoard);
        record->Direction = FaceDirection::FaceY;
        return CSO::CreateWithParent<PhotoContainerBuilder>(room, "board", {record});
    }
    bool Loaded(const Ref<CObject>& board) {
        return RunUntil([&] { return board->GetComp<CreateCompleteComponent>()->Value(); });
    }

    /// The picture at that address, as the web loads give it to everyone who asks.
    Ref<engine::Texture> Picture(const std::string& url) {
        const auto handle = LoadWebAssetImageNativeAsync(url, ImageSizeType::Middle);
        EXPECT_TRUE(RunUntil([&] { return handle->IsDone(); }));
        // The texture is taken before the handle is released, and the caller keeps only the
        // texture.
        const auto texture = handle->GetTexture(room->Transform());
        handle->Release();
        return texture;
    }

    /// The one texture that all the materials show; null for none.
    static Ref<engine::Texture> Shown(const std::vector<Ref<engine::Material>>& materials) {
        if (materials.empty()) return nullptr;
        const auto texture = materials.front()->GetTexture(PhotoContainerViewComponent::kBaseMap);
        for (const auto& material : materials) {
            // A material that differs fails the test here, but the walk goes on and the first
            // material's texture is still returned.
            EXPECT_EQ(material->GetTexture(PhotoContainerViewComponent::kBaseMap), texture);
        }
        return texture;
    }
    /// Whether the two hold the same picture.
    static bool Same(const Ref<engine::Texture>& a, const Ref<engine::Texture>& b) {
        // Two separate textures with equal pixels count as the same. A null on either side gives
        // false, just as a different picture does.
        return a && b && a->Pixels() == b->Pixels();
    }

    test::WebServer web{test::SamplePackFolder()};
    Ref<CObject> room = CSO::Create("room");
    int boards_ = 0;
};

TEST_F(PhotoContainerTest, ItIsADiyElementWithTheModelAndItsOwnViewOnly) {
    // No frames are run in this test: the components and views are there as soon as the builder
    // returns, before anything waits for the model.
    const auto board = Board();
    EXPECT_TRUE(board->HasComp<SpaceCSOPhotoContainerComponent>());
    EXPECT_FALSE(board->HasComp<SpaceCSOFurnitureComponent>());
    EXPECT_EQ(board->GetComp<SpaceCSOTypeComponent>()->CSOType(), CSOType::DIY);
    EXPECT_TRUE(board->HasComp<PhotoContainerContentComponent>());
    EXPECT_TRUE(board->GetView<FurnitureViewComponent>());
    EXPECT_TRUE(board->GetView<PhotoContainerViewComponent>());
    EXPECT_FALSE(board->GetView<FurnitureHighlightView>());
    EXPECT_FALSE(board->GetView<PlaceObjViewComponent>());
}

TEST_F(PhotoContainerTest, ARecordSetBeforeTheModelShowsWhenItComes) {
    const auto board = Board();
    const auto post = Post({"sea", "hills"});
    // Set straight after creation, without waiting for the model. The view has to keep the post
    // until there are materials to put it on.
    board->GetComp<PhotoContainerContentComponent>()->SetValue(post);
    ASSERT_TRUE(Loaded(board));
    // A complete board does not mean that its picture has arrived, so the load gets another
    // second.
    RunSeconds(1);
    const auto view = board->GetView<PhotoContainerViewComponent>();
    ASSERT_EQ(view->ContentMaterials().size(), 1u);
    ASSERT_EQ(view->BackgroundMaterials().size(), 1u);
    const auto sea = Picture(post->images[0].image_url);
    ASSERT_TRUE(sea);
    EXPECT_TRUE(Same(Shown(view->ContentMaterials()), sea));
    const auto background = Shown(view->BackgroundMaterials());
    ASSERT_TRUE(background);
    // The background is filled from the same post but does not show the plain picture.
    EXPECT_FALSE(Same(background, sea));
    // The materials are this model's own: the template's stay bare for other boards.
    const auto other = Board();
    ASSERT_TRUE(Loaded(other));
    RunFrames(3);
    EXPECT_FALSE(Shown(other->GetView<PhotoContainerViewComponent>()->ContentMaterials()));
}

TEST_F(PhotoContainerTest, OfTwoRecordsInARowOnlyTheSecondShows) {
    const auto board = Board();
    ASSERT_TRUE(Loaded(board));
    const auto content = board->GetComp<PhotoContainerContentComponent>();
    content->SetValue(Post({"sea"}));
    // One frame only, so the first picture may still be loading when the second post comes. A late
    // result for the sea must not replace the night.
    RunFrames(1);
    const auto second = Post({"night"});
    content->SetValue(second);
    RunSeconds(1);
    const auto view = board->GetView<PhotoContainerViewComponent>();
    const auto night = Picture(second->images[0].image_url);
    ASSERT_TRUE(night);
    EXPECT_TRUE(Same(Shown(view->ContentMaterials()), night));
    // Proves that the two sample pictures differ; if they were equal, the check above would say
    // nothing.
    EXPECT_FALSE(Same(Picture(web.Url("/host/photos/sea.png")), night));

    // A record without pictures, and a picture that cannot be had, leave it as it is.
    content->SetValue(Post({}));
    RunSeconds(0.5);
    EXPECT_TRUE(Same(Shown(view->ContentMaterials()), night));
    content->SetValue(Post({"missing"}));
    RunSeconds(1);
    EXPECT_TRUE(Same(Shown(view->ContentMaterials()), night));
    TakeErrors();
}

TEST_F(PhotoContainerTest, AMaterialSharedByTwoRenderersIsListedOnceAndANewModelAgain) {
    const auto board = Board();
    ASSERT_TRUE(Loaded(board));
    const auto model = board->GetComp<SceneObjectComponent>()->SceneObj();
    const auto renderers = model->GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    // A second renderer with the same picture material as the first.
    const auto twin = engine::Node::Create("Twin", model);
    const auto copy = twin->AddComponent<engine::MeshRenderer>();
    copy->sharedMaterials = renderers.front()->sharedMaterials;
    const auto view = board->GetView<PhotoContainerViewComponent>();
    // Called by hand, because the twin was added after the view had collected its materials. A
    // walk over both renderers meets each material twice, yet each list must still hold one.
    view->InitMaterials();
    EXPECT_EQ(view->ContentMaterials().size(), 1u);
    EXPECT_EQ(view->BackgroundMaterials().size(), 1u);

    // Another model: its materials are collected afresh.
    const auto before = view->ContentMaterials().front();
    const auto replacement = model->Instantiate(room->Transform());
    board->GetComp<SceneObjectComponent>()->SetSceneObj(replacement);
    // InitMaterials is not called this time: a new model followed by a new post is enough to make
    // the view collect again.
    board->GetComp<PhotoContainerContentComponent>()->SetValue(Post({"sea"}));
    RunSeconds(1);
    ASSERT_EQ(view->ContentMaterials().size(), 1u);
    EXPECT_NE(view->ContentMaterials().front(), before);
}

}  // namespace
}  // namespace diorama

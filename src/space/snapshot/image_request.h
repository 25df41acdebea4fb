#pragma once

#include <optional>
#include <string>

#include "base/math.h"
#include "base/record.h"
#include "engine/render/forward.h"

namespace diorama {

/// Which of a room's four inspection views a request is for.
enum class ExamineDirection { OverLookView, RightLookView, PositiveLookView, LeftLookView };
BOOST_DESCRIBE_ENUM(ExamineDirection, OverLookView, RightLookView, PositiveLookView, LeftLookView)

/// What a snapshot renders and where it goes.
struct ImageRequest {
    int Width = 0;  ///< Pixels; the screen's by default.
    int Height = 0;
    bool IsTransparent = false;  ///< Transparent background, cropped to content, PNG; else JPEG.
    std::string SaveImgName;     ///< ".png" is added when the path lacks it.
    std::string SaveFolderName = "Screenshot";  ///< Below the temporary cache folder.
    int JPGQuality = 80;
    int PaddingTop = 0;     ///< Pixels added to the crop's height.
    int PaddingBottom = 0;  ///< Also: how far above centre the screen-centred square is read.
    bool Square = false;    ///< Widen a square request's crop to a square.
    ExamineDirection dirction = ExamineDirection::OverLookView;

    /// Of the screen's size.
    ImageRequest();

    static ImageRequest CreateSpaceSnapshot();
    static ImageRequest CreateRoomSampleSave();
    static ImageRequest CreateFeedSpaceLoading();
    static ImageRequest CreatemExamine(ExamineDirection examineDirection);
};

/// The file names of the features' snapshots.
struct SnapshotConstant {
    static constexpr std::string_view RoomExamineName = "RoomExamine";
    static constexpr std::string_view RoomSavePngName = "RoomSave.png";
    static constexpr std::string_view FeedSpaceLoadingPngName = "FeedSpaceLoading.png";
    static constexpr std::string_view SpaceSnapshot = "SpaceSnapshot.png";
    static constexpr std::string_view SpaceDiySnapShot = "SpaceDiySnapShot.png";
};

/// A camera placement for one inspection view.
struct SnapshotCameraParam {
    Vector3 Position{0};
    Vector3 Rotation{0};
    Vector3 Scale{1};
    float OrthographicSize = 0;
};

struct SnapshotResultBean {
    std::string SavePath;                      ///< The file written.
    Ref<engine::Texture> ScreenShotTexture2D;  ///< The read-back picture; some strategies drop it.
};

}  // namespace diorama

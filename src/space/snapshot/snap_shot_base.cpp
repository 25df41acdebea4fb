#include "space/snapshot/snap_shot_base.h"

#include <algorithm>
#include <filesystem>

#include "base/error.h"
#include "base/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "kit/dirs.h"
#include "kit/file_utility.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama {
namespace {

constexpr std::string_view kPng = ".png";

bool Visible(engine::Color32 pixel) {
    return pixel.a > 0;
}

}  // namespace

ImageRequest::ImageRequest()
    : Width(engine::Platform::Get().screen.width), Height(engine::Platform::Get().screen.height) {}

ImageRequest ImageRequest::CreateSpaceSnapshot() {
    ImageRequest request;
    request.Width = request.Height = 1000;
    request.IsTransparent = true;
    request.SaveImgName = SnapshotConstant::SpaceSnapshot;
    return request;
}

ImageRequest ImageRequest::CreateRoomSampleSave() {
    ImageRequest request;
    request.Width = request.Height = 1000;
    request.SaveImgName = SnapshotConstant::RoomSavePngName;
    return request;
}

ImageRequest ImageRequest::CreateFeedSpaceLoading() {
    ImageRequest request;
    request.Width = request.Height = 1000;
    request.SaveImgName = SnapshotConstant::FeedSpaceLoadingPngName;
    return request;
}

ImageRequest ImageRequest::CreatemExamine(ExamineDirection examineDirection) {
    ImageRequest request;
    request.Width = request.Height = 1000;
    request.SaveImgName =
        fmt::format("{}_{}", SnapshotConstant::RoomExamineName, EnumName(examineDirection));
    request.SaveFolderName = SnapshotHelper::GetCommonSaveFolder().value_or("");
    request.dirction = examineDirection;
    return request;
}

std::string SnapShotBase::Aes32Key() {
    const std::string* setting = engine::Platform::Get().settings.Find("snapshotTrailerKey");
    std::string key = setting ? *setting : std::string(kDefaultTrailerKey);
    if (key.size() != 32) throw Error("the setting snapshotTrailerKey must have 32 characters");
    return key;
}

std::string SnapShotBase::Trailer(std::string_view imageBytes, const DateTime& at) {
    const std::string stamp =
        fmt::format("{}_{:04}{:02}{:02}{:02}{:02}{:02}", FileUtility::GetMD5Hash(imageBytes),
                    at.year, at.month, at.day, at.hour, at.minute, at.second);
    return std::string(AesHead) + FileUtility::Encrypt(stamp, Aes32Key());
}

Path SnapShotBase::WriteTexture2DToPath(const engine::Image& texture, const Path& path,
                                        bool hasTransparency, int jpgQuality) {
    Path written = path;
    std::string bytes;
    if (hasTransparency) {
        // Written while the frame waits, and read once by the host: speed above size.
        bytes = texture.EncodePng(engine::PngDeflate::Fast);
    } else {
        // Only the file's own name changes; a folder named so stays.
        std::string name = written.filename().string();
        for (std::size_t at = name.find(kPng); at != std::string::npos; at = name.find(kPng, at)) {
            name.replace(at, kPng.size(), ".jpg");
        }
        written.replace_filename(name);
        bytes = texture.EncodeJpeg(std::clamp(jpgQuality, 1, 100));
    }
    bytes += Trailer(bytes, engine::Time::LocalNow());
    WriteFileAtomically(written, bytes);
    return written;
}

Path SnapShotBase::GetFilePath(std::string_view directory, std::string_view fileName) {
    if (directory.empty() || fileName.empty()) return {};
    try {
        const Path folder = Dirs::DataDir(directory);
        const Path file = PathInside(folder, fileName);
        FileUtility::CreateDir(file.parent_path());
        return file;
    } catch (const Error& error) {
        Log::Warning("no snapshot path for {} / {}: {}", directory, fileName, error.what());
        return {};
    }
}

Path SnapShotBase::GetImgSavePath(std::string_view folderName, std::string_view imgName) {
    Path path = GetFilePath(folderName, imgName);
    if (!path.empty() && path.string().find(kPng) == std::string::npos) path += kPng;
    return path;
}

std::vector<Path> SnapShotBase::GetExitFils(std::string_view directory,
                                            std::string_view containfileName) {
    std::vector<Path> found;
    std::error_code error;
    const Path folder = Dirs::DataDir(directory);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            entry.path().filename().string().find(containfileName) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::optional<PixelBox> SnapShotBase::CalcBbox2d(std::span<const engine::Color32> pixels, int width,
                                                 int height) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) {
        return std::nullopt;
    }
    // Row by row, as the pixels lie in memory: a walk down a column would load a cache line for
    // every pixel of it.
    const auto row = [&](int y) { return pixels.subspan(std::size_t(y) * width, width); };
    const auto rowVisible = [&](int y) { return std::ranges::any_of(row(y), Visible); };
    int minY = 0;
    while (minY < height && !rowVisible(minY)) ++minY;
    int maxY = height - 1;
    while (maxY > 0 && !rowVisible(maxY)) --maxY;
    if (minY == height || maxY == 0) return std::nullopt;
    // Every visible pixel lies between those rows: row 0, when it holds one, is minY. Each row
    // is searched only where it could move an edge found so far.
    int minX = width;
    int maxX = 0;  // None yet: column 0 is not searched for the right edge.
    for (int y = minY; y <= maxY; ++y) {
        const auto line = row(y);
        for (int x = 0; x < minX; ++x) {
            if (Visible(line[x])) {
                minX = x;
                break;
            }
        }
        for (int x = width - 1; x > maxX; --x) {
            if (Visible(line[x])) {
                maxX = x;
                break;
            }
        }
    }
    if (maxX == 0) return std::nullopt;
    return PixelBox{minX, maxX, minY, maxY};
}

}  // namespace diorama

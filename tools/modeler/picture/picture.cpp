/*
 * Reads the description of a picture and draws it, layer by layer, into a PNG. Both entry points
 * hand Draw a way to look up settings and the lists of layers; it makes one raster and a matrix to
 * pixels, and a Painter then walks the layers. Layer and Content call each other for groups, each
 * of which gets a raster of its own, while Figure turns a single outline into brushes. Drawing
 * order matters throughout: what comes later lies on top.
 */
#include "modeler/picture/picture.h"

#include "modeler/picture/raster.h"
#include "modeler/source/outlines.h"
#include "modeler/source/placement.h"

namespace modeler {
namespace {

constexpr float kMaxPixels = 4096;
constexpr Tessellation kFine{.tolerance = 0.03f};

constexpr std::pair<std::string_view, Paint::Kind> kPaintKinds[] = {
    {"linear", Paint::Kind::Linear},   {"radial", Paint::Kind::Radial},
    {"stripes", Paint::Kind::Stripes}, {"checks", Paint::Kind::Checks},
    {"dots", Paint::Kind::Dots},       {"tiles", Paint::Kind::Tiles},
    {"planks", Paint::Kind::Planks},   {"noise", Paint::Kind::Noise},
};

Bounds ExtentOf(const Curve& figure) {
    Bounds extent{figure.points.front(), {}};
    for (const Vector3& point : figure.points) extent.Encapsulate(point);
    return extent;
}

void ReadStops(const Source& stops, Paint& paint) {
    const std::size_t count = paint.colors.size();
    for (std::size_t index = 0; index < count; ++index) {
        // Spreads the colours evenly: three lie at 0, 0.5 and 1. The lower bound on the divisor
        // lets a single colour lie at 0.
        paint.stops.push_back(index / std::max(count - 1.0f, 1.0f));
    }
    if (stops) paint.stops = stops.Numbers();
    if (paint.stops.size() != count || !std::ranges::is_sorted(paint.stops)) {
        stops.Fail("expected a rising number for each colour");
    }
}

/// What a kind of paint looks like unless it is told otherwise.
void ApplyDefaults(Paint& paint, const Bounds& extent) {
    using enum Paint::Kind;
    paint.size = Vector2(32);
    if (paint.kind == Linear || paint.kind == Radial) paint.center = extent.center;
    if (paint.kind == Radial) paint.size = extent.Extents();
    if (paint.kind == Linear) {
        // The length of the extent as seen along the direction, so that the gradient just spans
        // it: a figure of 100 by 50 painted straight down gets a length of 0 * 100 + 1 * 50 = 50.
        paint.size = Vector2(glm::dot(glm::abs(paint.direction), Vector2(extent.size)));
    }
    if (paint.kind == Planks) paint.size = {128, 32};
    if (paint.kind == Planks || paint.kind == Dots) paint.shift = 0.5f;
    if (paint.kind == Planks || paint.kind == Tiles) paint.variation = 0.025f, paint.gap = 2;
    paint.gapColor = paint.colors[0] * Vector4(0.86f, 0.82f, 0.8f, 1);
}

class Painter {
public:
    explicit Painter(const Vector2& size) : size_(size) {}

    void Background(Raster& raster, const Source& paint, const Matrix4& toPixels) const {
        const Vector2 far = size_;
        // The corners lie at a whole size from the middle, twice as far as the picture's own, so
        // that the softened edge of this rectangle falls outside the raster.
        const Curve all{{{-far, 0}, {far.x, -far.y, 0}, {far, 0}, {-far.x, far.y, 0}}, true};
        raster.Draw(all, toPixels, {ReadPaint(paint, {{}, {size_, 0}})});
    }

    void Layer(Raster& raster, const Source& layer, const Matrix4& toPixels,
               const std::vector<Source>& arguments = {}) const {
        const Document::Descent descent(layer);
        for (const Matrix4& mirror : ReadMirrors(layer)) {
            for (const auto& [copy, placement] : ReadCopies(layer, arguments, kForward)) {
                // Read from the right: a point is placed as a copy first, then mirrored, then
                // brought to pixels, so a mirror reflects the placement too.
                Content(raster, copy, toPixels * mirror * placement);
            }
        }
    }

private:
    Paint ReadPaint(const Source& source, const Bounds& extent) const {
        if (!source.IsObject()) return {.colors = {source.Colour().ToVector()}};
        Paint paint{.period = size_};
        for (const auto& [key, kind] : kPaintKinds) {
            for (const Source& color : source[key].Items()) {
                paint.kind = kind;
                paint.colors.push_back(color.Colour().ToVector());
            }
        }
        if (paint.colors.empty()) source.Fail("expected a gradient or a pattern, with its colours");
        const bool downward = paint.kind == Paint::Kind::Linear;
        // Must be known before ApplyDefaults, which measures a linear gradient along it. As y
        // points up, -90 degrees lets a linear gradient run from top to bottom.
        paint.direction = OnCircle(source["angle"].Number(downward ? -90 : 0));
        ApplyDefaults(paint, extent);
        ReadStops(source["stops"], paint);
        paint.center = source["at"].Vector({paint.center, 0});
        // Paint::At divides by the size, so a figure without width or height must not bring it to
        // 0.
        paint.size = glm::max(Vector2(source["size"].Vector({paint.size, 0})), 0.01f);
        // One field serves two keys. The size has to be final by now, because the radius of dots
        // defaults to a sixth of it: 32 / 6 is about 5.3.
        paint.gap = paint.kind == Paint::Kind::Dots ? source["radius"].Number(paint.size.y / 6)
                                                    : source["gap"].Number(paint.gap);
        paint.gapColor = source["joint"].Colour(Color::FromVector(paint.gapColor)).ToVector();
        paint.shift = source["shift"].Number(paint.shift);
        paint.variation = source["vary"].Number(paint.variation);
        return paint;
    }

    void Content(Raster& raster, const Source& layer, const Matrix4& toPixels) const {
        // The choice is cast to Blending, so these names must stay in the order of that enum.
        const Brush brush{
            .opacity = Clamp01(layer["opacity"].Number(1)),
            .blending = Blending(layer["blend"].Choice({"over", "inside", "multiply", "erase"}))};
        if (const auto figure = FindOutline(layer, kFine)) {
            return Figure(raster, layer, *figure, toPixels, brush);
        }
        if (!layer["use"] && !layer["layers"]) layer.Fail("expected a figure, layers or use");

        // A group is drawn apart, so that what erases or stays inside does so within the group.
        Raster group(raster.Size());
        if (const Source name = layer["use"]) {
            Layer(group, layer.Owner().Find("define", name), toPixels, {layer["with"]});
        }
        for (const Source& child : layer["layers"].Items()) Layer(group, child, toPixels);
        // Opacity counts once for the finished group. Where two opaque figures overlap in a group
        // of opacity 0.5, only the upper one shows, at half strength; fading each child would let
        // the lower one through.
        raster.Draw(group, brush.opacity, brush.blending);
    }

    void Figure(Raster& raster, const Source& layer, const Curve& figure, const Matrix4& toPixels,
                Brush brush) const {
        const Source fill = layer["fill"], stroke = layer["stroke"];
        if (!fill && !stroke) layer.Fail("expected a fill or a stroke");
        const Bounds extent = ExtentOf(figure);
        const float width = stroke ? layer["width"].Positive(2) : 0;
        if (const Source shadow = layer["shadow"]) {
            Brush shade = brush;
            shade.paint = {.colors = {shadow["color"].Colour({0, 0, 0, 0.2f}).ToVector()}};
            // A filled figure casts a solid shadow, and one with only a stroke casts the shadow of
            // its line.
            shade.blur = shadow["blur"].Positive(4), shade.width = fill ? 0 : width;
            // The offset is applied before `toPixels`, so it is in the figure's plane and turns
            // and grows with the layer.
            raster.Draw(figure, glm::translate(toPixels, shadow["offset"].Vector({0, -2, 0})),
                        shade);
        }
        brush.blur = std::max(layer["blur"].Number(0), 0.0f);
        // The fill comes first, so that the inner half of the stroke covers its edge. A width of 0
        // tells the raster to fill.
        for (const auto& [paint, thickness] : {std::pair(fill, 0.0f), {stroke, width}}) {
            if (!paint) continue;
            brush.paint = ReadPaint(paint, extent), brush.width = thickness;
            raster.Draw(figure, toPixels, brush);
        }
    }

    Vector2 size_;
};

/// `setting` gives the picture's members by key.
std::string Draw(const std::function<Source(std::string_view)>& setting,
                 const std::vector<Source>& layerLists) {
    const Vector2 size = setting("size").Vector();
    const float resolution = setting("resolution").Positive(1);
    const Vector2 pixels = glm::round(size * resolution);
    if (std::min(pixels.x, pixels.y) < 1 || std::max(pixels.x, pixels.y) > kMaxPixels) {
        setting("size").Fail(fmt::format("must come to 1 to {} pixels", kMaxPixels));
    }
    Raster raster(pixels);
    // Puts the plane's origin in the middle of the raster. For a size of 64 by 32 at a resolution
    // of 2, the raster has 128 by 64 pixels, and the point (32, 16) lands on its corner (128, 64).
    const Matrix4 toPixels = ComposeMatrix({pixels / 2.0f, 0}, {}, Vector3(resolution));
    const Painter painter(size);
    if (const Source paint = setting("background")) painter.Background(raster, paint, toPixels);
    for (const Source& layers : layerLists) {
        for (const Source& layer : layers.Items()) painter.Layer(raster, layer, toPixels);
    }
    return raster.EncodePng();
}

}  // namespace

std::string DrawPicture(const Source& picture) {
    return Draw([&](std::string_view key) { return picture[key]; }, {picture["layers"]});
}

std::string CompilePicture(const Path& file, const FileReader& read) {
    Document document(file, read);
    std::string png = Draw([&](std::string_view key) { return document.Setting(key); },
                           document.Sections("layers"));
    // Comes after drawing, which has read the settings and layers by then. If this throws, no
    // picture is returned.
    document.RejectUnknownKeys();
    return png;
}

}  // namespace modeler

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/shell/page_canvas.h"

namespace host {

/// What the current GL context's default framebuffer showed at one moment.
class Picture {
public:
    static Picture Capture(int width, int height);

    /// Lays the canvas, of the same size, over the picture.
    void Cover(const PageCanvas& canvas);

    /// Whether it is all of one colour.
    bool Blank() const;

    /// How far the two differ in a rectangle, [left, top, right, bottom] in fractions of the
    /// picture from its top left corner: the mean of every channel's difference there, 0 to 255.
    /// Throws std::runtime_error for pictures of two sizes or a rectangle with no pixels.
    double Difference(const Picture& other, const std::array<double, 4>& area) const;

    /// The mean colour in such a rectangle: red, green and blue, 0 to 255. Throws
    /// std::runtime_error for a rectangle with no pixels.
    std::array<double, 3> Mean(const std::array<double, 4>& area) const;

    /// As a PNG. Throws std::runtime_error.
    void Save(const std::filesystem::path& file) const;

private:
    /// The pixels of such a rectangle: columns [left, right) and rows [bottom, top), counted from
    /// the bottom row. Throws std::runtime_error when it holds none.
    struct Span {
        int left, right, bottom, top;
    };
    Span SpanOf(const std::array<double, 4>& area) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgb_;  // The bottom row first.
};

}  // namespace host

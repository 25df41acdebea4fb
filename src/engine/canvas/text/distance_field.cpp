#include "engine/canvas/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFar = 1e10f;

/// Turns a grid of squared distances at the seeds into the squared distance to the nearest seed
/// everywhere, by the lower envelope of parabolas along each column and then each row.
class DistanceTransform {
public:
    explicit DistanceTransform(Vector2Int size)
        : size_(size),
          heights_(std::max(size.x, size.y)),
          starts_(heights_.size() + 1),
          apexes_(heights_.size()) {}

    void Run(std::vector<float>& grid) {
        for (int x = 0; x < size_.x; ++x) RunLine(&grid[x], size_.x, size_.y);
        for (int y = 0; y < size_.y; ++y) RunLine(&grid[y * size_.x], 1, size_.x);
    }

private:
    void RunLine(float* line, int stride, int length) {
        for (int i = 0; i < length; ++i) heights_[i] = line[i * stride];
        int last = 0;
        apexes_[0] = 0;
        starts_[0] = -kFar;
        for (int i = 1; i < length; ++i) {
            float start = 0;
            do {
                const int apex = apexes_[last];
                start = (heights_[i] - heights_[apex] + (i * i - apex * apex)) / (2 * (i - apex));
            } while (start <= starts_[last] && --last >= 0);
            apexes_[++last] = i;
            starts_[last] = start;
        }
        starts_[last + 1] = kFar;
        for (int i = 0, parabola = 0; i < length; ++i) {
            while (starts_[parabola + 1] < i) ++parabola;
            const int apex = apexes_[parabola];
            line[i * stride] = heights_[apex] + (i - apex) * (i - apex);
        }
    }

    Vector2Int size_;
    std::vector<float> heights_;
    std::vector<float> starts_;
    std::vector<int> apexes_;
};

}  // namespace

std::uint8_t EncodeDistance(float distance) {
    return static_cast<std::uint8_t>(Clamp01(0.5f + distance / (2 * kFieldSpread)) * 255 + 0.5f);
}

GlyphBitmap ToDistanceField(const GlyphBitmap& coverage) {
    // A partly covered pixel tells how far from its centre the edge lies.
    std::vector<float> toInk(coverage.texels.size());
    std::vector<float> toPaper(coverage.texels.size());
    for (std::size_t i = 0; i < coverage.texels.size(); ++i) {
        const int value = coverage.texels[i];
        const float depth = value / 255.0f - 0.5f;
        toInk[i] = value == 0 ? kFar : depth < 0 ? depth * depth : 0;
        toPaper[i] = value == 255 ? kFar : depth > 0 ? depth * depth : 0;
    }
    DistanceTransform transform(coverage.size);
    transform.Run(toInk);
    transform.Run(toPaper);

    GlyphBitmap field{.size = coverage.size / 2, .bounds = coverage.bounds};
    field.texels.reserve(field.size.x * field.size.y);
    const int width = coverage.size.x;
    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            float sum = 0;
            for (const int offset : {0, 1, width, width + 1}) {
                const int i = 2 * (y * width + x) + offset;
                sum += std::sqrt(toPaper[i]) - std::sqrt(toInk[i]);
            }
            field.texels.push_back(EncodeDistance(sum / 8));
        }
    }
    return field;
}

}  // namespace engine

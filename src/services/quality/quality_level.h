#pragma once

#include <boost/describe/enum.hpp>
#include <string>

namespace diorama {

/// A device's tier. The engine's quality levels have the same numbers.
enum class QualityLevel { None = -1, D, C, B, A, APlus, S };
BOOST_DESCRIBE_ENUM(QualityLevel, None, D, C, B, A, APlus, S)

/// 4 for the plainest assets, 2 for the usual ones and 0 for the finest.
constexpr int AssetQualityLevelOf(QualityLevel level) {
    if (level == QualityLevel::D) return 4;
    return level == QualityLevel::APlus || level == QualityLevel::S ? 0 : 2;
}

/// A tier's own rank among five, from 0 for the finest.
constexpr int DetailRankOf(QualityLevel level) {
    if (level == QualityLevel::None) return 1;
    return level == QualityLevel::S ? 0 : 4 - static_cast<int>(level);
}

/// From "Level1" to "Level5".
inline std::string DetailNameOf(QualityLevel level) {
    return "Level" + std::to_string(DetailRankOf(level) + 1);
}

}  // namespace diorama

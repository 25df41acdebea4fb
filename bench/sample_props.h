#pragma once

#include <iterator>

namespace diorama::bench {

/// A sample prop that benchmark rooms are furnished with, and its footprint in grid units.
struct SampleProp {
    const char* assetId;
    int width;
};

inline constexpr SampleProp kSampleProps[] = {{"130200100000000021", 4}, {"130200100000000005", 2},
                                              {"130200100000000008", 2}, {"130200100000000003", 4},
                                              {"130200100000000012", 2}, {"130200100000000014", 4},
                                              {"130200100000000007", 4}, {"130200100000000009", 4}};

}  // namespace diorama::bench

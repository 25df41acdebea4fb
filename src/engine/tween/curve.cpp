/*
 * Evaluates keyed curves as cubic pieces and converts them to and from JSON. Evaluate searches by
 * time, so the keys must be in rising order: Read enforces that, and code that fills `keys` itself
 * must keep to it.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace engine {

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 > time0 ? (value1 - value0) / (time1 - time0) : 0;
    return {{{time0, value0, slope, slope}, {time1, value1, slope, slope}}};
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    // The slopes left out are 0, so the curve is flat at both ends.
    return {{{time0, value0}, {time1, value1}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key later than `time`, so a time right on a key opens the piece after it and
    // `span` is above 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    const float span = next->time - last.time;
    // Slopes are per unit of time but Hermite wants them per piece: from (0, 0) to (2, 6) the
    // slope 3 becomes 6.
    return Hermite(last.value, last.outSlope * span, next->value, next->inSlope * span,
                   (time - last.time) / span);
}

}  // namespace engine

void base::Codec<engine::Curve>::Read(const Json& json, engine::Curve& curve, ReadContext&) {
    if (json.is_number()) {
        curve.keys = {{0, FromJson<float>(json)}};
        return;
    }
    const auto rows = FromJson<std::vector<std::vector<float>>>(json);
    curve.keys.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<float>& row = rows[i];
        if (row.size() != 2 && row.size() != 4) throw JsonError("a key has 2 numbers, or 4");
        engine::Curve::Key key{row[0], row[1]};
        if (row.size() == 4) key = {row[0], row[1], row[2], row[3]};
        if (i > 0) {
            engine::Curve::Key& last = curve.keys.back();
            if (key.time <= last.time) throw JsonError("the keys are not in order of time");
            const float slope = (key.value - last.value) / (key.time - last.time);
            // The chord's slope fills in just the sides whose row gave none, so short and long
            // rows can be mixed.
            if (rows[i - 1].size() == 2) last.outSlope = slope;
            if (row.size() == 2) key.inSlope = slope;
        }
        curve.keys.push_back(key);
    }
}

base::Json base::Codec<engine::Curve>::Write(const engine::Curve& curve, JsonMode) {
    std::vector<std::vector<float>> rows;
    for (const auto& key : curve.keys)
        rows.push_back({key.time, key.value, key.inSlope, key.outSlope});
    return ToJson(rows);
}

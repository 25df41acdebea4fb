/*
 * Finds the rating of a device by searching its reported model for the names in a table, turns a
 * rating's text into a QualityLevel, and picks the hardware name out of the processor text. The
 * Android and iOS lookups share FindRow and differ in the two columns they pass.
 */
#include "services/quality/device_info.h"

#include "base/text.h"

namespace diorama {
namespace {

// The order of the rows matters: with "AB-1" before "AB-12", the model "AB-12X" gets the row of
// "AB-1". The result points into `rows` and lives no longer than that table.
template <class Row>
const Row* FindRow(std::string_view deviceModel, std::span<const Row> rows,
                   std::string Row::* first, std::string Row::* second) {
    // An empty name is a part of every text, so it must not count.
    const auto names = [&](const std::string& name) {
        return !name.empty() && deviceModel.find(name) != std::string_view::npos;
    };
    const auto found = std::ranges::find_if(
        rows, [&](const Row& row) { return names(row.*first) || names(row.*second); });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

QualityLevel RatedDevice::ConvertRateNum() const {
    if (const auto level = ParseEnum<QualityLevel>(Level)) return *level;
    throw Error("'{}' is not a quality level", Level);
}

const DeviceInfoAndroid* DeviceInfoAndroid::GetCurrenDevice(
    std::string_view deviceModel, std::span<const DeviceInfoAndroid> rows) {
    return FindRow(deviceModel, rows, &DeviceInfoAndroid::DeviceModel, &DeviceInfoAndroid::Model);
}

const DeviceInfoIos* DeviceInfoIos::GetCurrenDevice(std::string_view deviceModel,
                                                    std::span<const DeviceInfoIos> rows) {
    return FindRow(deviceModel, rows, &DeviceInfoIos::CPUNameNumber, &DeviceInfoIos::CPUModel);
}

std::string AndroidCPUParser::Parse(std::string_view text) {
    for (const std::string_view line : Split(text, '\n')) {
        // The first such line decides: "Hardware : abc 1" gives "abc 1", and one without a colon
        // ends the search with an empty text.
        if (!line.starts_with("Hardware")) continue;
        const std::size_t colon = line.find(':');
        return colon == std::string_view::npos ? "" : std::string(Trim(line.substr(colon + 1)));
    }
    return {};
}

}  // namespace diorama

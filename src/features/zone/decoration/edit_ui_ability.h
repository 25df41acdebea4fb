#pragma once

#include <string>
#include <utility>

#include "base/delegate.h"
#include "base/task.h"
#include "bridge/async_service.h"
#include "entity/ability.h"
#include "features/zone/records.h"

namespace diorama {

/// A sample room that the owner saved: the answer of "sample_detail".
struct SimpleZoneInfoModel : Object {
    Ref<ZoneDataModel> sample_info;
    std::optional<std::string> sample_id;
    FIELDS(sample_info, sample_id)
};

/// The zone's decoration commands: save and discard (with the fix-ups of the owner's avatar that a
/// save needs), the undo history, reset to a plain room, turning the selection, and sample rooms.
/// The decoration panel calls them; they live on the zone and their waits end with it.
class PersonalZoneEditUIAbility final : public CSOAbilityComponent {
public:
    static constexpr char kSavePath[] = "/api/proxy/userspace/zone/save_decoration";
    static constexpr char kSampleDetailPath[] = "/api/proxy/userspace/zone/sample_detail";
    static constexpr char kSuitDetailPath[] = "/api/proxy/economy-api/asset/getspacesuitdetailv2";
    static constexpr char kSampleSavePath[] = "api/proxy/userspace/zone/sample_save";
    static constexpr char kSampleDelPath[] = "api/proxy/userspace/zone/sample_del";
    /// How long a discard waits for the server's copy of a room that changed meanwhile, seconds.
    static constexpr float kDiscardFetchSeconds = 5;
    /// How long a discard waits for the zone to leave the edit state before it applies the room
    /// anyway, seconds.
    static constexpr float kDiscardLeaveSeconds = 5;

    using SampleSaved = Action<bool, std::optional<std::string>, std::optional<std::string>>;

    /// A discard is under way, or its question is open: further return taps are ignored.
    bool isOnReturn = false;
    /// The most sample rooms that one user keeps.
    int MaxSampleSpaceNum = 20;

    // Save and discard

    /// Saves the edited room; on success takes the cover and leaves for the preview state. A
    /// refusal leaves the zone in the edit state with all of the owner's changes.
    Task<> OnClickDone();
    /// Leaves without saving, asking first when anything changed.
    void OnClickReturn();
    /// The room as the server has it now, and whether it could be fetched.
    Task<std::pair<Ref<ZoneInfoModel>, bool>> GetSpaceModel();

    void RecoverGift() const;
    void RemoveGiftAndNote() const;
    /// Drops the owner's seats, holds and bag entries whose furniture has gone or floats.
    void ResetAvatarBagAndMotion(SpaceAvatarModel& avatarModel) const;
    /// Finds the owner a place: its own, a free spot, or a seat. False when there is none.
    bool ResetAvatarPlacement(SpaceAvatarModel& avatarModel, const Ref<CObject>& room) const;

    // History

    /// Pushes the room as it is now.
    void SaveZoneData();
    void ClearZoneData();
    /// Undo and redo. Nothing without a document on that side.
    void RestoreZoneData();
    void ForwardZoneData();
    /// Keeps the colours that the room shows now in `doc`: they are not part of the history.
    void CorrectZoneData(ZoneDataModel& doc) const;
    /// Applies the built-in plain room; done once it is applied.
    Task<> OnClickResetToDefault();
    /// Turns the selected furniture, with whatever stands on it. False when it could not turn.
    bool OnClickRotate();

    // Sample rooms

    Task<std::pair<bool, Ref<SimpleZoneInfoModel>>> LoadSampleSpaceData(std::string sampleId);
    Task<std::pair<bool, Ref<ZoneInfoModel>>> LoadSampleOfficialSpaceData(std::string sampleId);
    /// Keeps the current room as a sample: callBack(ok, sample id, thumbnail path).
    Task<> OnSaveZoneSample(SampleSaved callBack);
    void OnRemoveZoneSample(const std::string& sampleId) const;

    /// The host's toast, and the light buzz that follows a change to the room.
    static void Toast(std::string_view text);
    static void WeakVibration();

    /// The built-in plain room.
    static Ref<ZoneInfoModel> DefaultSimpleInfo();

private:
    Task<> Discard();
    Task<> WatchReturnDialog(Ref<Object> dialog);
    void OnSaveFailed(const RemoteError& error, const std::string& ownerKey);
    void Cleanup(const std::string& ownerKey) const;
    Ref<CObject> Room() const;
    Ref<CObject> ZoneChild(std::string_view objectId) const;
    void Apply(const Ref<ZoneDataModel>& doc);

    bool discarding_ = false;
};

}  // namespace diorama

#pragma once

#include "avatar/model/actor.h"
#include "support/pack/sample_pack.h"

namespace test {

/// The mannequin's assets, besides those that DressupConst names. See mannequin/wardrobe.rows.
namespace Wardrobe {
inline const std::string kShirt = "900000000000000001", kShoes = "900000000000000002",
                         kHat = "900000000000000003", kHood = "900000000000000004",
                         kGhostHead = "900000000000000005", kLeftWand = "900000000000000006",
                         kLeftCup = "900000000000000007", kCape = "900000000000000008",
                         kTooNew = "900000000000000009", kBroken = "900000000000000010",
                         kMask = "900000000000000011", kPyjamas = "208330972897406977",
                         kBigFace = "900000000000000021", kFangs = "900000000000000022",
                         kRedSticker = "900000000000000031", kGreenSticker = "900000000000000033",
                         kMoustache = "900000000000000035", kStuds = "900000000000000041",
                         kSofa = "900000000000000051";
}  // namespace Wardrobe

/// Mounts, in place of the sample pack's packages, a flat figure whose measures are easy to check.
void MountMannequin(engine::StartOptions& options);

base::Ref<diorama::asset_user_info> UserWearing(const diorama::AssetIds& clothes, int sex = 1,
                                                const std::string& userId = "7");

/// Any fixture that has a running engine, with the mannequin mounted.
template <class Fixture>
class WithMannequin : public Fixture {
protected:
    using ActorRef = base::Ref<diorama::Actor>;

    WithMannequin() { MountMannequin(this->options); }

    /// A completed actor, with the default clothes wherever `clothes` leave room.
    ActorRef Dressed(const diorama::AssetIds& clothes = {},
                     diorama::BusinessType business = diorama::BusinessType::UserAvatar) {
        const auto actor = base::New<diorama::Actor>(UserWearing(clothes), business);
        Settle(actor);
        return actor;
    }

    /// Runs frames until the actor shows its dress state, with any defaults and its make-up.
    void Settle(const ActorRef& actor) {
        this->Await(actor->WaitInit());
        this->RunFrames(2);
        EXPECT_TRUE(this->RunUntil([&] { return actor->IsChanged() && actor->Wait()->IsDone(); }));
        this->RunFrames();
    }

    void Wear(const ActorRef& actor, const diorama::AssetIds& ids) {
        actor->Add(ids);
        Settle(actor);
    }

    void TakeOff(const ActorRef& actor, const std::string& id) {
        actor->Remove(id);
        Settle(actor);
    }
};

using MannequinTest = WithMannequin<HostTest>;

}  // namespace test

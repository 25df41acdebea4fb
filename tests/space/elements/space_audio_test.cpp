/*
 * Drives the space audio ability against a test host and checks the calls that reach it. Each
 * space id has its own playlist, current index and background music. SetMusic on a silent space
 * only stores the list, Play sends the current track to the host, and host events then end, pause
 * or resume it. Every play gets a new session id, which the end of a track must quote. Frames are
 * run after most steps so that calls and answers can pass before the checks.
 */
#include "space/elements/space_audio_ability.h"

#include <gmock/gmock.h>

#include "entity/entity.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using Audio = HostApi::AudioService;
using Action = ContainerActionComponent::ActionName;

Ref<new_content_info> Track(std::string id, std::string url, std::string space = "7") {
    const auto content = New<new_content_info>();
    content->content_id = std::move(id);
    content->space_id = std::move(space);
    content->music.push_back(
        {.music_name = "歌" + content->content_id, .music_url = std::move(url)});
    return content;
}

// The id also names the music file, so a test can tell from the address alone which track was
// played or downloaded.
ContentList Tracks(const std::vector<std::string>& ids, const std::string& space = "7") {
    ContentList list;
    for (const auto& id : ids) list.push_back(Track(id, "http://music/" + id + ".mp3", space));
    return list;
}

class SpaceAudioTest : public test::RootTest {
protected:
    SpaceAudioTest() {
        // Session ids count up from 1. The counter keeps the latest one, which EndTrack sends back
        // so that its event belongs to the current play.
        host->AnswerWith(Audio::kPlay, [this](const Json&) {
            return Json{{"sessionId", std::to_string(++sessions)}};
        });
        for (const auto action : {Audio::kStop, Audio::kPause, Audio::kResume})
            host->Answer(action);
        host->Answer(HostApi::DownloadService::kDownloadTask);
        // Added last, when the host already has an answer for each call set up above.
        audio = MyApp::Root()->AddAbility<SpaceAudioAbilityComponent>();
    }

    /// A music wall in the room of that space.
    Ref<CObject> Wall(const std::string& spaceId) {
        const auto room = CSO::Create("room" + spaceId);
        room->AddContext<SpaceIdContext>()->SpaceId = spaceId;
        room->Active(true);
        const auto wall = CSO::CreateWithParent(room, "wall");
        wall->AddComp<ContainerActionComponent>();
        rooms.push_back(room);
        return wall;
    }

    /// Plays the list from that index, and answers the host's play.
    void PlayFrom(const Ref<CObject>& wall, ContentList list, int index) {
        // The order matters: SetMusic chooses an index of its own, so the wanted one is written
        // after it and before Play reads it. The index must lie within the list.
        audio->SetMusic("7", wall, std::move(list));
        audio->GetSpaceAudio("7")->currPlayMusicIndex = index;
        audio->Play("7");
        RunFrames(2);
    }

    // Addresses in the order in which the host was asked to play them. Resuming is a separate call
    // and does not show up here.
    std::vector<std::string> Played() const {
        std::vector<std::string> urls;
        for (const Json& call : host->Sent(Audio::kPlay)) urls.push_back(call["url"]);
        return urls;
    }

    std::vector<std::string> Downloads() const {
        std::vector<std::string> urls;
        for (const Json& call : host->Sent(HostApi::DownloadService::kDownloadTask))
            urls.push_back(call["remoteUrl"]);
        return urls;
    }

    // Ends the latest play. There has to have been one, since the counter starts at 0 and that id
    // is never given out.
    void EndTrack() {
        host->SendEvent(HostEvent::kAudioStateChange,
                        {{"sessionId", std::to_string(sessions)}, {"code", 2003}});
        RunFrames(2);
    }

    int Index() const { return audio->GetSpaceAudio("7")->currPlayMusicIndex; }

    int sessions = 0;
    Ref<SpaceAudioAbilityComponent> audio;
    std::vector<Ref<CObject>> rooms;
    // Declared after rooms on purpose: the initialiser calls Wall, which pushes into that list,
    // and members are initialised in the order of their declaration.
    Ref<CObject> wall = Wall("7");
};

TEST_F(SpaceAudioTest, SettingAListStartsNothing) {
    audio->SetMusic("7", wall, Tracks({"a", "b", "c"}));
    RunFrames(2);
    EXPECT_TRUE(Played().empty());
    // Any index within the list will do, as the start is not fixed to the first track.
    EXPECT_GE(Index(), 0);
    EXPECT_LT(Index(), 3);
    // An empty space id is turned away, so no entry is made for it.
    audio->SetMusic("", wall, Tracks({"a"}));
    EXPECT_EQ(audio->GetSpaceAudio(""), nullptr);
}

TEST_F(SpaceAudioTest, PlayingTellsTheWallAndPreDownloadsTheNextTrack) {
    PlayFrom(wall, Tracks({"a", "b", "c"}), 1);
    EXPECT_THAT(Played(), ElementsAre("http://music/b.mp3"));
    EXPECT_THAT(Downloads(), ElementsAre("http://music/c.mp3"));
    EXPECT_TRUE(audio->IsPlaying());
    const auto action = wall->GetComp<ContainerActionComponent>();
    EXPECT_EQ(action->CurActionName, Action::RefreshPlayingMusic);
    EXPECT_EQ(action->CurContentInfo->content_id, "b");
}

TEST_F(SpaceAudioTest, ATrackEndPlaysTheNextAndTheListLoops) {
    // Index 2 is the last of three, so the next is index 0: a is downloaded ahead while c plays.
    // When c ends, a plays and b is downloaded.
    PlayFrom(wall, Tracks({"a", "b", "c"}), 2);
    EndTrack();
    EXPECT_EQ(Index(), 0);
    EXPECT_THAT(Played(), ElementsAre("http://music/c.mp3", "http://music/a.mp3"));
    EXPECT_THAT(Downloads(), ElementsAre("http://music/a.mp3", "http://music/b.mp3"));
}

TEST_F(SpaceAudioTest, ANextTrackAtTheSameAddressIsNotDownloaded) {
    ContentList list = {Track("a", "http://music/x.mp3"), Track("b", "http://music/x.mp3")};
    PlayFrom(wall, list, 0);
    // The check goes by address and not by content id: a and b are different tracks but share one
    // file.
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(SpaceAudioTest, DeletingATrackKeepsThePlaylistGoing) {
    struct Case {
        int current;
        std::string deleted;
        int index;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {2, "c", 0, {"c", "a"}},  // The playing last of three: the first plays.
        {0, "a", 0, {"a", "b"}},  // The playing first: the former second plays.
        {2, "a", 1, {"c"}},       // One before it: the index moves, the track plays on.
        {0, "z", 0, {"a"}},       // Not in the list.
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.deleted);
        // Clearing the calls makes Played list this case alone. StopAll is needed too: if the last
        // case still played, the new list would be treated as a change under a running track.
        host->calls.clear();
        audio->StopAll();
        PlayFrom(wall, Tracks({"a", "b", "c"}), test.current);
        audio->OnDeleteMusicNotification(test.deleted, "7");
        RunFrames(2);
        EXPECT_EQ(Index(), test.index);
        std::vector<std::string> played;
        for (const auto& id : test.played) played.push_back("http://music/" + id + ".mp3");
        EXPECT_EQ(Played(), played);
    }
}

TEST_F(SpaceAudioTest, ANoticeForASpaceThatIsNotPlayingChangesNothing) {
    // The list is set but never played, so the space is silent throughout.
    audio->SetMusic("7", wall, Tracks({"a", "b"}));
    audio->OnDeleteMusicNotification("a", "7");
    // The deletion is ignored while the space is silent, but the addition below is taken, and the
    // count goes from 2 to 3.
    EXPECT_EQ(audio->GetSpaceAudio("7")->Count(), 2);
    audio->OnAddMusicNotification(Track("n", "http://music/n.mp3"));
    EXPECT_EQ(audio->GetSpaceAudio("7")->Count(), 3);
    audio->OnAddMusicNotification(Track("n", "http://music/n.mp3", "8"));
    // Space 8 never had a list, and a notice alone does not create one.
    EXPECT_EQ(audio->GetSpaceAudio("8"), nullptr);
}

TEST_F(SpaceAudioTest, ANewListKeepsThePlayingTrackIfItHasIt) {
    PlayFrom(wall, Tracks({"a", "b", "c"}), 1);
    audio->SetMusic("7", wall, Tracks({"x", "y", "b"}));
    RunFrames(2);
    // The playing b moves from index 1 to index 2. The index follows it, and the host gets no
    // second play.
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Played().size(), 1);

    audio->SetMusic("7", wall, Tracks({"p", "q"}));
    RunFrames(2);
    ASSERT_EQ(Played().size(), 2);
    // The new list lacks b, so another track has to start; which of the two is left open.
    EXPECT_THAT(Played()[1], testing::AnyOf("http://music/p.mp3", "http://music/q.mp3"));
}

TEST_F(SpaceAudioTest, AnotherSpacesListLeavesThePlayingIndexAlone) {
    PlayFrom(wall, Tracks({"a", "b", "c"}), 2);
    // The other list also holds a track c, but at index 1. If it were matched against the track
    // playing in space 7, the index would move from 2 to 1.
    audio->SetMusic("8", Wall("8"), Tracks({"z", "c"}, "8"));
    EXPECT_EQ(Index(), 2);
}

TEST_F(SpaceAudioTest, TheHostPausesAndResumesOnlyThePlayingSpace) {
    PlayFrom(wall, Tracks({"a"}), 0);
    // Neither another space's id nor an empty one may pause space 7.
    host->SendEvent(SpaceAudioAbilityComponent::StopSpaceAudioEvent, {{"sid", "8"}});
    host->SendEvent(SpaceAudioAbilityComponent::StopSpaceAudioEvent, {{"sid", ""}});
    RunFrames(2);
    EXPECT_TRUE(host->Sent(Audio::kPause).empty());

    host->SendEvent(SpaceAudioAbilityComponent::StopSpaceAudioEvent, {{"sid", "7"}});
    RunFrames(2);
    EXPECT_EQ(host->Sent(Audio::kPause).size(), 1);
    EXPECT_TRUE(audio->AudioSource()->IsPaused());

    // The data is a JSON string here and an object in the events above; both forms are understood.
    host->SendEvent(SpaceAudioAbilityComponent::PlaySpaceAudioEvent, "{\"sid\":\"7\"}");
    RunFrames(2);
    EXPECT_EQ(host->Sent(Audio::kResume).size(), 1);
    EXPECT_TRUE(audio->IsPlaying());
}

TEST_F(SpaceAudioTest, WithoutTracksTheBackgroundMusicLoopsAndTheWallIsIdle) {
    const auto bgm = New<SpaceBgmModel>();
    bgm->BgmUrl = "http://music/bgm.mp3";
    audio->SetBgm("7", bgm);
    audio->SetMusic("7", wall, {});
    audio->Play("7");
    RunFrames(2);
    ASSERT_EQ(host->Sent(Audio::kPlay).size(), 1);
    EXPECT_EQ(host->Sent(Audio::kPlay)[0]["loopMode"], -1);
    const auto action = wall->GetComp<ContainerActionComponent>();
    EXPECT_EQ(action->CurActionName, Action::RefreshPlayingMusic);
    // The wall is told with no content, which means that none of its own tracks is playing.
    EXPECT_EQ(action->CurContentInfo, nullptr);

    // The background music of a space without a music wall is not the host's to pause.
    audio->SetBgm("9", bgm);
    audio->PlayBgm("9");
    host->SendEvent(SpaceAudioAbilityComponent::StopSpaceAudioEvent, {{"sid", "9"}});
    RunFrames(2);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(host->Sent(Audio::kPause).empty());
}

TEST_F(SpaceAudioTest, TheHostsSwitches) {
    PlayFrom(wall, Tracks({"a", "b", "c"}), 0);
    // In these calls 1 switches to the track with the given id, and 2 loads the list again from
    // the host.
    audio->UpdateMusic("a", "7", 1);  // Plays already.
    audio->UpdateMusic("c", "7", 1);
    RunFrames(2);
    EXPECT_THAT(Played(), ElementsAre("http://music/a.mp3", "http://music/c.mp3"));

    // A content that the list lacks leaves the space silent.
    audio->UpdateMusic("z", "7", 1);
    RunFrames(2);
    // The index falls to -1 and no new play is sent, so the count of plays stays at two.
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(Played().size(), 2);

    host->Answer(HostApi::ContentService::kGetFeedContents, ToJson(Tracks({"n", "m"})));
    const auto reload = audio->UpdateMusic("", "7", 2);
    Await(reload);
    EXPECT_EQ(audio->GetSpaceAudio("7")->Count(), 2);
    EXPECT_EQ(audio->GetSpaceAudio("7")->musicList->front()->content_id, "n");
}

TEST_F(SpaceAudioTest, AFailedListRequestGivesNoList) {
    host->Fail(HostApi::ContentService::kGetFeedContents, {.code = 500});
    // No value, rather than an empty list, so that a failed request can be told from a space
    // without tracks.
    EXPECT_EQ(Await(audio->RequestMusicList("7")), std::nullopt);

    host->Answer(HostApi::ContentService::kGetFeedContents, ToJson(Tracks({"a"})));
    const auto list = Await(audio->RequestMusicList("7"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1);
    EXPECT_EQ(host->Sent(HostApi::ContentService::kGetFeedContents).back()["feed_type"], 5);
}

TEST_F(SpaceAudioTest, RemovingThePlayingSpaceStopsIt) {
    PlayFrom(wall, Tracks({"a"}), 0);
    // Removal drops the entry and stops the host as well, which would otherwise play on with no
    // list behind it.
    audio->RemoveSpaceAudio("7");
    RunFrames(2);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(audio->GetSpaceAudio("7"), nullptr);
    EXPECT_EQ(host->Sent(Audio::kStop).size(), 1);
}

}  // namespace
}  // namespace diorama

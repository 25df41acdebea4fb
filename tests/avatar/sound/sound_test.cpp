/*
 * Plays sounds through SoundFacade against the development host and checks which events a source
 * raises and what state it is left in. A test gets a source, passes it to Watch(), steps frames,
 * and compares the order of the notes in `heard`. The session id arrives some time after the play
 * call, so the tests that need a session first run until it is filled. The wave files are written
 * to the temporary folder, and the tests remove them again.
 */
#include "avatar/sound/sound_facade.h"

#include <fstream>

#include "support/phone/phone_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;

/// A silent PCM wave file of that many seconds, at 8,000 one-byte samples a second.
Path WriteWave(const std::string& name, double seconds) {
    const Path file = std::filesystem::temp_directory_path() / name;
    // One byte a sample, so half a second is 0.5 * 8000 = 4000 bytes.
    const auto size = static_cast<std::uint32_t>(seconds * 8000);
    std::ofstream out(file, std::ios::binary);
    // Writes the lowest byte first, as the format demands, whatever the machine's own order: 8000
    // in four bytes is 40 1F 00 00 in hex.
    const auto word = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
    };
    out << "RIFF";
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    word(36 + size, 4);
    out << "WAVEfmt ";
    word(16, 4);
    // In order: PCM, one channel, samples a second, bytes a second, bytes a frame, bits a sample.
    word(1, 2), word(1, 2), word(8000, 4), word(8000, 4), word(1, 2), word(8, 2);
    out << "data";
    word(size, 4);
    // Eight-bit PCM is unsigned, so silence is the midpoint 0x80 and not zero.
    out << std::string(size, '\x80');
    return file;
}

/// The library's sounds, played out by the development host on its clock.
class SoundTest : public test::PhoneTest {
protected:
    using Source = Ref<IAudioSource>;

    /// Notes each turn of the source.
    Source Watch(Source source) {
        EXPECT_TRUE(source);
        // A missing source has already failed the test above; returning here avoids subscribing
        // through null.
        if (!source) return source;
        const auto note = [this](const char* what) {
            // Keeps just the pointer, which is enough because the names passed in are string
            // literals.
            return [this, what](const Source&) { heard.emplace_back(what); };
        };
        source->OnAudioStart += note("start");
        source->OnAudioEnd += note("end");
        source->OnAudioFailed += note("failed");
        source->OnAudioPause += note("pause");
        source->OnAudioResume += note("resume");
        return source;
    }

    IAudioSource::State StateOf(const Source& source) { return Await(source->GetState()); }

    std::vector<std::string> heard;
};

TEST_F(SoundTest, SessionPlaysForTheLengthOfItsFile) {
    const Path file = WriteWave("diorama_sound_test_half.wav", 0.5);
    const Source source =
        Watch(SoundFacade::Instance()->PlayNALocal(file.string(), 0, false, 0, true));
    ASSERT_TRUE(RunUntil([&] { return !source->SessionId.empty(); }));
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("start"));
    EXPECT_TRUE(StateOf(source).playing);

    // About half a second at 30 frames a second, which with the two frames before outlasts the
    // file.
    RunFrames(15);
    EXPECT_THAT(heard, ElementsAre("start", "end"));
    EXPECT_TRUE(source->SessionId.empty() && !source->IsPlaying());
    std::filesystem::remove(file);
}

TEST_F(SoundTest, PausedSessionKeepsItsPlaceUntilResumed) {
    const Source source = Watch(SoundFacade::Instance()->PlayRemote("http://127.0.0.1/loop.mp3", 0,
                                                                    /*loop=*/true, 0, true));
    ASSERT_TRUE(RunUntil([&] { return !source->SessionId.empty(); }));
    RunFrames(30);
    source->SetIsPaused(true);
    RunFrames(30);
    source->SetIsPaused(false);
    // Read after one second of play and one of pause, so it should be near 1000 milliseconds.
    const int position = StateOf(source).position;
    EXPECT_GT(position, 900);
    EXPECT_LT(position, 1500);  // Not the two seconds that have passed.

    RunFrames(200);  // It loops, and so never ends by itself.
    EXPECT_TRUE(StateOf(source).playing);
    Await(source->StopAsync());
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("start", "pause", "resume", "end"));
    EXPECT_TRUE(source->SessionId.empty());
}

// The host has no session to stop yet, or it is paused: the call is not even sent.
TEST_F(SoundTest, StopBeforeTheSessionOrWhilePausedDoesNothing) {
    const Source early =
        Watch(SoundFacade::Instance()->PlayRemote("http://127.0.0.1/early.mp3", 0, false, 0, true));
    // The early stop is not kept for later either: the session still opens, and "start" is heard.
    early->Stop();
    ASSERT_TRUE(RunUntil([&] { return !early->SessionId.empty(); }));
    early->SetIsPaused(true);
    RunFrames(2);
    early->Stop();
    RunFrames(2);
    EXPECT_THAT(phone.journal.Find({{"call", "AudioService/stop"}}), testing::IsEmpty());
    EXPECT_THAT(heard, ElementsAre("start", "pause"));
}

TEST_F(SoundTest, FailuresAreReportedAndEndTheSession) {
    const auto play = [&](const std::string& path) {
        // The lambda runs twice, and the notes of the first sound must not count for the second.
        heard.clear();
        const Source source = Watch(SoundFacade::Instance()->PlayNALocal(path, 0, false, 0, true));
        RunFrames(4);
        // Watch() subscribes after the play call has returned, so this also shows that a failure
        // is not raised inside that call.
        EXPECT_THAT(heard, ElementsAre("failed")) << path;
        EXPECT_TRUE(source->SessionId.empty() || !source->IsPlaying()) << path;
    };
    play("/nowhere/missing.wav");

    const Path file = WriteWave("diorama_sound_test_fail.wav", 1);
    // Given before the play call. The file itself exists, so the failure comes from the command
    // and not from a missing path.
    phone.services.FindCommand("fail_audio")->operator()(nullptr);
    play(file.string());
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace diorama

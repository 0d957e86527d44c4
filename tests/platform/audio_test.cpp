/*
 * Checks the sound layer in two ways: through the null backend, which records what each source was
 * told, and through a wave capture, whose recorded samples are measured for length and loudness.
 * The usual path is to open a capture, create a source on a named group, set and play it, and let
 * Finish hand back the recording or null. Sources, group volumes and the backend are static state
 * shared by all tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "support/WaveCapture.h"

namespace bw {
namespace {

// One second of a steady 440 Hz tone: its loud span is its length.
AudioClip Tone(double seconds = 1.0) {
    // Built at the capture's own sample rate, with one channel and a peak of 12000, which the
    // loudness checks start from.
    AudioClip clip;
    clip.channels = 1;
    clip.sampleRate = test::WaveCapture::kRate;
    // Cuts off a fraction of a sample, so a tone is never longer than asked for.
    const int n = static_cast<int>(seconds * clip.sampleRate);
    for (int i = 0; i < n; ++i)
        clip.samples.push_back(static_cast<short>(
            12000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / clip.sampleRate)));
    return clip;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { Audio::Reset(); }
    void TearDown() override { Audio::Reset(); }
};

TEST_F(AudioTest, PitchShortensOrLengthensATone) {
    // Sources are given this clip's address, so it is declared outside the loop and outlasts each
    // of them.
    const AudioClip tone = Tone();
    struct Case {
        float pitch;
        double seconds;
    };
    // The length is divided by the pitch: 1.5 turns one second into 2/3 s, and 0.5 stretches it to
    // 2 s.
    for (const Case c : {Case{1.0f, 1.0}, Case{1.5f, 2.0 / 3.0}, Case{0.5f, 2.0}}) {
        test::WaveCapture capture;
        ASSERT_TRUE(capture.Open());
        const int source = Audio::CreateSource(&tone, "Sounds");
        Audio::SetPitch(source, c.pitch);
        Audio::Play(source);
        const AudioClip* out = capture.Finish(source);
        ASSERT_NE(out, nullptr);
        EXPECT_NEAR(test::WaveCapture::LoudSpan(*out), c.seconds, 0.03) << "pitch " << c.pitch;
        // Shows that the tone was really heard at near full height, which a measured length alone
        // would not.
        EXPECT_GT(test::WaveCapture::Peak(*out), 8000) << "pitch " << c.pitch;
        // Drops this case's source and settings before the next capture opens.
        Audio::Reset();
    }
}

// A sample's height is the tone's peak times the source volume times the group gain. At 0 dB that
// is 12000 x 0.5 = 6000; -6 dB halves it to about 3000. At -80 dB the result must be exactly 0, a
// real silence and not just a very small gain.
TEST_F(AudioTest, GroupVolumeScalesItsSourcesAndMinus80IsSilence) {
    const AudioClip tone = Tone(0.3);
    struct Case {
        float db;
        int minPeak;
        int maxPeak;
    };
    // The tone's peak is 12000; the group's gain multiplies the source's 0.5.
    for (const Case c : {Case{0.0f, 5500, 6500}, Case{-6.0f, 2700, 3300}, Case{-80.0f, 0, 0}}) {
        test::WaveCapture capture;
        ASSERT_TRUE(capture.Open());
        Audio::SetGroupVolumeDb("Sounds", c.db);
        const int source = Audio::CreateSource(&tone, "Sounds");
        Audio::SetVolume(source, 0.5f);
        // Plays the same tone at full volume in another group that is silenced. If a group's gain
        // reached the wrong sources, this one would lift the peak above the limits.
        const int other = Audio::CreateSource(&tone, "Music");
        Audio::SetGroupVolumeDb("Music", Audio::kSilentDb);
        Audio::Play(source);
        Audio::Play(other);
        const AudioClip* out = capture.Finish(source);
        ASSERT_NE(out, nullptr);
        const int peak = test::WaveCapture::Peak(*out);
        EXPECT_GE(peak, c.minPeak) << c.db << " dB";
        EXPECT_LE(peak, c.maxPeak) << c.db << " dB";
        Audio::Reset();
    }
}

TEST_F(AudioTest, NullBackendRecordsGainPitchAndPlays) {
    const AudioClip tone = Tone(0.1);
    const int a = Audio::CreateSource(&tone, "Sounds");
    Audio::SetVolume(a, 0.5f);
    Audio::SetPitch(a, 1.25f);
    Audio::SetLoop(a, true);
    Audio::Play(a);
    Audio::Play(a);
    // Set after the source has started and must still reach it: -20 dB is a factor of 0.1, and
    // with the volume of 0.5 the recorded gain is 0.05.
    Audio::SetGroupVolumeDb("Sounds", -20.0f);
    const NullAudioBackend* null = Audio::Null();
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(Audio::DeviceName().empty());
    EXPECT_NEAR(null->At(0).gain, 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(null->At(0).pitch, 1.25f);
    EXPECT_TRUE(null->At(0).loop);
    EXPECT_EQ(null->At(0).plays, 2);
    EXPECT_EQ(Audio::Plays(a), 2);
    // A pitch of zero or below would stop the source: refused.
    Audio::SetPitch(a, 0.0f);
    // The refused value leaves the last valid pitch in force.
    EXPECT_FLOAT_EQ(Audio::Pitch(a), 1.25f);
}

// The source is created and given its pitch before any device is open, and must carry both over:
// 0.2 s at pitch 2 is heard as 0.1 s. After Finish the null backend is in place again and the play
// count goes on from 1 to 2.
TEST_F(AudioTest, SourcesMoveOntoAnOpenedDeviceAndBack) {
    const AudioClip tone = Tone(0.2);
    const int source = Audio::CreateSource(&tone, "Sounds");
    Audio::SetPitch(source, 2.0f);
    test::WaveCapture capture;
    ASSERT_TRUE(capture.Open());
    Audio::Play(source);
    const AudioClip* out = capture.Finish(source);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(test::WaveCapture::LoudSpan(*out), 0.1, 0.02);
    ASSERT_NE(Audio::Null(), nullptr);
    Audio::Play(source);
    EXPECT_EQ(Audio::Plays(source), 2);
}

TEST_F(AudioTest, PlayingOnceWarmAllocatesNothing) {
    const AudioClip tone = Tone(0.1);
    // Runs on the null backend first, then on an opened device, since each has a play path of its
    // own.
    for (bool device : {false, true}) {
        test::WaveCapture capture;
        if (device) {
            ASSERT_TRUE(capture.Open());
        }
        const int a = Audio::CreateSource(&tone, "Sounds");
        const int b = Audio::CreateSource(&tone, "Music");
        Audio::SetGroupVolumeDb("Sounds", 0.0f);
        Audio::SetGroupVolumeDb("Music", 0.0f);
        // The first play happens before the count is read, so anything set up on first use is not
        // counted.
        Audio::Play(a);
        if (test::MallocCount() < 0) GTEST_SKIP() << "the sanitizers keep their own allocator";
        const long long before = test::MallocCount();
        // Alternates the two sources while pitch climbs from 1.00 to 1.99 and the group switches
        // between silent and full, so the setters are measured along with Play.
        for (int i = 0; i < 100; ++i) {
            Audio::Play(i % 2 ? a : b);
            Audio::SetPitch(b, 1.0f + 0.01f * static_cast<float>(i));
            Audio::SetGroupVolumeDb("Sounds", i % 2 ? 0.0f : Audio::kSilentDb);
            Audio::IsPlaying(a);
        }
        EXPECT_EQ(test::MallocCount() - before, 0) << (device ? "wave device" : "null backend");
        Audio::Reset();
    }
}

TEST_F(AudioTest, AnUnreadableClipWarnsAndStaysSilent) {
    LogCapture log;
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "bw-no-such-sound.ogg";
    EXPECT_EQ(Audio::LoadClip(missing), nullptr);
    EXPECT_EQ(log.Count("cannot decode"), 1);
    EXPECT_EQ(Audio::LoadClip(missing), nullptr);  // decided once
    EXPECT_EQ(log.Count("cannot decode"), 1);
    // A source may be created without a clip, which is what a failed load returns. Playing it is
    // still counted, so callers need no check of their own.
    const int source = Audio::CreateSource(nullptr, "Sounds");
    Audio::Play(source);
    EXPECT_EQ(Audio::Plays(source), 1);
}

}  // namespace
}  // namespace bw

/*
 * Checks the sound service at three depths. Most tests build a Harness, create the service and
 * read the result back from the play counters, the stored settings and the source state held by
 * Audio::Null(). Others record the mixed output and measure its samples, or check the audio data
 * itself. The last fixture runs the whole game and reads its exit code, error lines and JSON
 * report. Settings that should act at start-up have to be in Prefs before CreateService.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/Audio.h"
#include "platform/audio/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/PlaySoundBtn.h"
#include "shell/audio/TurnButtons.h"
#include "shell/audio/Vibration.h"
#include "support/GameProcess.h"
#include "support/Harness.h"
#include "support/WaveCapture.h"

namespace bw {
namespace {

// Sources and play counters are static and outlive a test, so both are cleared before each one;
// otherwise exact counts such as one Main or two Jumps would include earlier plays.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Audio::Reset();
        AudioManager::ClearPlayed();
    }
    void TearDown() override { Audio::Reset(); }

    // The first entry with the name wins. A name absent from the list gives the music item instead
    // of failing, so a surprising gain or play count may belong to the music.
    static const AudioItem& Item(AudioNotifications name) {
        const auto data = Resources::Load<AudioData>("AudioData");
        for (const AudioItem& item : data->audios)
            if (item.name == name) return item;
        return data->audioMain;
    }
    // Reads the gain the source really has, not the item's configured volume, so a muted group
    // shows up as 0.
    static float Gain(const AudioItem& item) { return Audio::Null()->At(item.source).gain; }
};

TEST_F(AudioManagerTest, StartUpStoresTheDefaultsAndStartsTheMusic) {
    test::Harness h;
    LogCapture log;
    // Debug stays on just through the creation, whose start-up line the capture is searched for
    // below.
    Log::SetLevel(LogLevel::Debug);
    AudioManager::Play(AudioNotifications::Jump);  // no manager yet: nothing
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Jump), 0);
    AudioManager::CreateService();
    Log::SetLevel(LogLevel::Info);
    EXPECT_TRUE(log.Contains("AudioManager Initialize"));
    // The fallback of -1 tells a stored 1 apart from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(AudioManager::IS_SOUND, -1), 1);
    EXPECT_EQ(Prefs::GetInt(AudioManager::IS_MUSIC, -1), 1);
    ASSERT_NE(AudioManager::Main(), nullptr);
    EXPECT_TRUE(Audio::Null()->At(AudioManager::Main()->source).loop);
    // Nothing here plays Main by hand: creating the service must start it exactly once, and both
    // the source and the counter have to agree.
    EXPECT_EQ(Audio::Plays(AudioManager::Main()->source), 1);
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Main), 1);
    AudioManager::Play(AudioNotifications::Jump);
    AudioManager::Play(AudioNotifications::Jump);
    // Two, not three: the Jump asked for before the manager existed is not counted afterwards.
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Jump), 2);
    EXPECT_EQ(Audio::Plays(Item(AudioNotifications::Jump).source), 2);
    // A second manager destroys itself; the first one stays.
    AudioManager* first = AudioManager::Instance();
    h.scene().CreateObject("again")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), first);
}

TEST_F(AudioManagerTest, StoredSettingsMuteTheirGroupsAtStartUp) {
    struct Case {
        int sound, music;
    };
    // Only a stored 1 means on. The pair {7, 1} therefore expects the sounds muted and the music
    // audible, which a plain non-zero test would get wrong.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{7, 1}}) {
        test::Harness h;
        Audio::Reset();
        // Written after the harness is built and before the service is created, because this test
        // is about the values found at start-up and calls no setter later.
        Prefs::SetInt(AudioManager::IS_SOUND, c.sound);
        Prefs::SetInt(AudioManager::IS_MUSIC, c.music);
        AudioManager::CreateService();
        const bool soundOn = c.sound == 1, musicOn = c.music == 1;
        EXPECT_EQ(AudioManager::IsPlaySound(), soundOn);
        EXPECT_EQ(Gain(Item(AudioNotifications::Jump)) > 0.0f, soundOn) << c.sound;
        // Win is checked beside Jump because the one sound switch has to mute both of their
        // groups.
        EXPECT_EQ(Gain(Item(AudioNotifications::Win)) > 0.0f, soundOn) << "fatality group";
        EXPECT_EQ(Gain(*AudioManager::Main()) > 0.0f, musicOn) << c.music;
    }
}

TEST_F(AudioManagerTest, MusicPitchFollowsTheFeedSpeed) {
    test::Harness h;
    AudioManager::CreateService();
    AudioItemMain* main = AudioManager::Main();
    ASSERT_NE(main, nullptr);
    const float start = main->_startPitch;
    EXPECT_FLOAT_EQ(start, main->pitch);
    struct Case {
        float speed, pitch;
    };
    // The pitch moves by 0.05 for each unit of speed away from 2. Speed 6 gives (6 - 2) * 0.05 =
    // 0.2 above the start, and speed 1 gives 0.05 below it, so slower than the start speed is not
    // clamped.
    for (const Case c : {Case{2.0f, start}, Case{3.0f, start + 0.05f}, Case{6.0f, start + 0.2f},
                         Case{1.0f, start - 0.05f}}) {
        main->ChangePitch(c.speed);
        EXPECT_NEAR(Audio::Null()->At(main->source).pitch, c.pitch, 1e-5f) << c.speed;
    }
}

TEST_F(AudioManagerTest, JumpIsHeardForItsWholeLength) {
    test::Harness h;
    Prefs::SetInt(AudioManager::IS_MUSIC, 0);  // the music would cover the measure
    test::WaveCapture capture;
    // The capture is open before the service exists and before Play, so the recording includes the
    // very start of the jump.
    ASSERT_TRUE(capture.Open());
    AudioManager::CreateService();
    const AudioItem& jump = Item(AudioNotifications::Jump);
    const AudioClip* clip = Audio::LoadClip(Paths::AssetRoot() / "sound" / (jump.clip + ".ogg"));
    ASSERT_NE(clip, nullptr);
    AudioManager::Play(AudioNotifications::Jump);
    const AudioClip* out = capture.Finish(jump.source);
    ASSERT_NE(out, nullptr);
    EXPECT_GT(test::WaveCapture::Peak(*out), 5000);
    // As long as the file's own sound, give or take a mixing period.
    EXPECT_NEAR(test::WaveCapture::LoudSpan(*out, 100), test::WaveCapture::LoudSpan(*clip, 100),
                0.02);
    // A clip with next to no loud part would let the comparison above hold trivially, so the
    // file's own span needs a floor too.
    EXPECT_GT(test::WaveCapture::LoudSpan(*clip, 100), 0.1);
}

TEST_F(AudioManagerTest, SoundOffSilencesSoundsButNotMusic) {
    struct Case {
        bool music;
        bool heard;
    };
    // The two cases need each other. With the music off the peak must be exactly 0, which shows
    // Jump and Win are silent; with it on, the peak must pass 1000, which shows the sound switch
    // leaves the music alone.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        test::Harness h;
        Audio::Reset();
        Prefs::SetInt(AudioManager::IS_MUSIC, c.music ? 1 : 0);
        test::WaveCapture capture;
        ASSERT_TRUE(capture.Open());
        AudioManager::CreateService();
        // Switched while the service is running, unlike the start-up test, so the change must
        // reach live sources as well as the stored setting.
        AudioManager::SetIsPlaySound(false);
        EXPECT_EQ(Prefs::GetInt(AudioManager::IS_SOUND), 0);
        AudioManager::Play(AudioNotifications::Jump);
        AudioManager::Play(AudioNotifications::Win);
        // The recording is bounded by a length of time because looping music has no end of its
        // own.
        const AudioClip* out = capture.FinishAfter(0.5);
        ASSERT_NE(out, nullptr);
        if (c.heard)
            EXPECT_GT(test::WaveCapture::Peak(*out), 1000) << "the music plays on";
        else
            EXPECT_EQ(test::WaveCapture::Peak(*out), 0) << "sounds are silent";
        // Playback is dropped while this case's harness and capture are still alive, before the
        // next case builds new ones.
        Audio::Reset();
    }
}

TEST_F(AudioManagerTest, EverySoundIsShortAndTheMusicLoopsWithoutAClick) {
    const auto data = Resources::Load<AudioData>("AudioData");
    // These pointers lead into data, which has to stay loaded and unchanged until the loop is
    // done.
    std::vector<const AudioItem*> items{&data->audioMain};
    // Indexed by the enum value, so the last loop can name each notification that has no item.
    // This relies on the values running from 0 to kAudioNotificationsCount - 1.
    bool named[kAudioNotificationsCount] = {};
    for (const AudioItem& item : data->audios)
        items.push_back(&item);
    for (const AudioItem* item : items) {
        const std::string what(ToString(item->name));
        named[static_cast<int>(item->name)] = true;
        const AudioClip* clip =
            Audio::LoadClip(Paths::AssetRoot() / "sound" / (item->clip + ".ogg"));
        ASSERT_NE(clip, nullptr) << what;
        EXPECT_GT(test::WaveCapture::Peak(*clip), 8000) << what;
        // The ends are quiet, reached by a fade: no click when a sound starts, stops or wraps
        // around (a fraction of a millisecond at each end).
        constexpr size_t kEdge = 5;
        // Trimmed on copies, as the loaded clip is const. The head keeps the first five samples
        // and the tail the last five: of 1000 samples, the first 995 are erased.
        AudioClip head = *clip, tail = *clip;
        head.samples.resize(kEdge);
        tail.samples.erase(tail.samples.begin(), tail.samples.end() - static_cast<long>(kEdge));
        EXPECT_LT(test::WaveCapture::Peak(head), 500) << what;
        EXPECT_LT(test::WaveCapture::Peak(tail), 500) << what;
        // The music is recognised by address, not by name, and gets the opposite limits: it must
        // loop and last at least 4 seconds, while the others play once and end within 2.5.
        if (item == &data->audioMain) {
            EXPECT_TRUE(item->loop);
            EXPECT_GE(clip->Seconds(), 4.0);
        } else {
            EXPECT_FALSE(item->loop) << what;
            EXPECT_LE(clip->Seconds(), 2.5) << what;
        }
    }
    for (int i = 0; i < kAudioNotificationsCount; ++i)
        EXPECT_TRUE(named[i]) << ToString(static_cast<AudioNotifications>(i)) << " has no item";
}

TEST_F(AudioManagerTest, ABadAudioDataIsAnAssetErrorNamingTheKey) {
    const nlohmann::json good =
        nlohmann::json::parse(test::ReadText(Paths::AssetRoot() / "data" / "AudioData.json"));
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* key;
    };
    // Each case spoils one field of otherwise good data, so an error can only come from that
    // field. Together they cover unknown names, a clip that is missing or outside the sound
    // folder, wrong types and numbers out of range.
    const Case cases[] = {
        {"/audios/0/name", "Clack", "name"},
        {"/audios/1/clip", "no-such-sound", "clip"},
        {"/audios/1/clip", "../data/x", "clip"},
        {"/audios/2/mixerGroup", "Voices", "mixerGroup"},
        {"/audios/2/pitch", 0.0, "pitch"},
        {"/audios/2/pitch", "high", "pitch"},
        {"/audios/3/volume", 1.5, "volume"},
        {"/audioMain/loop", "yes", "loop"},
        {"/audioMain/startSpeed", -1.0, "startSpeed"},
        {"/mixer/groups/0/volume", "LoudVolume", "volume"},
        {"/mixer/groups/1/name", "Sounds", "name"},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = good;
        // Indexing with a pointer creates a missing member instead of failing, so a mistyped path
        // would add a field and leave the intended one intact.
        broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
        AudioData data;
        try {
            Resources::ReadFromText(data, broken.dump(), "AudioData");
            // A non-fatal failure, so the remaining cases still run. An exception of another type
            // is not caught here and fails the test.
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("AudioData.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
        }
    }
    // The control: the untouched text must load, or the rejections above would prove nothing. The
    // count of 11 has to change whenever an entry is added to or removed from the data file.
    AudioData data;
    EXPECT_NO_THROW(Resources::ReadFromText(data, good.dump(), "AudioData"));
    EXPECT_EQ(data.audios.size(), 11u);
}

TEST_F(AudioManagerTest, TogglesFlipStoreAndRedraw) {
    test::Harness h;
    AudioManager::CreateService();
    GameObject* row = h.scene().CreateObject("row");
    auto* button = row->AddComponent<Button>();
    auto* label = h.scene().CreateObject("label")->AddComponent<Text>("");
    auto* toggle = row->AddComponent<TurnSound>();
    // The label is set before the first frame, after which it must already show the stored state
    // without a press.
    toggle->_tmp = label;
    h.Frames(1);
    EXPECT_EQ(label->text(), "Sound: ON");
    button->Press();
    EXPECT_EQ(label->text(), "Sound: OFF");
    EXPECT_FALSE(AudioManager::IsPlaySound());
    EXPECT_EQ(Gain(Item(AudioNotifications::Jump)), 0.0f);
    button->Press();
    EXPECT_EQ(label->text(), "Sound: ON");
    EXPECT_GT(Gain(Item(AudioNotifications::Jump)), 0.0f);

    // Without a label the setting still changes.
    auto* music = h.scene().CreateObject("music")->AddComponent<TurnMusic>();
    auto* vibration = h.scene().CreateObject("vibration")->AddComponent<TurnVibration>();
    h.Frames(1);
    // These two objects have no Button, so Click is called directly. One click storing 0 also
    // shows that both settings began as on.
    music->Click();
    vibration->Click();
    EXPECT_EQ(Prefs::GetInt(AudioManager::IS_MUSIC), 0);
    EXPECT_EQ(Gain(*AudioManager::Main()), 0.0f);
    EXPECT_EQ(Prefs::GetInt(Vibration::IS_VIBRATION), 0);
    EXPECT_FALSE(Vibration::IsPlayVibration());
}

TEST_F(AudioManagerTest, PlaySoundBtnPlaysItsSoundOnClick) {
    test::Harness h;
    AudioManager::CreateService();
    GameObject* object = h.scene().CreateObject("gong");
    auto* button = object->AddComponent<Button>();
    object->AddComponent<PlaySoundBtn>(AudioNotifications::Gong);
    GameObject* plain = h.scene().CreateObject("plain");
    auto* plainButton = plain->AddComponent<Button>();
    // Built without an argument, the component must fall back to the Click sound.
    plain->AddComponent<PlaySoundBtn>();
    h.Frames(1);
    button->Press();
    plainButton->Press();
    // Exactly one of each also shows that neither button sets off the other's sound.
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Gong), 1);
    EXPECT_EQ(AudioManager::Played(AudioNotifications::Click), 1);
}

TEST_F(AudioManagerTest, VibrationPulsesOnlyWhileOnAndRemovesItselfWhenTimed) {
    test::Harness h;
    Vibration::SetIsPlayVibration(true);
    auto* timed = h.scene().CreateObject("timed")->AddComponent<Vibration>();
    timed->_type = EVibrationType::Heavy;
    timed->_destroySeconds = 0.5f;
    // Requests is a running total, so only the difference from here on is compared.
    int before = Haptics::Requests();
    h.Frames(10);
    // One request a frame. The ten frames have to fit inside the half second set above; at 60
    // frames a second they take about 0.17 s.
    EXPECT_EQ(Haptics::Requests() - before, 10);
    h.Seconds(0.6);
    EXPECT_EQ(h.scene().FindObjectOfType<Vibration>(), nullptr);

    // No lifetime is set on this one, so it must outlast the frames; being switched off stops its
    // requests but does not remove it.
    h.scene().CreateObject("steady")->AddComponent<Vibration>();
    Vibration::SetIsPlayVibration(false);
    before = Haptics::Requests();
    h.Frames(10);
    EXPECT_EQ(Haptics::Requests(), before);
    EXPECT_NE(h.scene().FindObjectOfType<Vibration>(), nullptr);
}

// The process id in the folder name keeps test processes running side by side apart. All runs of
// one test share the data folder inside it, so a later run starts from what an earlier one saved.
class AudioRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("bw-audio-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    test::GameRun Run(const std::string& env, const std::string& args) {
        return test::RunGame(env, args + " --data-dir '" + (dir / "data").string() + "'");
    }
    std::filesystem::path dir;
};

TEST_F(AudioRun, NoDeviceMeansOneWarningAndANormalRound) {
    // With only an unknown driver listed, OpenAL has no backend through which to open a device.
    test::WriteText(dir / "none.conf", "[general]\ndrivers=nosuchdriver\n");
    // ALSA itself, asked for a device that is not there, has its own complaints to silence.
    test::WriteText(dir / "alsa.conf", "[general]\ndrivers=alsa\n[alsa]\ndevice=bw-no-such-pcm\n");
    const std::string args =
        "--headless --seed 3 --scene 2 --autoplay --skip-tutorial --seconds 60 --report";
    struct Case {
        std::string env;
        int warnings;
    };
    // All four runs are headless, and only those with ALSOFT_CONF set are expected to warn. Naming
    // the null driver in the environment must not change the outcome.
    const Case cases[] = {
        {"ALSOFT_CONF='" + (dir / "none.conf").string() + "'", 1},
        {"ALSOFT_CONF='" + (dir / "none.conf").string() + "' ALSOFT_DRIVERS=null", 1},
        {"ALSOFT_CONF='" + (dir / "alsa.conf").string() + "'", 1},
        {"-u ALSOFT_CONF", 0},  // headless: no device is even asked for
    };
    for (const Case& c : cases) {
        const test::GameRun run = Run(c.env, args);
        ASSERT_EQ(run.code, 0) << c.env << "\n" << run.err;
        // Every line but the plain information ones: the one warning, nothing else.
        int warnings = 0, others = 0;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a prefix test.
            if (line.rfind("[warning] Audio:", 0) == 0)
                ++warnings;
            else if (line.rfind("[info]", 0) != 0)
                ++others;
        }
        EXPECT_EQ(warnings, c.warnings) << c.env << "\n" << run.err;
        EXPECT_EQ(others, 0) << c.env << "\n" << run.err;
        // Skips whatever was printed before the report: it finds the "scene" key, then steps back
        // to the nearest opening brace. Nothing but white space may follow the report, or the
        // parse throws.
        const auto report =
            nlohmann::json::parse(run.out.substr(run.out.rfind('{', run.out.find("\"scene\""))));
        EXPECT_TRUE(report["audio"]["device"].is_null());
        const auto& played = report["audio"]["played"];
        // Plays are counted even with no device to hear them. The music loops, so one start lasts
        // the whole run.
        EXPECT_EQ(played["Main"], 1);
        EXPECT_GT(played["Jump"].get<int>(), 0);
        EXPECT_GE(played["Jump"].get<int>(), report["avatar"]["jumps"].get<int>());
        EXPECT_GT(played["Like"].get<int>(), 0);
        // The guest's figures are the last round's; the sounds count the whole run.
        EXPECT_GE(played["Like"].get<int>(),
                  report["guest"]["likes"].get<int>() + report["guest"]["dislikes"].get<int>());
    }
}

}  // namespace
}  // namespace bw

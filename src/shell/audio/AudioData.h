// The sounds the game plays, as authored in the data asset "AudioData": the music item, the
// short sounds by name, and the mixer's groups with the volume each group listens to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AssetReader;
struct AudioClip;

enum class AudioNotifications : int {
    Main = 0,
    Click = 1,
    Jump = 2,
    Amazing = 3,
    Like = 4,
    Dead = 5,
    Blow = 6,
    Win = 7,
    Lose = 8,
    Spin = 9,
    Coin = 10,
    Gong = 11,
};
inline constexpr int kAudioNotificationsCount = 12;

std::string_view ToString(AudioNotifications name);
std::optional<AudioNotifications> AudioNotificationsFromString(std::string_view text);

// The mixer: each group plays its sources through one exposed volume (in decibels).
struct AudioMixer {
    struct Group {
        std::string name;
        std::string volume;
    };
    static constexpr std::array<std::string_view, 3> kVolumes = {"SoundsVolume", "FatalityVolume",
                                                                 "MusicVolume"};
    std::vector<Group> groups;

    const Group* Find(std::string_view name) const;
    // Sets an exposed volume: every group listening to it takes the level.
    void SetFloat(std::string_view volume, float db) const;
};

class AudioItem {
  public:
    virtual ~AudioItem() = default;

    AudioNotifications name = AudioNotifications::Click;
    std::string clip;  // file name under assets/sound/, without ".ogg"
    std::string mixerGroup;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;
    int source = -1;  // the mixer source that plays it, made once at start-up

    // Makes the item's source (once) through the first group named `mixerGroup`.
    virtual void SetAudioSource(const AudioMixer& mixer);
    void PlaySource() const;

    static void Read(AudioItem& item, const AssetReader& reader);
};

// The music: its pitch follows the feed speed.
class AudioItemMain : public AudioItem {
  public:
    float _increasMultiplier = 0.05f;
    float _startSpeed = 2.0f;
    float _startPitch = 1.0f;

    void SetAudioSource(const AudioMixer& mixer) override;
    void ChangePitch(float speed) const;

    static void Read(AudioItemMain& item, const AssetReader& reader);
};

struct AudioData {
    AudioItemMain audioMain;
    std::vector<AudioItem> audios;
    AudioMixer mixer;

    static void Read(AudioData& asset, const AssetReader& reader);
};

}  // namespace bw

/*
 * Reads the authored sounds, refusing values the game could not use, and later turns each item
 * into an audio source that can be played. Reading only fills in fields; no source exists until
 * SetAudioSource runs, which needs the mixer read beforehand to find the item's group. From then
 * on the source number held in the item is the link to the audio platform, and the mixer changes
 * loudness by group and not by item.
 */
#include "shell/audio/AudioData.h"

#include <cmath>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"

namespace bw {

namespace {
// Indexed by the enum's number, so the order here must follow AudioNotifications exactly. These
// texts are also what the asset's "name" fields are matched against, letter case included.
constexpr std::array<std::string_view, kAudioNotificationsCount> kNames = {
    "Main", "Click", "Jump", "Amazing", "Like", "Dead",
    "Blow", "Win",   "Lose", "Spin",    "Coin", "Gong"};

// Beyond these a sound is either inaudible or an octave-jumping mistake.
constexpr float kMaxPitch = 4.0f;

std::filesystem::path ClipFile(const std::string& clip) {
    return Paths::AssetRoot() / "sound" / (clip + ".ogg");
}
}  // namespace

std::string_view ToString(AudioNotifications name) {
    const int i = static_cast<int>(name);
    return i >= 0 && i < kAudioNotificationsCount ? kNames[static_cast<size_t>(i)] : "";
}

std::optional<AudioNotifications> AudioNotificationsFromString(std::string_view text) {
    for (int i = 0; i < kAudioNotificationsCount; ++i)
        if (kNames[static_cast<size_t>(i)] == text) return static_cast<AudioNotifications>(i);
    return std::nullopt;
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

// Goes by the volume a group listens to, not by the group's name, so one call may change several
// groups. A volume no group listens to changes nothing.
void AudioMixer::SetFloat(std::string_view volume, float db) const {
    for (const Group& g : groups)
        if (g.volume == volume) Audio::SetGroupVolumeDb(g.name, db);
}

void AudioItem::SetAudioSource(const AudioMixer& mixer) {
    // A source made earlier is kept, so a second call neither loads the clip again nor replaces
    // the source.
    if (source >= 0) return;
    const AudioMixer::Group* group = mixer.Find(mixerGroup);
    source = Audio::CreateSource(Audio::LoadClip(ClipFile(clip)), group ? group->name : "");
    Audio::SetLoop(source, loop);
    Audio::SetPitch(source, pitch);
    Audio::SetVolume(source, volume);
}

void AudioItem::PlaySource() const {
    if (source >= 0) Audio::Play(source);
}

void AudioItem::Read(AudioItem& item, const AssetReader& reader) {
    const std::string name = reader.String("name");
    const auto parsed = AudioNotificationsFromString(name);
    // The line that reads the parsed value relies on Fail not returning, since an unknown name
    // leaves it empty.
    if (!parsed) reader.Fail("name", "is '" + name + "', not a sound's name");
    item.name = *parsed;
    item.clip = reader.String("clip");
    // The tests run left to right, so the disk is asked only about a non-empty name without a
    // slash.
    if (item.clip.empty() || item.clip.find('/') != std::string::npos ||
        !std::filesystem::is_regular_file(ClipFile(item.clip)))
        reader.Fail("clip", "names no sound file sound/" + item.clip + ".ogg");
    item.mixerGroup = reader.String("mixerGroup");
    item.loop = reader.Bool("loop");
    item.pitch = reader.Float("pitch");
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The other range checks have the same form for the same reason.
    if (!(item.pitch > 0.0f && item.pitch <= kMaxPitch))
        reader.Fail("pitch", "must be above 0 and at most 4");
    item.volume = reader.Float("volume");
    if (!(item.volume >= 0.0f && item.volume <= 1.0f))
        reader.Fail("volume", "must be within 0 and 1");
}

void AudioItemMain::SetAudioSource(const AudioMixer& mixer) {
    // The base makes the same test, but it is needed here as well: on a repeated call the source's
    // pitch may already have been moved by ChangePitch, and it would be taken for the start pitch.
    if (source >= 0) return;
    AudioItem::SetAudioSource(mixer);
    _startPitch = Audio::Pitch(source);
}

// Linear in the speed and always worked out from the start pitch, so repeated calls do not add up.
// With the default start speed 2 and multiplier 0.05, a start pitch of 1 and speed 12 give (12 -
// 2) * 0.05 + 1 = 1.5.
void AudioItemMain::ChangePitch(float speed) const {
    Audio::SetPitch(source, (speed - _startSpeed) * _increasMultiplier + _startPitch);
}

void AudioItemMain::Read(AudioItemMain& item, const AssetReader& reader) {
    AudioItem::Read(item, reader);
    item._increasMultiplier = reader.Float("increasMultiplier", 0.05f);
    if (!(std::abs(item._increasMultiplier) <= 1.0f))
        reader.Fail("increasMultiplier", "must be within -1 and 1");
    item._startSpeed = reader.Float("startSpeed", 2.0f);
    if (!(item._startSpeed >= 0.0f && item._startSpeed <= 1000.0f))
        reader.Fail("startSpeed", "must be within 0 and 1000");
}

// The mixer is read first because checkGroup looks up each item's group in it. Both lists are
// cleared before filling, so reading into a used asset replaces its entries. Two sounds with the
// same name are accepted here; AudioManager decides between them.
void AudioData::Read(AudioData& asset, const AssetReader& reader) {
    const AssetReader mixer = reader.Child("mixer");
    asset.mixer.groups.clear();
    for (const AssetReader& g : mixer.Array("groups")) {
        AudioMixer::Group group{g.String("name"), g.String("volume")};
        if (group.name.empty()) g.Fail("name", "is empty");
        // The group is not in the list yet, so a match can only be an earlier one with the same
        // name.
        if (asset.mixer.Find(group.name)) g.Fail("name", "'" + group.name + "' is named twice");
        bool known = false;
        for (std::string_view v : AudioMixer::kVolumes)
            known = known || v == group.volume;
        if (!known)
            g.Fail("volume",
                   "is '" + group.volume + "', not SoundsVolume, FatalityVolume or MusicVolume");
        asset.mixer.groups.push_back(std::move(group));
    }
    auto checkGroup = [&asset](const AudioItem& item, const AssetReader& r) {
        if (!asset.mixer.Find(item.mixerGroup))
            r.Fail("mixerGroup", "is '" + item.mixerGroup + "', no group of the mixer");
    };
    const AssetReader main = reader.Child("audioMain");
    AudioItemMain::Read(asset.audioMain, main);
    checkGroup(asset.audioMain, main);
    asset.audios.clear();
    for (const AssetReader& r : reader.Array("audios")) {
        AudioItem item;
        AudioItem::Read(item, r);
        checkGroup(item, r);
        asset.audios.push_back(std::move(item));
    }
}

}  // namespace bw

// The process's sound mixer: named groups with a volume in decibels, and sources that play one
// decoded clip each through a group, with their own volume, pitch and loop. A source's gain is
// its volume times its group's gain. Behind it sits a backend: OpenAL Soft on a real device, or
// the null backend, which plays nothing and records what it was asked (headless runs, tests,
// and a machine with no sound device). Play counts are kept here, whichever backend runs.
//
// Nothing here allocates once the sources exist: playing, pitch and volume changes only pass
// numbers on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// A decoded clip: interleaved 16-bit samples.
struct AudioClip {
    std::vector<short> samples;
    int channels = 0;
    int sampleRate = 0;
    double Seconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0.0;
    }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // The output device's name; empty when nothing is heard.
    virtual std::string DeviceName() const = 0;
    // A source for `clip` (null: a source that stays silent). Returns the backend's handle.
    virtual int CreateSource(const AudioClip* clip) = 0;
    virtual void DestroySource(int handle) = 0;
    virtual void SetGain(int handle, float gain) = 0;
    virtual void SetPitch(int handle, float pitch) = 0;
    virtual void SetLoop(int handle, bool loop) = 0;
    virtual void Play(int handle) = 0;  // from the start, stopping a play in progress
    virtual void Stop(int handle) = 0;
    virtual bool IsPlaying(int handle) const = 0;
};

// Plays nothing; remembers the last gain, pitch and loop of each source and counts its plays.
class NullAudioBackend final : public AudioBackend {
  public:
    struct Source {
        bool alive = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        int plays = 0;
    };
    std::string DeviceName() const override { return {}; }
    int CreateSource(const AudioClip* clip) override;
    void DestroySource(int handle) override;
    void SetGain(int handle, float gain) override;
    void SetPitch(int handle, float pitch) override;
    void SetLoop(int handle, bool loop) override;
    void Play(int handle) override;
    void Stop(int handle) override;
    bool IsPlaying(int handle) const override;
    const Source& At(int handle) const { return sources_[static_cast<size_t>(handle)]; }

  private:
    std::vector<Source> sources_;
};

class Audio {
  public:
    // Volumes at or below this are silence, not a faint sound.
    static constexpr float kSilentDb = -80.0f;

    // Opens the system's default output through OpenAL Soft (its configuration, ALSOFT_CONF and
    // ALSOFT_DRIVERS, picks the driver). Without a device the mixer stays on the null backend:
    // one warning line, and the game goes on silent. Sources made before keep working.
    static bool OpenDevice();
    // Back to the null backend; the device, if any, is closed.
    static void CloseDevice();
    // The open device's name; empty when none is open.
    static std::string DeviceName();
    // The null backend in use, or null while a device plays (tests read what it recorded).
    static const NullAudioBackend* Null();

    // Volume groups. A group is made on first mention at 0 dB.
    static void SetGroupVolumeDb(std::string_view group, float db);
    static float GroupVolumeDb(std::string_view group);
    static float DbToGain(float db);

    // Decoded once per file and kept for the process; null (with a warning) when unreadable.
    static const AudioClip* LoadClip(const std::filesystem::path& file);

    // A source playing `clip` through `group`; ids are never reused.
    static int CreateSource(const AudioClip* clip, std::string_view group);
    static void DestroySource(int id);
    static void SetVolume(int id, float volume);
    static void SetPitch(int id, float pitch);
    static float Pitch(int id);
    static void SetLoop(int id, bool loop);
    static void Play(int id);
    static void Stop(int id);
    static bool IsPlaying(int id);
    static int Plays(int id);

    // Drops every source and group and closes the device (tests; the process end does too).
    static void Reset();
};

}  // namespace bw

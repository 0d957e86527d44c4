/*
 * Plays clips through numbered sources on top of a backend that can be swapped while the game
 * runs. The mixer keeps the lasting settings of each source and group, and the backend is told of
 * every change, so a new backend can be brought up to date from the records alone. Two numberings
 * are in use: callers hold ids, which index the mixer's sources, while each record holds a handle,
 * which indexes the backend's own list. Without a device a silent backend stands in, and the same
 * calls work on it. What is heard is the source's volume times its group's gain.
 */
#include "platform/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace bw {

// Handles are positions in sources_. Slots are not reused after DestroySource, so a handle keeps
// meaning the same source for the life of the backend.
int NullAudioBackend::CreateSource(const AudioClip*) {
    sources_.push_back(Source{});
    sources_.back().alive = true;
    return static_cast<int>(sources_.size()) - 1;
}
void NullAudioBackend::DestroySource(int handle) {
    sources_[static_cast<size_t>(handle)].alive = false;
}
void NullAudioBackend::SetGain(int handle, float gain) {
    sources_[static_cast<size_t>(handle)].gain = gain;
}
void NullAudioBackend::SetPitch(int handle, float pitch) {
    sources_[static_cast<size_t>(handle)].pitch = pitch;
}
void NullAudioBackend::SetLoop(int handle, bool loop) {
    sources_[static_cast<size_t>(handle)].loop = loop;
}
// Only counts the call; no sound has a length here, which is why IsPlaying below answers false
// even straight after Play.
void NullAudioBackend::Play(int handle) {
    ++sources_[static_cast<size_t>(handle)].plays;
}
void NullAudioBackend::Stop(int) {}
bool NullAudioBackend::IsPlaying(int) const {
    return false;
}

namespace {

// ALSA prints its own lines to stderr when there is no sound card; they would add to the one
// warning the mixer gives. OpenAL loads ALSA itself when it probes for it, so the handler is set
// on the same library loaded here, if the system has it at all.
#ifndef __EMSCRIPTEN__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// The static initialiser makes this run once however often a device is opened. The library is
// deliberately left loaded, since closing it could unload it and lose the handler.
void QuietAlsaErrors() {
    // A page's OpenAL plays through the browser: no ALSA, and no libraries to load.
#ifndef __EMSCRIPTEN__
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
        // No ALSA on this system means there is nothing to silence.
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaError);
        return true;
    }();
    (void)done;
#endif
}

class OpenAlBackend final : public AudioBackend {
  public:
    // Returns a backend whose context is current, or null with the reason in `why`. `why` is left
    // alone on success.
    static std::unique_ptr<OpenAlBackend> Open(std::string* why) {
        // The library's own complaints would add lines to the one warning below.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // Has to come before alcOpenDevice, which is where the probing that prints the lines takes
        // place.
        QuietAlsaErrors();
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) {
            *why = "no sound device could be opened";
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        // Covers both a context that was not created and one that could not be made current. The
        // context goes before the device it belongs to.
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            *why = "the sound device refused a mixing context";
            return nullptr;
        }
        // From here on the backend owns the device and context, so the early return further down
        // releases both through its destructor.
        auto backend = std::unique_ptr<OpenAlBackend>(new OpenAlBackend);
        backend->device_ = device;
        backend->context_ = context;
        // With the extension the name is that of the actual output; without it, only the plainer
        // device name is available.
        const ALCenum which = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")
                                  ? ALC_ALL_DEVICES_SPECIFIER
                                  : ALC_DEVICE_SPECIFIER;
        const ALCchar* name = alcGetString(device, which);
        backend->name_ = name && *name ? name : "OpenAL";
        // OpenAL Soft's null driver mixes into nothing: as good as no device.
        if (backend->name_ == "No Output") {
            *why = "the only sound device is OpenAL's null output";
            return nullptr;
        }
        return backend;
    }

    ~OpenAlBackend() override {
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. Both need the context, so it is released and destroyed only afterwards, and the
        // device is closed last.
        for (ALuint s : sources_)
            if (s) alDeleteSources(1, &s);
        for (auto& [clip, buffer] : buffers_)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string DeviceName() const override { return name_; }

    int CreateSource(const AudioClip* clip) override {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) source = 0;
        // A source that could not be made is stored as 0. It still takes a slot, so handles stay
        // equal to positions, and the other methods skip it.
        sources_.push_back(source);
        if (source) {
            // Relative to the listener and at distance zero, so mono clips are neither panned nor
            // weakened by distance.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            // With no usable buffer the source stays empty, and playing it makes no sound.
            if (ALuint buffer = BufferFor(clip))
                alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        }
        return static_cast<int>(sources_.size()) - 1;
    }
    void DestroySource(int handle) override {
        ALuint& s = sources_[static_cast<size_t>(handle)];
        if (s) alDeleteSources(1, &s);
        // Zeroing the slot makes later calls with this handle do nothing and keeps the destructor
        // from deleting the source again.
        s = 0;
    }
    void SetGain(int handle, float gain) override {
        if (ALuint s = At(handle)) alSourcef(s, AL_GAIN, gain);
    }
    void SetPitch(int handle, float pitch) override {
        if (ALuint s = At(handle)) alSourcef(s, AL_PITCH, pitch);
    }
    void SetLoop(int handle, bool loop) override {
        if (ALuint s = At(handle)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void Play(int handle) override {
        if (ALuint s = At(handle)) {
            // Rewinding first makes Play start from the beginning whatever state the source was
            // in.
            alSourceRewind(s);
            alSourcePlay(s);
        }
    }
    void Stop(int handle) override {
        if (ALuint s = At(handle)) alSourceStop(s);
    }
    bool IsPlaying(int handle) const override {
        ALuint s = At(handle);
        if (!s) return false;
        // Starting from stopped means a failed query reads as not playing.
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

  private:
    OpenAlBackend() = default;
    ALuint At(int handle) const { return sources_[static_cast<size_t>(handle)]; }
    // Uploads a clip once and shares the buffer among all sources that play it, keyed by the
    // clip's address. Returns 0 for a null or empty clip, or for one that is neither mono nor
    // stereo.
    ALuint BufferFor(const AudioClip* clip) {
        if (!clip || clip->samples.empty() || clip->channels < 1 || clip->channels > 2) return 0;
        if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes and the sample count already includes both channels: 100 stereo
        // frames are 200 samples, or 400 bytes with 2-byte shorts.
        alBufferData(buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(short)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
        // A failure is remembered as 0 too, so a clip that was refused is not uploaded again for
        // each new source.
        buffers_[clip] = buffer;
        return buffer;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string name_;
    std::vector<ALuint> sources_;
    std::map<const AudioClip*, ALuint> buffers_;
};

// Everything needed to recreate a source on another backend. The handle is the one field tied to
// the current backend, and Attach renews it.
struct SourceRecord {
    bool alive = false;
    const AudioClip* clip = nullptr;
    int group = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int plays = 0;
    int handle = -1;
};

struct Group {
    std::string name;
    float db = 0.0f;
};

// `device` is true exactly while `backend` is the OpenAL one; Audio::Null relies on this for its
// cast.
struct Mixer {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool device = false;
    std::vector<Group> groups;
    std::vector<SourceRecord> sources;
    std::map<std::filesystem::path, std::unique_ptr<AudioClip>> clips;

    // Finds a group or creates it at 0 dB, so it never fails. Groups are not removed one by one,
    // which keeps the indexes held by sources valid until Reset.
    int GroupIndex(std::string_view name) {
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i].name == name) return static_cast<int>(i);
        groups.push_back({std::string(name), 0.0f});
        return static_cast<int>(groups.size()) - 1;
    }
    // Gives null for an id that is out of range or destroyed, which is how the public calls come
    // to ignore such ids. The pointer goes into a vector and must not be kept across
    // Audio::CreateSource.
    SourceRecord* At(int id) {
        if (id < 0 || static_cast<size_t>(id) >= sources.size()) return nullptr;
        SourceRecord& s = sources[static_cast<size_t>(id)];
        return s.alive ? &s : nullptr;
    }
    // A volume of 0.5 in a group at -20 dB, a gain of 0.1, reaches the backend as 0.05.
    void ApplyGain(const SourceRecord& s) {
        backend->SetGain(s.handle,
                         s.volume * Audio::DbToGain(groups[static_cast<size_t>(s.group)].db));
    }
    // Makes the backend source and pushes the recorded settings to it. It does not start playback,
    // so a sound that was playing when the backend changed stays silent until the next Play.
    void Attach(SourceRecord& s) {
        s.handle = backend->CreateSource(s.clip);
        ApplyGain(s);
        backend->SetPitch(s.handle, s.pitch);
        backend->SetLoop(s.handle, s.loop);
    }
    // Every live source moves onto a new backend (a device opened or closed).
    void Switch(std::unique_ptr<AudioBackend> next, bool isDevice) {
        // The old handles mean something only to the old backend, so its sources are destroyed
        // before it is replaced. Dead records are skipped in both loops, so handles may part from
        // ids: with ids 0, 1 and 2 and id 1 destroyed, the new handles are 0 and 1.
        for (SourceRecord& s : sources)
            if (s.alive) backend->DestroySource(s.handle);
        backend = std::move(next);
        device = isDevice;
        for (SourceRecord& s : sources)
            if (s.alive) Attach(s);
    }
};

// Built on first use, with the silent backend already in place, so the Audio calls work before any
// OpenDevice.
Mixer& TheMixer() {
    static Mixer mixer;
    return mixer;
}

}  // namespace

bool Audio::OpenDevice() {
    Mixer& m = TheMixer();
    // Opening twice keeps the running device and the sounds on it.
    if (m.device) return true;
    std::string why;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(&why);
    if (!backend) {
        Log::Warning("Audio: " + why + "; the game plays silent");
        return false;
    }
    Log::Debug("Audio: playing on " + backend->DeviceName());
    m.Switch(std::move(backend), true);
    return true;
}

void Audio::CloseDevice() {
    Mixer& m = TheMixer();
    if (m.device) m.Switch(std::make_unique<NullAudioBackend>(), false);
}

std::string Audio::DeviceName() {
    return TheMixer().backend->DeviceName();
}

const NullAudioBackend* Audio::Null() {
    Mixer& m = TheMixer();
    // The cast holds because the backend is a NullAudioBackend whenever `device` is false.
    return m.device ? nullptr : static_cast<const NullAudioBackend*>(m.backend.get());
}

float Audio::DbToGain(float db) {
    // Written as a negated comparison so that NaN counts as silence too. Above the floor, every 20
    // dB is a factor of ten: -20 dB gives 10^-1, or 0.1.
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

void Audio::SetGroupVolumeDb(std::string_view group, float db) {
    Mixer& m = TheMixer();
    const int g = m.GroupIndex(group);
    m.groups[static_cast<size_t>(g)].db = db;
    // The group's level is part of each source's gain, so every live source in it has to be sent
    // its gain again.
    for (const SourceRecord& s : m.sources)
        if (s.alive && s.group == g) m.ApplyGain(s);
}

float Audio::GroupVolumeDb(std::string_view group) {
    Mixer& m = TheMixer();
    // Asking about an unknown group creates it and returns 0 dB.
    return m.groups[static_cast<size_t>(m.GroupIndex(group))].db;
}

// Decodes a whole file to 16-bit samples and caches it under the path as given. The mixer owns the
// clip, and the pointer stays good as the cache grows because each clip has its own allocation.
// Returns null when the file cannot be used.
const AudioClip* Audio::LoadClip(const std::filesystem::path& file) {
    Mixer& m = TheMixer();
    // A stored null counts as a hit, so a bad file is tried and warned about only once.
    if (auto it = m.clips.find(file); it != m.clips.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    SF_INFO info{};
    if (SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info)) {
        if (info.channels >= 1 && info.channels <= 2 && info.frames > 0 && info.samplerate > 0) {
            clip = std::make_unique<AudioClip>();
            clip->channels = info.channels;
            clip->sampleRate = info.samplerate;
            clip->samples.resize(static_cast<size_t>(info.frames) *
                                 static_cast<size_t>(info.channels));
            // Reads by frames, one sample per channel each. If fewer arrive than the header
            // promised, the resize below drops the unfilled tail, and a result of zero or less
            // leaves the clip empty, which is rejected further down.
            const sf_count_t got = sf_readf_short(f, clip->samples.data(), info.frames);
            clip->samples.resize(static_cast<size_t>(got > 0 ? got : 0) *
                                 static_cast<size_t>(info.channels));
        }
        sf_close(f);
    }
    if (!clip || clip->samples.empty()) {
        Log::Warning("Audio: cannot decode " + file.string() + "; it stays silent");
        clip.reset();
    }
    const AudioClip* result = clip.get();
    m.clips[file] = std::move(clip);
    return result;
}

int Audio::CreateSource(const AudioClip* clip, std::string_view group) {
    Mixer& m = TheMixer();
    SourceRecord s;
    s.alive = true;
    s.clip = clip;
    s.group = m.GroupIndex(group);
    // Attached before the record is copied into the list, so that the stored copy carries the
    // handle.
    m.Attach(s);
    m.sources.push_back(s);
    return static_cast<int>(m.sources.size()) - 1;
}

void Audio::DestroySource(int id) {
    Mixer& m = TheMixer();
    if (SourceRecord* s = m.At(id)) {
        m.backend->DestroySource(s->handle);
        // The record stays in the list as dead, so other ids do not shift and this one is not
        // given out again before Reset.
        s->alive = false;
    }
}

void Audio::SetVolume(int id, float volume) {
    Mixer& m = TheMixer();
    if (SourceRecord* s = m.At(id)) {
        s->volume = volume;
        m.ApplyGain(*s);
    }
}

void Audio::SetPitch(int id, float pitch) {
    Mixer& m = TheMixer();
    // Zero, negative, NaN and infinite pitches are ignored and the previous pitch stays.
    if (SourceRecord* s = m.At(id); s && pitch > 0.0f && std::isfinite(pitch)) {
        s->pitch = pitch;
        m.backend->SetPitch(s->handle, pitch);
    }
}

float Audio::Pitch(int id) {
    SourceRecord* s = TheMixer().At(id);
    // 0 can only mean there is no such source, since a live one starts at 1 and SetPitch accepts
    // nothing but positive values.
    return s ? s->pitch : 0.0f;
}

void Audio::SetLoop(int id, bool loop) {
    Mixer& m = TheMixer();
    if (SourceRecord* s = m.At(id)) {
        s->loop = loop;
        m.backend->SetLoop(s->handle, loop);
    }
}

void Audio::Play(int id) {
    Mixer& m = TheMixer();
    if (SourceRecord* s = m.At(id)) {
        // Counted in the record and not in the backend, so the total survives a change of device.
        ++s->plays;
        m.backend->Play(s->handle);
    }
}

void Audio::Stop(int id) {
    Mixer& m = TheMixer();
    if (SourceRecord* s = m.At(id)) m.backend->Stop(s->handle);
}

bool Audio::IsPlaying(int id) {
    Mixer& m = TheMixer();
    SourceRecord* s = m.At(id);
    return s && m.backend->IsPlaying(s->handle);
}

int Audio::Plays(int id) {
    SourceRecord* s = TheMixer().At(id);
    return s ? s->plays : 0;
}

// Returns to silence with no sources or groups, and ids start again from 0. Replacing the backend
// closes an open device. Decoded clips are kept, so pointers from LoadClip stay valid.
void Audio::Reset() {
    Mixer& m = TheMixer();
    m.backend = std::make_unique<NullAudioBackend>();
    m.device = false;
    m.sources.clear();
    m.groups.clear();
}

}  // namespace bw

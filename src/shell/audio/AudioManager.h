// Plays the music and the short sounds by name, and switches music and sounds on and off
// through the mixer's volumes. A scene-wide service that lives for the whole run; all its
// state is class-wide, so callers use the static members only.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Singleton.h"
#include "shell/audio/AudioData.h"

namespace bw {

class AudioManager : public Singleton<AudioManager> {
  public:
    static constexpr std::string_view IS_SOUND = "IsSound";
    static constexpr std::string_view IS_MUSIC = "IsMusic";

    // The process's one manager, made on first call and kept across scene loads.
    static AudioManager* CreateService();

    // From the start, on the sound's own source. Nothing without a manager or an item.
    static void Play(AudioNotifications name);

    // The stored settings (on only when stored as 1; nothing stored counts as on). Setting one
    // stores it and applies it to the mixer at once.
    static bool IsPlaySound();
    static void SetIsPlaySound(bool on);
    static bool IsPlayMusic();
    static void SetIsPlayMusic(bool on);
    // Apply a state to the mixer without storing it.
    static void PlaySound(bool on);
    static void PlayMusic(bool on);

    // The music item; null while there is none.
    static AudioItemMain* Main() { return _main; }

    // Sounds played since start-up, muted or not, heard or not (the run's report).
    static int Played(AudioNotifications name) { return _played[static_cast<size_t>(name)]; }
    static void ClearPlayed() { _played.fill(0); }

  protected:
    void Initialize() override;
    void OnDestroy() override;

  private:
    static inline std::shared_ptr<AudioData> _data;
    static inline std::array<AudioItem*, kAudioNotificationsCount> _sounds{};
    static inline AudioItemMain* _main = nullptr;
    static inline std::array<int, kAudioNotificationsCount> _played{};
};

}  // namespace bw

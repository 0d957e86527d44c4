/*
 * Loads the sound asset once the manager is initialized, gives the music and each distinct sound
 * its own source, applies the stored switches and starts the music. Play then finds a sound by its
 * enum number in a table of pointers. Those pointers and the music pointer lead into the loaded
 * asset, so they are valid only while it is held and are cleared together with it.
 */
#include "shell/audio/AudioManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"

namespace bw {

namespace {
constexpr float kOnDb = 0.0f;
// Off is a very low level, about one ten-thousandth of the amplitude, and not a stop: muted
// sources keep running, so music that is switched on again carries on.
constexpr float kOffDb = -80.0f;
}  // namespace

AudioManager* AudioManager::CreateService() {
    if (IsInitialized()) return Instance();
    AudioManager* manager = nullptr;
    {
        AwakeBatch batch;
        manager = CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        manager->_isDontDestroyOnLoad = true;
        batch.End();
    }
    return manager;
}

void AudioManager::Initialize() {
    _sounds.fill(nullptr);
    _main = nullptr;
    _data.reset();
    if (!Resources::Exists("AudioData")) return;  // no sound data: the game runs silent
    _data = Resources::Load<AudioData>("AudioData");
    _main = &_data->audioMain;
    _main->SetAudioSource(_data->mixer);
    // Taken by reference, because the table keeps the item's address and the source number must
    // land in that same item. The list must not grow or shrink afterwards.
    for (AudioItem& item : _data->audios) {
        AudioItem*& slot = _sounds[static_cast<size_t>(item.name)];
        // The later item is left without a source.
        if (slot) continue;  // of two items with one name the first wins
        item.SetAudioSource(_data->mixer);
        slot = &item;
    }
    if (!Prefs::HasKey(IS_SOUND)) Prefs::SetInt(IS_SOUND, 1);
    if (!Prefs::HasKey(IS_MUSIC)) Prefs::SetInt(IS_MUSIC, 1);
    // The levels are set before the music starts, so a player who turned it off does not hear its
    // beginning.
    PlaySound(IsPlaySound());
    PlayMusic(IsPlayMusic());
    _main->PlaySource();
    // The music is started directly and not through Play, so it is counted here, under the name
    // its item carries.
    ++_played[static_cast<size_t>(_main->name)];
    Log::Debug("AudioManager Initialize");
}

void AudioManager::OnDestroy() {
    // The state is class-wide, so an object that is not the current manager must leave it alone.
    if (Instance() != this) return;
    _sounds.fill(nullptr);
    _main = nullptr;
    _data.reset();
}

void AudioManager::Play(AudioNotifications name) {
    if (!IsInitialized()) return;
    const int i = static_cast<int>(name);
    if (i < 0 || i >= kAudioNotificationsCount) return;
    AudioItem* item = _sounds[static_cast<size_t>(i)];
    if (!item) return;
    item->PlaySource();
    ++_played[static_cast<size_t>(i)];
}

bool AudioManager::IsPlaySound() {
    return Prefs::GetInt(IS_SOUND, 1) == 1;
}

void AudioManager::SetIsPlaySound(bool on) {
    Prefs::SetInt(IS_SOUND, on ? 1 : 0);
    PlaySound(on);
}

bool AudioManager::IsPlayMusic() {
    return Prefs::GetInt(IS_MUSIC, 1) == 1;
}

void AudioManager::SetIsPlayMusic(bool on) {
    Prefs::SetInt(IS_MUSIC, on ? 1 : 0);
    PlayMusic(on);
}

void AudioManager::PlaySound(bool on) {
    // Without sound data there is no mixer to set. The setters have stored the choice by then, and
    // Initialize applies it when data is loaded.
    if (!_data) return;
    _data->mixer.SetFloat("SoundsVolume", on ? kOnDb : kOffDb);
    _data->mixer.SetFloat("FatalityVolume", on ? kOnDb : kOffDb);
}

void AudioManager::PlayMusic(bool on) {
    if (!_data) return;
    _data->mixer.SetFloat("MusicVolume", on ? kOnDb : kOffDb);
}

}  // namespace bw

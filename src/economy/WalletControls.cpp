/*
 * Connects buttons to the wallet and to the game's progress. Adding coins touches only the wallet,
 * while the unlock and the resets rewrite or clear progress as well.
 */
#include "economy/WalletControls.h"

#include "characters/ResetProgress.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "platform/core/Engine.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

void AddMoney::Awake() {
    _money = &Money::Instance();
}

// Falls back to the shared wallet when called before Awake has stored the pointer.
void AddMoney::Add(int value) {
    (_money ? *_money : Money::Instance()).Add(value);
}

// The changes are applied and saved before scene 0 loads, so the restarted game begins from them.
// Without a running engine only the data changes.
void UnlockAll::OnUnlock() {
    Apply();
    if (Engine* engine = Engine::Current()) engine->LoadScene(0);
}

void UnlockAll::Apply() {
    const auto& data = StateGame::data();
    if (data) {
        for (const auto& league : data->leagues) {
            if (!league) continue;
            league->completed = false;
            for (const auto& person : league->persons) {
                if (!person) continue;
                person->price.acquired = true;
                person->price.buyPersonAdvertising = 3;
                person->defeated = true;
                person->power.additionsStartLikes = 0;
            }
            // This has to follow the loop, which has just given the last character 3 like the
            // others.
            if (!league->persons.empty() && league->persons.back())
                league->persons.back()->price.buyPersonAdvertising = 5;
        }
        // Characters of the single roster become owned and lose their upgrades, but their defeated
        // mark is left alone.
        if (data->single)
            for (const auto& person : data->single->persons) {
                if (!person) continue;
                person->price.acquired = true;
                person->power.additionsStartLikes = 0;
            }
    }
    // The stored choice goes, and with it the pair the match state holds in memory.
    StateGame::Clear();
    Money::Instance().Clear();
    // Saving comes last so that the file holds the cleared choice along with the unlocked
    // characters.
    SaveGame::SaveData();
}

void ResetProgressBtn::OnReset() {
    // The wallet listens to the reset from its first use: make sure it is there to empty.
    Money::Instance();
    ResetProgress::Reset();
    FacebookManager::Event("Restart", "");
    FirebaseCustomEvents::LogSettingsRestartGame();
}

void ResetProgressBtn::OnResetFromTutorial() {
    ResetProgress::FullReset();
}

}  // namespace bw

#include "characters/ResetProgress.h"

#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/storage/Prefs.h"

namespace bw {

void ResetProgress::Reset() {
    // The match state listens from its first use. Were this that first use, the catalogue
    // would load the old save after the listeners ran and the save below would keep it.
    StateGame::data();
    if (OnResetAction.HasListeners()) OnResetAction.Invoke();
    SaveGame::SaveData();
    if (Engine* engine = Engine::Current()) engine->LoadScene(0);
}

void ResetProgress::FullReset() {
    if (OnFullResetAction.HasListeners()) OnFullResetAction.Invoke();
    Prefs::DeleteAll();
    Reset();
}

}  // namespace bw

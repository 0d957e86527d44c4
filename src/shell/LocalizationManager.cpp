/*
 * Builds the service object in code, unless an instance already exists, in which case that one is
 * returned. Tables are loaded before the language is chosen, since the choice depends on which
 * tables there are.
 */
#include "shell/LocalizationManager.h"

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "shell/SOLocalizer.h"

namespace bw {

void LocalizationManager::Initialize() {
    Localization::EnsureLoaded();
}

LocalizationManager* LocalizationManager::CreateService(std::string_view requestedLanguage) {
    if (IsInitialized()) return Instance();
    Localization::EnsureLoaded();
    Localization::SelectAtStartup(requestedLanguage);
    LocalizationManager* manager = nullptr;
    {
        AwakeBatch batch;
        GameObject* object = CreateGameObject("LocalizationManager");
        manager = object->AddComponent<LocalizationManager>();
        manager->_isDontDestroyOnLoad = true;
        auto* localizer = object->AddComponent<SOLocalizer>();
        localizer->CollectGameAssets();
        // The batch ends only after the persistence flag and the collected assets are set.
        batch.End();
        // Its first frame translates again; this pass serves what runs before that frame.
        localizer->UpdateLocalization();
    }
    return manager;
}

}  // namespace bw

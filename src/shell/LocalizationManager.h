// The localisation service: a scene-wide Singleton whose first instance loads the phrase
// tables and takes the start-up language (the --lang choice, else the stored one, else the
// system's when there is a table for it, else English). The application's copy survives
// scene loads and carries the SOLocalizer that keeps the shared data assets translated.
#pragma once

#include <string_view>

#include "platform/core/Singleton.h"

namespace bw {

class LocalizationManager : public Singleton<LocalizationManager> {
  public:
    // Loads the tables, picks the language and translates the data assets at once, so names
    // are in place before anything compares or shows them. A second call does nothing.
    static LocalizationManager* CreateService(std::string_view requestedLanguage = {});

  protected:
    void Initialize() override;
};

}  // namespace bw

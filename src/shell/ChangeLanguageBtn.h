// The settings button that steps through the languages: each click makes the next language of
// the package's list current (after the last comes the first) and says so through
// OnChangedLanguage. Its label reads "<caption>: <language name>".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class PhraseTable;
class Text;

class ChangeLanguageBtn : public Component {
  public:
    // Raised after a click changed the language.
    static inline Event<> OnChangedLanguage;

    Ref<Text> _label;  // optional
    std::string _curLang;
    std::vector<std::string> _langNames;
    std::map<std::string, const PhraseTable*> _dic;  // language name -> table
    int _curLangNumber = -1;

    void OnChangeLanguage();
    // The label again, in the current language.
    void Redraw();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    ListenerToken _token = 0;
    bool _bound = false;
};

}  // namespace bw

/*
 * Keeps a list of language names and an index into it, which a click moves forward before handing
 * the name to Localization. Awake records the current language and the tables, and Start needs
 * both to build the list and find the index. Redraw hangs on Localization's own event, so the
 * label can also follow a change made elsewhere.
 */
#include "shell/ChangeLanguageBtn.h"

#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ShellText.h"

namespace bw {

void ChangeLanguageBtn::Awake() {
    _curLang = Localization::CurrentName();
    _dic.clear();
    for (const PhraseTable& table : Localization::Languages())
        _dic[table.name] = &table;
}

void ChangeLanguageBtn::Start() {
    // The package's order, not the map's: English, Russian, Spanish.
    for (const PhraseTable& table : Localization::Languages())
        if (_dic.count(table.name)) _langNames.push_back(table.name);
    // Stays -1 when the current language is not in the list, and the first click then leads to
    // entry 0.
    _curLangNumber = -1;
    for (size_t i = 0; i < _langNames.size(); ++i)
        if (_langNames[i] == _curLang) _curLangNumber = static_cast<int>(i);
    if (!_bound) {
        if (auto* button = gameObject()->GetComponent<Button>())
            button->onClick.Subscribe([ref = Ref<ChangeLanguageBtn>(this)] {
                // The Ref is looked up at click time, so the handler does nothing once the
                // component is gone.
                if (ChangeLanguageBtn* self = ref.Get()) self->OnChangeLanguage();
            });
        _bound = true;
    }
    Redraw();
}

void ChangeLanguageBtn::OnEnable() {
    _token = Localization::OnLanguageChanged().Subscribe([ref = Ref<ChangeLanguageBtn>(this)] {
        if (ChangeLanguageBtn* self = ref.Get()) self->Redraw();
    });
}

void ChangeLanguageBtn::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(_token);
    _token = 0;
}

void ChangeLanguageBtn::OnDestroy() {
    // The event is static and outlives this component, so its listeners are dropped here.
    OnChangedLanguage.Clear();
}

void ChangeLanguageBtn::OnChangeLanguage() {
    // With an empty list even the fallback index 0 below would be out of range.
    if (_langNames.empty()) return;
    const int count = static_cast<int>(_langNames.size());
    // With three languages 0 goes to 1, while 2 wraps to 0 because 2 + 1 equals the count.
    _curLangNumber = _curLangNumber + 1 == count ? 0 : _curLangNumber + 1;
    // A current language missing from the list (-1, or a list that shrank) starts at the first.
    if (_curLangNumber < 0 || _curLangNumber >= count) _curLangNumber = 0;
    _curLang = _langNames[static_cast<size_t>(_curLangNumber)];
    Localization::SetCurrent(_curLang);
    OnChangedLanguage.Invoke();
}

void ChangeLanguageBtn::Redraw() {
    Text* label = _label.Get();
    if (!label) return;
    label->SetText(ShellText::Get("settings_language") + ": " + Localization::CurrentName());
}

}  // namespace bw

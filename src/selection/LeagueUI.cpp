/*
 * Puts a league's name in a label and, by two switches, its picture and colour in the background.
 * Setting a league fills everything, while a language change while enabled rewrites only the
 * label.
 */
#include "selection/LeagueUI.h"

#include "characters/LeagueSO.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ChangeLanguageBtn.h"

namespace bw {

void LeagueUI::SetLeague(std::shared_ptr<LeagueSO> league) {
    _league = std::move(league);
    Assign();
}

void LeagueUI::OnEnable() {
    // The listener holds a Ref and checks it on each call, so a destroyed label is skipped.
    _languageToken = ChangeLanguageBtn::OnChangedLanguage.Subscribe([self = Ref<LeagueUI>(this)] {
        if (LeagueUI* s = self.Get()) s->UpdateLocalization();
    });
}

void LeagueUI::OnDisable() {
    if (_languageToken) ChangeLanguageBtn::OnChangedLanguage.Unsubscribe(_languageToken);
    _languageToken = 0;
}

void LeagueUI::Assign() {
    if (!_league) return;
    if (Text* label = _labelTxt.Get()) label->SetText(_league->name + " ");
    ApplyLook();
}

void LeagueUI::ApplyLook() {
    Image* background = _background.Get();
    if (!background || !_league) return;
    if (_changeSprite) background->SetSprite(_league->descriptionBack);
    if (_changeColor) background->color = _league->color;
}

void LeagueUI::UpdateLocalization() {
    // With no league this blanks the label, whereas Assign leaves the old text.
    if (Text* label = _labelTxt.Get()) label->SetText(_league ? _league->name : std::string());
}

}  // namespace bw

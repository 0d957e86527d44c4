#include "selection/LeagueUISelectScene.h"

#include "characters/LeagueSO.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Text.h"

namespace bw {

std::string LeagueUISelectScene::Label(std::string_view name, std::string_view word,
                                       std::string_view language) {
    std::string out;
    // Spanish, like Russian, puts the word first: "Liga Vecinos", never "Vecinos Liga".
    if (language == "Russian" || language == "Spanish") {
        out.append(word).append(" ").append(name);
    } else {
        out.append(name).append(" ").append(word);
    }
    return out;
}

std::string LeagueUISelectScene::LanguageOfCode(std::string_view code) {
    if (code == "ru") return "Russian";
    if (code == "es") return "Spanish";
    return Localization::CurrentName();
}

void LeagueUISelectScene::ShowLabel() {
    _addLabel = Localization::Translate("Leagues/League");
    // The tables name a language in its own words; the word order goes by its code.
    const std::string language = LanguageOfCode(Localization::CurrentCode());
    if (Text* label = _labelTxt.Get())
        label->SetText(Label(_league ? _league->name : std::string(), _addLabel, language));
}

void LeagueUISelectScene::Assign() {
    ShowLabel();
    ApplyLook();
}

void LeagueUISelectScene::UpdateLocalization() {
    ShowLabel();
}

}  // namespace bw

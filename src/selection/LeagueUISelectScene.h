// The selection screen's league label: the name together with the word for "league", in the
// order the language puts them.
#pragma once

#include <string>
#include <string_view>

#include "selection/LeagueUI.h"

namespace bw {

class LeagueUISelectScene : public LeagueUI {
  public:
    std::string _addLabel;

    // "League Campus" in Russian and Spanish word order, "Campus League" otherwise.
    // "Russian" or "Spanish" for their codes (the word-first languages), else the table's name.
    static std::string LanguageOfCode(std::string_view code);
    static std::string Label(std::string_view name, std::string_view word,
                             std::string_view language);

    void Assign() override;
    void UpdateLocalization() override;

  private:
    void ShowLabel();
};

}  // namespace bw

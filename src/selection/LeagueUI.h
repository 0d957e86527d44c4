// A league's label: its name, and optionally its banner picture and colour behind it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class Image;
class LeagueSO;
class Text;

class LeagueUI : public Component {
  public:
    Ref<Text> _labelTxt;
    Ref<Image> _background;
    bool _changeSprite = false;
    bool _changeColor = false;

    const std::shared_ptr<LeagueSO>& league() const { return _league; }
    // Stores the league and shows it.
    void SetLeague(std::shared_ptr<LeagueSO> league);

    virtual void Assign();
    // The label again in the current language (the league's name may have been rewritten).
    virtual void UpdateLocalization();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyLook();
    std::shared_ptr<LeagueSO> _league;

  private:
    ListenerToken _languageToken = 0;
};

}  // namespace bw

// Over-scrolling the character row past its first character moves the league row one league
// back, past its last one forward. The drag that did it ends there.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class LeagueScrollerItem;
class LeagueScrollerItems;
class PlayerScrollerItem;
class RectTransform;
class ScrollRect;

class PlayerScrollerChangeLeague : public Component {
  public:
    Ref<LeagueScrollerItems> _leagueItems;
    Ref<ScrollRect> _scrollView;
    Ref<RectTransform> _content;
    // How far inside the content's half width the over-scroll counts, in canvas units.
    float _delta = 100.0f;

    // Ignores a missing item; otherwise stops the character row and nudges the league row.
    void ChangeLeague(LeagueScrollerItem* item);
    void EnableScrollView();
    void ChangePlayer(PlayerScrollerItem* item);

    float centerForNext() const { return _centerForNext; }
    float centerForPrev() const { return _centerForPrev; }

  protected:
    void Update() override;

  private:
    float _width = -1.0f;
    float _centerForNext = 0.0f;
    float _centerForPrev = 0.0f;
};

}  // namespace bw

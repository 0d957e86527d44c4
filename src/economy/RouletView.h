// The prize wheel's screen: the disc of prize segments, the free spin, the advert spins, the
// spins left and the close button. A spin turns the disc several times with an ease while the
// pointer ticks over the segment borders; the segment nearest the top then wins and pays.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdvertisingActions.h"

namespace bw {

class Button;
class GameObject;
class RouletItem;
class RouletProxy;
class Text;
class Transform;

// What the wheel paid in this process, for the run's report.
struct RouletLog {
    int spins = 0;
    std::vector<int> prizes;
    static RouletLog& Last();
};

class RouletView : public Component, public IAdvertisingActions {
  public:
    Ref<GameObject> _circle;  // the rotating disc; segments are its children
    Ref<Text> _turnCountTxt;
    Ref<GameObject> _buttonsBlock;
    Ref<Button> _btnSpin;
    Ref<Button> _btnAds;
    Ref<Button> _closeBtn;
    Ref<GameObject> _panel;    // shown while open (the screen's "Open" state)
    Ref<GameObject> _pointer;  // ticks over each segment border
    Ref<GameObject> _winGlow;  // marks the segment won last
    RouletProxy* _rouletProxy = nullptr;
    float _segmentRadius = 270.0f;

    bool IsSpinning() const { return _isSpinning; }
    void SetIsSpinning(bool spinning);
    bool IsOpen() const;

    void Build();
    void StartSpin();
    void EndSpin();
    RouletItem* CheckNearestItem() const;
    void OnOpen();
    void OnClose();
    void Refresh();

    void StartVideo() override {}
    void GetReward() override;
    void Refresh(bool enable) override;

    const std::vector<Ref<RouletItem>>& items() const { return _rouletItems; }
    RouletItem* curItem() const { return _curItem.Get(); }

    // The unsigned angle (0 … 180) between the screen's up and a direction turned by
    // `degrees`; and among such turns the nearest to the top, the later one on a tie.
    static float AngleFromTop(float degrees);
    static int NearestIndex(std::span<const float> turns);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float SegmentTurn(size_t i) const;
    int BorderIndex(float discDegrees) const;

    std::vector<int> _rewardsValues;
    std::vector<Ref<RouletItem>> _rouletItems;
    Ref<RouletItem> _curItem;
    bool _isSpinning = false;
    bool _built = false;
    int _lastBorder = 0;
    float _tick = 0.0f;
    ListenerToken _closeToken = 0;
};

}  // namespace bw

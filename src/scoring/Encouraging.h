// Praise for staying on one of the player's own Good items: every PeriodShow-th addition on it
// (landings and combo extras alike) flashes the next, warmer praise picture, plays "Amazing"
// and counts towards the praise achievement.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class AContent;
class AdderLike;
class Image;

// The praise pictures in order of warmth, and how many additions earn the next one.
struct EncouragingData {
    int _periodShow = 5;
    // Sprite names; the localisation puts in the current language's pictures.
    std::array<std::string, 3> _encouragingImages{"praise_1", "praise_2", "praise_3"};

    int PeriodShow() const { return _periodShow; }
    // 1-based; empty past the last picture.
    std::string_view GetImage(int index) const {
        if (index < 1 || index > static_cast<int>(_encouragingImages.size())) return {};
        return _encouragingImages[static_cast<size_t>(index - 1)];
    }
};

// The round's praise picture: fades in over 0.25 s, then out over 0.25 s (unscaled, so the
// slow-motion pause does not hold it on screen).
class EncouragingView : public Component {
  public:
    void Show(std::string_view image);
    void DeactivateImages();
    std::string_view Shown() const;
    float Opacity() const { return _opacity; }

    Image* _encouragingImg = nullptr;

  protected:
    void Update() override;

  private:
    enum class Phase { Hidden, In, Out };
    Phase _phase = Phase::Hidden;
    float _opacity = 0.0f;
    void Apply();
};

class EncouragingProxy {
  public:
    static EncouragingProxy& Instance();
    const EncouragingData& Data() const { return _data; }
    EncouragingData& MutableData() { return _data; }
    // The scene's praise view, looked up again once the remembered one is gone.
    EncouragingView* View();

  private:
    EncouragingData _data;
    Ref<EncouragingView> _view;
};

class Encouraging : public Component {
  public:
    void Check(AContent* content);
    int Praises() const { return _praises; }
    int CurTouches() const { return _curTouches; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Praise(int number);

    const EncouragingData* _data = nullptr;
    AdderLike* _adder = nullptr;
    int _periodShow = 5;
    int _curTouches = 0;
    Ref<AContent> _curContent;
    ListenerToken _addToken = 0;
    int _praises = 0;
};

}  // namespace bw

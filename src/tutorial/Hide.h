// What a lesson step takes away while it runs: the avatar (hidden or moved to another layer),
// character-card buttons, scene objects, and the scroll views it locks. All of it comes back
// when the step stops.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class ASelectPlayerBtn;
class GameObject;
class ScrollRect;
class SpriteRenderer;
class TutorialStep;

class HidePlayer : public Component {
  public:
    struct LayerProperties {
        std::string _soringLayerName;  // empty: leave the sprite's layer alone
        int _orderInLayer = 0;
    };

    LayerProperties _newLayerProperties;
    bool _hide = false;

  protected:
    void Start() override;

  private:
    void Restore();

    LayerProperties _oldLayerProperties;
    int _oldLayer = 0;  // the exact value, also for a layer without a name
    Ref<TutorialStep> _tutorialStep;
    Ref<SpriteRenderer> _spritePlayer;
};

class TutorialHideButton : public Component {
  public:
    std::vector<std::string> _nameBtn;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Retrieve();

    std::vector<Ref<ASelectPlayerBtn>> _buttons;  // a stack
    Ref<TutorialStep> _ruleStep;
};

class TutorialHideContent : public Component {
  public:
    std::vector<std::string> _componentNames;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Retrieve();

    std::vector<Ref<GameObject>> _hideObjects;  // a stack
    Ref<TutorialStep> _ruleStep;
};

// Locks scroll views (a carousel the lesson must not move).
class TutorialBlockScroller : public Component {
  public:
    std::vector<std::string> _nameScrollers;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Retrieve();

    std::vector<Ref<ScrollRect>> _scrollRects;  // a stack
    Ref<TutorialStep> _ruleStep;
};

}  // namespace bw

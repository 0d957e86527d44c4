// The lesson spotlight: a step's dark backdrop lies on the sorting layer below "Tutorial", and
// these components move the chosen canvases, a button and the avatar's sprite onto "Tutorial"
// while their step runs, so they alone draw (and take clicks) above it. Each acts on its first
// frame and gives back what it changed when its step stops.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "round/RoundTypes.h"

namespace bw {

class AContent;
class Button;
class Canvas;
class GameObject;
class SpriteRenderer;
class TutorialLevelController;
class TutorialStep;
class Transform;

// Lookups by scene object name for the lessons. The active lookup (Engine::Find) sees only
// shown objects; these full lookups see hidden ones too.
class FindObject {
  public:
    static GameObject* FindGameObject(const std::string& name);
    static Transform* Find(const std::string& name);
    template <class T>
    static T* Find(const std::string& name) {
        GameObject* o = FindWithComponent(
            name, [](const GameObject* g) { return g->template GetComponent<T>() != nullptr; });
        return o ? o->template GetComponent<T>() : nullptr;
    }

  private:
    static GameObject* FindWithComponent(const std::string& name, bool (*has)(const GameObject*));
};

// The step that owns `self`: the first TutorialStep on it or above it.
TutorialStep* OwningStep(const Component* self);

class TutorialShow : public Component {
  public:
    struct TutorialCanvas {
        static constexpr const char* TUTORIAL_SORTING_LAYER_NAME = "Tutorial";
        static constexpr int TUTORIAL_SORTING_ORDER = 2;
        std::string _curSortingLayerName;  // empty when the layer has no name
        int _curSortingLayer = 0;
        int _curSortingOrder = 0;
        Ref<Canvas> _canvas;
    };

    const std::vector<TutorialCanvas>& raised() const { return _curContentCanvases; }

  protected:
    virtual void CreateCollection(std::vector<Canvas*>& out) = 0;
    void Start() override;
    virtual void Hide();

    std::vector<TutorialCanvas> _curContentCanvases;
};

// Raises the canvases of the shown objects with these names.
class TutorialShowContents : public TutorialShow {
  public:
    std::vector<std::string> _contentNames;

  protected:
    void CreateCollection(std::vector<Canvas*>& out) override;
};

// Raises the chat items of one side, optionally only those between two heights. A chat item
// draws its bubble and its badge as sprites beside its line's canvas, so they go up with it,
// keeping their places around the line.
class TutorialShowMessages : public TutorialShow {
  public:
    EDirection _direction = EDirection::Left;
    bool _isUseBorder = false;
    Ref<GameObject> _maxY;
    Ref<GameObject> _minY;

    struct RaisedSprite {
        Ref<SpriteRenderer> sprite;
        int layer = 0;
        int order = 0;
    };
    // The items raised, in the feed's order.
    const std::vector<Ref<AContent>>& items() const { return _items; }
    const std::vector<RaisedSprite>& sprites() const { return _sprites; }

  protected:
    void CreateCollection(std::vector<Canvas*>& out) override;
    void Start() override;
    void Hide() override;

  private:
    static TutorialLevelController* LevelController();
    static inline Ref<TutorialLevelController> _levelController;
    std::vector<Ref<AContent>> _items;
    std::vector<RaisedSprite> _sprites;
};

// Raises one button (shown or hidden) and runs OnClick when it is pressed.
class TutorialShowButton : public Component {
  public:
    std::string _nameBtn;
    bool _clearParrentOnClick = false;
    Event<> OnClick;

    Button* button();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Clicked();
    void Lower();

    Ref<Button> _button;
    bool _looked = false;
    Ref<Canvas> _addedCanvas;
    ListenerToken _clickToken = 0;
    bool _wasAlwaysVisible = false;
    bool _raised = false;
    bool _had = false;  // the button had a canvas of its own: what it held
    bool _hadOverride = false;
    int _hadLayer = 0;
    int _hadOrder = 0;
};

// Raises the avatar's sprite while its step plays.
class TutorialShowPlayer : public Component {
  public:
    static constexpr const char* TUTORIAL_SORTING_LAYER_NAME = "Tutorial";
    static constexpr int TUTORIAL_SORTING_ORDER = 3;
    static constexpr const char* DEFAULT_SORTING_LAYER_NAME = "Player";
    static constexpr int DEFAULT_SORTING_ORDER = 1;

    SpriteRenderer* playerSprite() const { return _playerSprite.Get(); }

    void Show();
    void Hide();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FindPlayer();
    Ref<SpriteRenderer> _playerSprite;
    ListenerToken _waitToken = 0;
};

// Gives this object a canvas of its own on the named layer and order.
class SetCanvas : public Component {
  public:
    std::string _sortingLayerName;
    int _sortingOrder = 0;

  protected:
    void Start() override;
};

// Keeps the advert banner, which draws over every canvas, away while its step dims the
// screen; it comes back as it was when the step stops or the lesson goes.
class HoldBanner : public Component {
  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Let();
    bool _holding = false;
};

// Freezes game time while its step runs.
class SetTime : public Component {
  protected:
    void Start() override;
};

}  // namespace bw

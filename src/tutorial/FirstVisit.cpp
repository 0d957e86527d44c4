#include "tutorial/FirstVisit.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "selection/ScrollersController.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "tutorial/Hand.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialRule.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

const Color kBackdrop{0.04f, 0.03f, 0.12f, 0.72f};
const Color kHintInk = Color::Hex(0x2b1d5c);
constexpr Vec2 kHintSize{900.0f, 300.0f};
constexpr float kHintAbovePlay = 760.0f;  // from the screen's bottom edge
constexpr float kHintFont = 54.0f;
constexpr Vec2 kHandSize{140.0f, 168.0f};
// The fingertip rests a little above the button's middle, right of its label, and the hand
// hangs over the button's lower edge, clear of a banner under it.
constexpr Vec2 kFingertip{310.0f, 10.0f};
constexpr int kHandOrder = 3;  // above the raised button (order 2)

// The lesson's full-screen dark layer: a canvas just below "Tutorial" that also takes every
// pointer hit that nothing raised above it takes.
RectTransform* Backdrop(Transform* parent) {
    RectTransform* rt = CreateUiObject("Backdrop", parent);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->sortingLayer = SortingLayer::kTutorialBackdrop;
    RectTransform* dim = CreateUiObject("Dim", rt->transform());
    dim->Stretch();
    dim->gameObject()->AddComponent<Image>()->color = kBackdrop;
    rt->gameObject()->AddComponent<HoldBanner>();
    return rt;
}

// The tapping hand under the spotlighted button, on its own canvas above it.
void HandAtButton(Transform* parent) {
    RectTransform* anchor = CreateUiObject("HandAnchor", parent);
    anchor->SetSizeDelta({0.0f, 0.0f});
    anchor->gameObject()->AddComponent<ArrangeToButton>();
    auto* own = anchor->gameObject()->AddComponent<SetCanvas>();
    own->_sortingLayerName = "Tutorial";
    own->_sortingOrder = kHandOrder;
    RectTransform* hand = CreateUiObject("Hand", anchor->transform());
    hand->SetSizeDelta(kHandSize);
    hand->SetPivot({0.5f, 1.0f});
    hand->SetAnchoredPosition(kFingertip);
    auto* img = hand->gameObject()->AddComponent<Image>("tutorial_finger");
    img->raycastTarget = false;
    hand->gameObject()->AddComponent<TutorialHandTap>();
}

// The selection screen's lesson.
constexpr Vec2 kRowHintSize{940.0f, 300.0f};  // three lines in every language
constexpr float kRowHintTop = -440.0f;      // centre, from the screen's top edge; over the leagues
constexpr Vec2 kRowHandAt{0.0f, -1010.0f};  // the fingertip on the middle portrait's chest
// Above the row's items, which keep their own orders (at most two above the screen's).
constexpr int kRowHandOrder = 100;
constexpr float kSweep = 150.0f;  // the hand's reach to each side
constexpr float kSweepPeriod = 1.8f;
constexpr Vec2 kCardHintSize{960.0f, 460.0f};
constexpr float kCardHintAbove = 900.0f;  // centre, from the screen's bottom edge; over the lines
constexpr float kCardHintFont = 46.0f;

// Raises the named objects' canvases and, one order above them, the canvases of their own
// below them (the row's items each draw in one), so the row shows whole above the backdrop.
class TutorialShowRow : public TutorialShowContents {
  protected:
    void CreateCollection(std::vector<Canvas*>& out) override {
        TutorialShowContents::CreateCollection(out);
        _named = out.size();
        std::vector<Canvas*> below;
        for (size_t i = 0; i < _named; ++i) {
            below.clear();
            out[i]->gameObject()->GetComponentsInChildren<Canvas>(below, true);
            for (Canvas* c : below)
                if (c != out[i] && c->overrideSorting) out.push_back(c);
        }
    }
    void Start() override {
        TutorialShowContents::Start();
        for (size_t i = _named; i < _curContentCanvases.size(); ++i)
            if (Canvas* c = _curContentCanvases[i]._canvas.Get())
                c->sortingOrder = TutorialCanvas::TUTORIAL_SORTING_ORDER + 1;
    }

  private:
    size_t _named = 0;
};

// Stops its step once the player has browsed to another character: by the keys or on the row.
// Until the player acts, the row may still settle on its first character by itself.
class StopOnBrowse : public Component {
  protected:
    void Update() override {
        ScrollersController* scrollers = _scrollers.Get();
        if (!scrollers) {
            scrollers = FindObjectOfType<ScrollersController>();
            _scrollers = Ref<ScrollersController>(scrollers);
        }
        const PlayerScrollerItem* cur = scrollers ? scrollers->CurPlayer() : nullptr;
        if (Input::KeyPressed(Key::Left) || Input::KeyPressed(Key::Right) ||
            Input::PointerPressed())
            _acted = true;
        if (_acted && cur && _seen && cur != _seen) {
            if (TutorialStep* step = OwningStep(this); step && !step->stopped()) step->Stop();
            return;
        }
        if (!_acted || !_seen) _seen = cur;
    }

  private:
    Ref<ScrollersController> _scrollers;
    const PlayerScrollerItem* _seen = nullptr;  // compared only, never followed
    bool _acted = false;
};

// Stops its step when any button below the named object is pressed.
class StopOnPress : public Component {
  public:
    std::string _under;

  protected:
    void Start() override {
        GameObject* root = Engine::Current() ? Engine::Current()->Find(_under) : nullptr;
        if (!root) return;
        std::vector<Button*> buttons;
        root->GetComponentsInChildren<Button>(buttons, true);
        for (Button* b : buttons) {
            const ListenerToken token = b->onClick.Subscribe([self = Ref<StopOnPress>(this)] {
                if (StopOnPress* s = self.Get())
                    if (TutorialStep* step = OwningStep(s); step && !step->stopped()) step->Stop();
            });
            _tokens.push_back({Ref<Button>(b), token});
        }
    }
    void OnDestroy() override {
        for (auto& [button, token] : _tokens)
            if (Button* b = button.Get()) b->onClick.Unsubscribe(token);
        _tokens.clear();
    }

  private:
    std::vector<std::pair<Ref<Button>, ListenerToken>> _tokens;
};

// The swipe hint's motion: the hand sweeps from side to side on unscaled time.
class HandSweep : public Component {
  protected:
    void Start() override { _rest = transform()->localPosition(); }
    void Update() override {
        _since += Time::unscaledDeltaTime();
        const float phase =
            static_cast<float>(std::fmod(_since, double{kSweepPeriod})) / kSweepPeriod;
        const float x = std::sin(phase * 2.0f * 3.14159265f) * kSweep;
        transform()->SetLocalPosition(_rest + Vec3{x, 0.0f, 0.0f});
    }

  private:
    Vec3 _rest;
    double _since = 0.0;
};

// A hint card at a place on the lesson's content.
void HintCard(Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const char* key,
              float font) {
    RectTransform* card = shell_ui::Place(parent, "Hint", anchor, position, size);
    shell_ui::AddImage(card, "tutorial_hint_panel", true)->raycastTarget = false;
    Text* label =
        shell_ui::AddLabel(card->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f},
                           {size.x - 100.0f, size.y - 80.0f}, ShellText::Get(key), font, kHintInk);
    label->raycastTarget = false;
    ShellText::Follow(label);
}

}  // namespace

GameObject* BuildChooseCharacterLesson(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("ChooseCharacterLesson", parent);
    root->AddComponent<TutorialSteps>();

    GameObject* rowStep = scene.CreateObject("ChooseCharacter", root->transform());
    rowStep->AddComponent<TutorialStepDelay>();
    RectTransform* row = Backdrop(rowStep->transform());
    row->gameObject()->AddComponent<TutorialShowRow>()->_contentNames = {"PersonScroll"};
    row->gameObject()->AddComponent<StopOnBrowse>();
    HintCard(row->transform(), {0.5f, 1.0f}, {0.0f, kRowHintTop}, kRowHintSize,
             "lesson_choose_character", kHintFont);
    RectTransform* handCanvas = CreateUiObject("HandAnchor", row->transform());
    handCanvas->Stretch();
    auto* own = handCanvas->gameObject()->AddComponent<SetCanvas>();
    own->_sortingLayerName = "Tutorial";
    own->_sortingOrder = kRowHandOrder;
    RectTransform* hand =
        shell_ui::Place(handCanvas->transform(), "Hand", {0.5f, 1.0f}, kRowHandAt, kHandSize);
    hand->SetPivot({0.5f, 1.0f});
    hand->gameObject()->AddComponent<Image>("tutorial_finger")->raycastTarget = false;
    hand->gameObject()->AddComponent<HandSweep>();

    GameObject* cardStep = scene.CreateObject("SeeTheCard", root->transform());
    cardStep->AddComponent<TutorialStepDelay>();
    RectTransform* card = Backdrop(cardStep->transform());
    card->gameObject()->AddComponent<TutorialShowContents>()->_contentNames = {"Card"};
    card->gameObject()->AddComponent<StopOnPress>()->_under = "Card";
    HintCard(card->transform(), {0.5f, 0.0f}, {0.0f, kCardHintAbove}, kCardHintSize,
             "lesson_character_card", kCardHintFont);
    return root;
}

void FirstVisitLesson::Start() {
    RegisterFirstVisitLessons();
    if (_rule) _rule->Check();
}

void FirstVisitLesson::OnDestroy() {
    if (!_rule || !_rule->lesson()) return;
    if (!_rule->_isCompleted) _rule->SetIsCompleted(true);
    _rule->DestroyLesson();
}

GameObject* BuildPressPlayLesson(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("PressPlayLesson", parent);
    root->AddComponent<TutorialSteps>();
    GameObject* stepObject = scene.CreateObject("PressPlay", root->transform());
    TutorialStep* step = stepObject->AddComponent<TutorialStepDelay>();
    RectTransform* content = Backdrop(stepObject->transform());
    auto* show = content->gameObject()->AddComponent<TutorialShowButton>();
    show->_nameBtn = "PlayBtn";
    show->OnClick.Subscribe([s = Ref<TutorialStep>(step)] {
        if (TutorialStep* t = s.Get()) t->Stop();
    });
    RectTransform* card = shell_ui::Place(content->transform(), "Hint", {0.5f, 0.0f},
                                          {0.0f, kHintAbovePlay}, kHintSize);
    shell_ui::AddImage(card, "tutorial_hint_panel", true)->raycastTarget = false;
    Text* label = shell_ui::AddLabel(card->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f},
                                     {kHintSize.x - 100.0f, kHintSize.y - 80.0f},
                                     ShellText::Get("lesson_press_play"), kHintFont, kHintInk);
    ShellText::Follow(label);
    HandAtButton(content->transform());
    return root;
}

void RegisterFirstVisitLessons() {
    if (!Templates::Has("TutorialPressPlay"))
        Templates::Register("TutorialPressPlay", BuildPressPlayLesson);
    if (!Templates::Has("TutorialChooseCharacter"))
        Templates::Register("TutorialChooseCharacter", BuildChooseCharacterLesson);
}

}  // namespace bw

/*
 * Lifts chosen parts of the scene above a lesson's dark backdrop by moving their canvases or
 * sprites to the tutorial sorting layer. The components find their step through OwningStep and
 * hook their undo to its OnStop; SetCanvas alone has no undo. Canvas, message and button
 * spotlights record the old sorting before they change it, while the avatar goes back to fixed
 * defaults. Small helpers hold the banner and freeze game time for the same span. Handlers that
 * touch a component reach it through a Ref, since the step can outlive it.
 */
#include "tutorial/Spotlight.h"

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "round/AContent.h"
#include "selection/ASelectPlayerBtn.h"
#include "shell/ads/ShowBanner.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

int LayerValue(const char* name) {
    return SortingLayer::NameToValue(name).value_or(SortingLayer::kDefault);
}

void Raise(Canvas* c, int layer, int order) {
    // The override makes the canvas draw as its own pass, which the layer and order then place.
    c->overrideSorting = true;
    c->sortingLayer = layer;
    c->sortingOrder = order;
}

}  // namespace

// `has` filters by component, so an object with the right name but without the component is passed
// over and the search goes on.
GameObject* FindObject::FindWithComponent(const std::string& name, bool (*has)(const GameObject*)) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // A shown object (also one created this frame) first, then the hidden ones.
    if (GameObject* o = engine->Find(name); o && has(o)) return o;
    // The active scene comes first, so its object wins when the persistent scene holds one of the
    // same name. Objects already waiting to be destroyed are skipped.
    for (Scene* s : {engine->activeScene(), &engine->persistentScene()}) {
        if (!s) continue;
        for (const auto& o : s->objects())
            if (!o->destroyPending() && o->name() == name && has(o.get())) return o.get();
    }
    return nullptr;
}

GameObject* FindObject::FindGameObject(const std::string& name) {
    return FindWithComponent(name, [](const GameObject*) { return true; });
}

Transform* FindObject::Find(const std::string& name) {
    GameObject* o = FindGameObject(name);
    return o ? o->transform() : nullptr;
}

TutorialStep* OwningStep(const Component* self) {
    // Null when the component sits under no step, so callers have to test the result.
    return self->gameObject()->GetComponentInParent<TutorialStep>();
}

void TutorialShow::Start() {
    TutorialStep* step = OwningStep(this);
    // A step stopped before this woke (in the frame it played) has no stop left to undo by.
    if (!step || step->stopped()) return;
    std::vector<Canvas*> canvases;
    // The subclass chooses the canvases. Their order carries over to _curContentCanvases, which
    // lets a subclass match its own lists to the records by index after this Start.
    CreateCollection(canvases);
    const int layer = LayerValue(TutorialCanvas::TUTORIAL_SORTING_LAYER_NAME);
    for (Canvas* c : canvases) {
        TutorialCanvas record;
        record._curSortingLayer = c->sortingLayer;
        record._curSortingLayerName = std::string(SortingLayer::ValueToName(c->sortingLayer));
        // Read before Raise overwrites it, like the layer above.
        record._curSortingOrder = c->sortingOrder;
        record._canvas = Ref<Canvas>(c);
        Raise(c, layer, TutorialCanvas::TUTORIAL_SORTING_ORDER);
        _curContentCanvases.push_back(std::move(record));
    }
    Ref<TutorialShow> self(this);
    step->OnStop.Subscribe([self] {
        if (TutorialShow* s = self.Get()) s->Hide();
    });
}

void TutorialShow::Hide() {
    // The override stays on: the canvas keeps drawing as its own pass, at its old place.
    for (const TutorialCanvas& r : _curContentCanvases)
        if (Canvas* c = r._canvas.Get()) {
            // The number is put back, not the recorded name, so a layer without a name also
            // returns exactly.
            c->sortingLayer = r._curSortingLayer;
            c->sortingOrder = r._curSortingOrder;
        }
}

void TutorialShowContents::CreateCollection(std::vector<Canvas*>& out) {
    Engine* engine = Engine::Current();
    // An object that is not found, or has no Canvas of its own, is left out without an error, and
    // the step runs with the rest.
    for (const std::string& name : _contentNames)
        if (GameObject* o = engine ? engine->Find(name) : nullptr)
            if (auto* c = o->GetComponent<Canvas>()) out.push_back(c);
}

TutorialLevelController* TutorialShowMessages::LevelController() {
    // A successful lookup is kept; after a failed one the Ref stays empty and the next call
    // searches again.
    if (!_levelController)
        if (Engine* engine = Engine::Current())
            _levelController =
                Ref<TutorialLevelController>(engine->FindObjectOfType<TutorialLevelController>());
    return _levelController.Get();
}

void TutorialShowMessages::CreateCollection(std::vector<Canvas*>& out) {
    TutorialLevelController* feed = LevelController();
    if (!feed) return;
    const auto& items =
        _direction == EDirection::Right ? feed->ContentsOpponent : feed->ContentsPlayer;
    const GameObject* top = _maxY.Get();
    const GameObject* bottom = _minY.Get();
    for (const Ref<AContent>& ref : items) {
        AContent* item = ref.Get();
        if (!item) continue;
        // Both limits are optional and inclusive. With the top marker at 5 and the bottom one at
        // 1, items at 5 and 1 pass and one at 5.2 does not; without a bottom marker no item is too
        // low.
        if (_isUseBorder) {
            const float y = item->transform()->position().y;
            if (top && y > top->transform()->position().y) continue;
            if (bottom && y < bottom->transform()->position().y) continue;
        }
        if (auto* c = item->gameObject()->GetComponentInChildren<Canvas>(true)) {
            out.push_back(c);
            // Pushed together with `out`, so index i means the same item here and, after the base
            // Start, in _curContentCanvases. An item without a canvas enters neither list.
            _items.push_back(ref);
        }
    }
}

void TutorialShowMessages::Start() {
    // Must run first: it fills _items through CreateCollection and records each line's old order,
    // which the loop below needs. If it returns early, both lists are empty and the loop does
    // nothing.
    TutorialShow::Start();
    const int layer = LayerValue(TutorialCanvas::TUTORIAL_SORTING_LAYER_NAME);
    std::vector<SpriteRenderer*> found;
    for (size_t i = 0; i < _items.size() && i < _curContentCanvases.size(); ++i) {
        AContent* item = _items[i].Get();
        if (!item) continue;
        // Each sprite keeps its distance in order from the line, so the bubble stays under
        // the text and the badge over it.
        const int line = _curContentCanvases[i]._curSortingOrder;
        found.clear();
        item->gameObject()->GetComponentsInChildren<SpriteRenderer>(found, true);
        for (SpriteRenderer* s : found) {
            // Saved before the two assignments below, because Hide restores from this entry.
            _sprites.push_back({Ref<SpriteRenderer>(s), s->sortingLayer, s->sortingOrder});
            s->sortingLayer = layer;
            // For a line that was at order 10, a bubble at 9 lands one below the tutorial order
            // and a badge at 11 one above it.
            s->sortingOrder = TutorialCanvas::TUTORIAL_SORTING_ORDER + s->sortingOrder - line;
        }
    }
}

void TutorialShowMessages::Hide() {
    for (const RaisedSprite& r : _sprites)
        if (SpriteRenderer* s = r.sprite.Get()) {
            s->sortingLayer = r.layer;
            s->sortingOrder = r.order;
        }
    // The base knows only the canvases, so it is called after the sprites are put back.
    TutorialShow::Hide();
}

Button* TutorialShowButton::button() {
    // One search at most, even when it fails, so _nameBtn must be set before the first call;
    // ArrangeToButton may make that call ahead of Start. A button that appears later is not picked
    // up.
    if (!_looked && !_button) {
        _looked = true;
        _button = Ref<Button>(FindObject::Find<Button>(_nameBtn));
    }
    return _button.Get();
}

void TutorialShowButton::Start() {
    TutorialStep* step = OwningStep(this);
    Button* b = button();
    if (!b) {
        Log::Error("No Find Btn");
        // Without the button there is nothing to press, so the step ends instead of waiting for a
        // click that cannot come.
        if (step) step->Stop();
        return;
    }
    GameObject* go = b->gameObject();
    if (auto* card = go->GetComponent<ASelectPlayerBtn>()) {
        // Kept for Lower, which writes it back.
        _wasAlwaysVisible = card->IsAlwaysVisible;
        card->IsAlwaysVisible = true;
    }
    go->SetActive(true);
    // Its own canvas pass lifts the button over the backdrop for both drawing and hits. A
    // button that already draws its own pass is raised and later put back where it was.
    Canvas* c = go->GetComponent<Canvas>();
    // _had decides how Lower undoes this: restore the three values of an existing canvas, or
    // remove the one added here.
    if (c) {
        _had = true;
        _hadOverride = c->overrideSorting;
        _hadLayer = c->sortingLayer;
        _hadOrder = c->sortingOrder;
    } else {
        c = go->AddComponent<Canvas>();
    }
    Raise(c, LayerValue(TutorialShow::TutorialCanvas::TUTORIAL_SORTING_LAYER_NAME),
          TutorialShow::TutorialCanvas::TUTORIAL_SORTING_ORDER);
    _addedCanvas = Ref<Canvas>(c);
    _raised = true;
    // Clearing has to come before subscribing, or it would drop the handler added next as well.
    // Lower does not bring the cleared listeners back.
    if (_clearParrentOnClick) b->onClick.Clear();
    Ref<TutorialShowButton> self(this);
    _clickToken = b->onClick.Subscribe([self] {
        if (TutorialShowButton* s = self.Get()) s->Clicked();
    });
    if (step)
        step->OnStop.Subscribe([self] {
            if (TutorialShowButton* s = self.Get()) s->Lower();
        });
}

void TutorialShowButton::Clicked() {
    // The button is put back before the listeners hear of the click, since one of them may stop
    // the step and so call Lower again.
    Lower();
    if (OnClick.HasListeners()) OnClick.Invoke();
}

void TutorialShowButton::Lower() {
    // The click and the step's stop both lead here; the flag lets the first do the work and turns
    // the second into a no-op.
    if (!_raised) return;
    _raised = false;
    if (Canvas* c = _addedCanvas.Get()) {
        if (_had) {
            c->overrideSorting = _hadOverride;
            c->sortingLayer = _hadLayer;
            c->sortingOrder = _hadOrder;
        } else {
            // Disabled first, so the canvas drops out at once whenever Destroy gets round to
            // removing it.
            c->SetEnabled(false);
            Destroy(c);
        }
    }
    _addedCanvas = {};
    if (Button* b = _button.Get()) {
        if (_clickToken) b->onClick.Unsubscribe(_clickToken);
        if (auto* card = b->gameObject()->GetComponent<ASelectPlayerBtn>())
            card->IsAlwaysVisible = _wasAlwaysVisible;
    }
    _clickToken = 0;
}

void TutorialShowButton::OnDestroy() {
    // The button can live on after the lesson, so a handler that Lower has not yet taken off is
    // removed here.
    if (Button* b = _button.Get(); b && _clickToken) b->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    OnClick.Clear();
}

void TutorialShowPlayer::Awake() {
    FindPlayer();
    if (_playerSprite) return;
    Ref<TutorialShowPlayer> self(this);
    // The avatar may start later than the lesson, so the search is repeated each time one starts,
    // until a sprite is found.
    _waitToken = PlayerController::OnStartPlayer.Subscribe([self] {
        if (TutorialShowPlayer* s = self.Get()) s->FindPlayer();
    });
}

void TutorialShowPlayer::FindPlayer() {
    PlayerController* avatar = PlayerController::instance();
    if (!avatar) return;
    _playerSprite =
        Ref<SpriteRenderer>(avatar->gameObject()->GetComponentInChildren<SpriteRenderer>(true));
    // A zero token means no wait is running. An avatar without a sprite leaves the subscription in
    // place for the next one.
    if (_playerSprite && _waitToken) {
        PlayerController::OnStartPlayer.Unsubscribe(_waitToken);
        _waitToken = 0;
    }
}

void TutorialShowPlayer::Start() {
    TutorialStep* step = OwningStep(this);
    if (!step) return;
    Ref<TutorialShowPlayer> self(this);
    step->OnPlay.Subscribe([self] {
        if (TutorialShowPlayer* s = self.Get()) s->Show();
    });
    step->OnStop.Subscribe([self] {
        if (TutorialShowPlayer* s = self.Get()) s->Hide();
    });
    // A step that played in this same first frame, before this subscribed.
    if (step->played() && !step->stopped()) Show();
}

void TutorialShowPlayer::Show() {
    if (SpriteRenderer* s = _playerSprite.Get()) {
        s->sortingLayer = LayerValue(TUTORIAL_SORTING_LAYER_NAME);
        s->sortingOrder = TUTORIAL_SORTING_ORDER;
    }
}

void TutorialShowPlayer::Hide() {
    if (SpriteRenderer* s = _playerSprite.Get()) {
        // Show records nothing, so the sprite goes back to these fixed values whatever sorting it
        // had before.
        s->sortingLayer = LayerValue(DEFAULT_SORTING_LAYER_NAME);
        s->sortingOrder = DEFAULT_SORTING_ORDER;
    }
}

void TutorialShowPlayer::OnDestroy() {
    // The event is static and outlives this component, so a wait still running has to be given up.
    if (_waitToken) PlayerController::OnStartPlayer.Unsubscribe(_waitToken);
    _waitToken = 0;
}

void SetCanvas::Start() {
    // An existing canvas is reused and one is added only when missing. The sorting set here stays
    // as long as the object does.
    auto* c = gameObject()->GetComponent<Canvas>();
    if (!c) c = gameObject()->AddComponent<Canvas>();
    Raise(c, SortingLayer::NameToValue(_sortingLayerName).value_or(SortingLayer::kDefault),
          _sortingOrder);
}

void HoldBanner::Start() {
    // A step that has already stopped will not release the banner through OnStop, so no hold is
    // taken for it.
    if (TutorialStep* step = OwningStep(this); step && step->stopped()) return;
    ShowBanner::Hold();
    _holding = true;
    if (TutorialStep* step = OwningStep(this))
        step->OnStop.Subscribe([self = Ref<HoldBanner>(this)] {
            if (HoldBanner* s = self.Get()) s->Let();
        });
}

void HoldBanner::Let() {
    // Hold and Release must pair up. The step's stop and this component's destruction both come
    // here, and the flag lets only the first release.
    if (!_holding) return;
    _holding = false;
    ShowBanner::Release();
}

void HoldBanner::OnDestroy() {
    Let();
}

void SetTime::Start() {
    // Only scaled time stops; the lesson hands move on unscaled time and carry on.
    Time::SetTimeScale(0.0f);
    // The handler captures nothing, so time runs again even if this component is gone by then. It
    // sets the scale to 1, not to an earlier value.
    if (TutorialStep* step = OwningStep(this))
        step->OnStop.Subscribe([] { Time::SetTimeScale(1.0f); });
}

}  // namespace bw

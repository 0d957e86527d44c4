// The combo's round furniture: the run counter under the scoreboard and the praise picture in
// the middle of the chat.
#include <cstdio>

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RoundHud.h"
#include "scoring/Combo.h"
#include "scoring/Encouraging.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

using shell_ui::AddImage;
using shell_ui::AddLabel;
using shell_ui::Place;

// Shows the run on the current item as it builds ("COMBO 3/10"), from the second touch on;
// hidden while the combo is off. The text changes only when the count does.
class ComboCounter : public Component {
  public:
    ComboCounter(GameObject* badge, Text* label) : _badge(badge), _label(label) {}

  protected:
    void Update() override {
        if (!_combo) {
            if (PlayerController* avatar = PlayerController::instance())
                _combo = avatar->gameObject()->GetComponent<Combo>();
        }
        Combo* combo = _combo.Get();
        const int touches = combo && combo->Enabled() ? combo->CurTouches() : 0;
        const int needed = combo ? combo->TouchesNeeded() : 0;
        if (touches == _shownTouches && needed == _shownNeeded) return;
        _shownTouches = touches;
        _shownNeeded = needed;
        const bool show = touches >= 2;
        if (_badge->activeSelf() != show) _badge->SetActive(show);
        if (!show) return;
        char text[32];
        std::snprintf(text, sizeof text, "COMBO %d/%d", touches, needed);
        _label->SetText(text);
    }

  private:
    GameObject* _badge;
    Text* _label;
    Ref<Combo> _combo;
    int _shownTouches = -1;
    int _shownNeeded = -1;
};

}  // namespace

void BuildComboHud(Scene& scene) {
    GameObject* root = scene.CreateObject("ComboHud");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    // Over the chat items, under the pause and second-chance panels.
    canvas->sortingOrder = 20;
    Transform* r = canvas->transform();

    RectTransform* badge = Place(r, "ComboCounter", {0.5f, 1.0f}, {0.0f, -380.0f}, {360.0f, 84.0f});
    AddImage(badge, "combo_badge", true)->raycastTarget = false;
    Text* label = AddLabel(badge->transform(), "Value", {0.5f, 0.5f}, {0.0f, 2.0f}, {340.0f, 70.0f},
                           "", 44.0f, shell_ui::kLight, true);
    label->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    root->AddComponent<ComboCounter>(badge->gameObject(), label);

    RectTransform* praise = Place(r, "Praise", {0.5f, 0.5f}, {0.0f, 120.0f}, {760.0f, 380.0f});
    Image* img = AddImage(praise, "");
    img->raycastTarget = false;
    img->color.a = 0.0f;
    praise->gameObject()->AddComponent<EncouragingView>()->_encouragingImg = img;
}

}  // namespace bw

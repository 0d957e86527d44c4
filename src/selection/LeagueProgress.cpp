/*
 * Builds the circles and the bar once, in Start, from the opponent's league. The order matters:
 * Clear hides the old circles, SetupCount creates the new ones, and SetupLayoutGroup comes last
 * because it measures one of them. Without an opponent or a league the row stays empty and the bar
 * is not touched.
 */
#include "selection/LeagueProgress.h"

#include <algorithm>
#include <string>

#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "selection/LeagueProgressCircle.h"

namespace bw {

float LeagueProgress::SliderValue(int defeated, int persons) {
    if (persons <= 1) return 1.0f;
    // With 5 characters, 2 beaten give 2 / 4 = 0.5; all 5 beaten would give 1.25, which the clamp
    // cuts to 1.
    return std::clamp(static_cast<float>(defeated) / static_cast<float>(persons - 1), 0.0f, 1.0f);
}

float LeagueProgress::Spacing(float width, float circleWidth, int persons) {
    if (persons <= 1) return 0.0f;
    // A width of 500 with 5 circles of 60 leaves 200 for 4 gaps, 50 each. Circles too wide for the
    // row give a negative gap and overlap.
    return (width - circleWidth * static_cast<float>(persons)) / static_cast<float>(persons - 1);
}

void LeagueProgress::Awake() {
    if (!layoutGroup)
        if (GameObject* row = count.Get()) layoutGroup = row->GetComponent<LayoutGroup>();
}

void LeagueProgress::Start() {
    Clear();
    const auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return;
    const LeagueSO& league = *opponent->league;
    SetupCount(league);
    SetupSlider(league);
    SetupLayoutGroup(league.personsCount());
}

void LeagueProgress::Clear() {
    Transform* row = count ? count.Get()->transform() : nullptr;
    if (!row) return;
    // Destroy waits for the frame's end; hidden now, the old circles take no place in the row.
    for (int i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i)->gameObject();
        child->SetActive(false);
        Destroy(child);
    }
}

void LeagueProgress::SetupCount(const LeagueSO& league) {
    Transform* row = count ? count.Get()->transform() : nullptr;
    if (!row) return;
    const auto opponent = StateGame::opponent();
    const PersonSO* current = opponent ? opponent->personData.get() : nullptr;
    const int n = league.personsCount();
    for (int i = 0; i < n; ++i) {
        const auto& person = league.persons[static_cast<size_t>(i)];
        GameObject* made = Instantiate(progressCircleTemplate, row);
        auto* circle = made ? made->GetComponent<LeagueProgressCircle>() : nullptr;
        // A missing character keeps its circle as the template made it, so the circles still match
        // the count used for the spacing.
        if (!circle || !person) continue;
        // The last place in the list makes the boss. The current opponent is matched by object
        // identity, so an equal copy would not be marked.
        circle->Show(person->defeated, i == n - 1, person.get() == current);
    }
}

void LeagueProgress::SetupSlider(const LeagueSO& league) {
    const int n = league.personsCount();
    int d = 0;
    for (const auto& p : league.persons)
        if (p && p->defeated) ++d;
    // The log divides by all characters, the bar by one fewer: 4 of 5 beaten logs 0.8 while the
    // bar is full.
    Log::Debug("League progress " + std::to_string(n > 0 ? static_cast<float>(d) / n : 0.0f));
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(SliderValue(d, n));
}

void LeagueProgress::SetupLayoutGroup(int persons) {
    LayoutGroup* group = layoutGroup.Get();
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!group || !own) return;
    float circleWidth = 0.0f;
    if (Transform* row = count ? count.Get()->transform() : nullptr)
        for (int i = 0; i < row->childCount(); ++i) {
            GameObject* child = row->GetChild(i)->gameObject();
            // Circles hidden by Clear are still children until the frame ends, so they are passed
            // over; the first active one gives the width for all.
            if (!child->activeSelf()) continue;
            if (auto* rect = child->GetComponent<RectTransform>()) circleWidth = rect->rect().w;
            break;
        }
    group->spacing = Spacing(own->rect().w, circleWidth, persons);
}

}  // namespace bw

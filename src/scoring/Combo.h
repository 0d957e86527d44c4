// The combo: a run of consecutive landings on one chat item releases the bought extra
// additions on that item, one every _periodAddLikes seconds (scaled time). The levels come from
// the combo shop's data when the avatar is created; with no extra likes bought the combo stays
// off for the round.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace bw {

class AContent;
class AdderLike;

// What the last round's combo and praise did, kept for --report after the scene has closed.
struct ComboReport {
    int runs = 0;
    int extraLikes = 0;
    int praises = 0;

    static ComboReport& Last() {
        static ComboReport report;
        return report;
    }
};

class Combo : public Component {
  public:
    float _periodAddLikes = 0.1f;
    int _extraLikes = 0;
    int _touchesApply = 0;

    void Check(AContent* content);

    // The run being counted, for the round's counter: touches so far on the current item.
    int CurTouches() const { return _curTouches; }
    bool Enabled() const { return _touchToken != 0; }
    // Needed touches as the run is tested: below 2 the second touch releases.
    int TouchesNeeded() const { return _touchesApply < 2 ? 2 : _touchesApply; }

    // This round's totals, for the report.
    int Runs() const { return _runs; }
    int ExtraAdded() const { return _extraAdded; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // A released combo still adding: fixed slots, so a round allocates nothing for them.
    struct PeriodicAddition {
        Ref<AContent> content;
        int left = 0;
        float wait = 0.0f;
    };
    void StartCombo(AContent* content);

    AdderLike* _adder = nullptr;
    Ref<AContent> _curContent;
    int _curTouches = 0;
    ListenerToken _touchToken = 0;
    std::array<PeriodicAddition, 32> _running{};
    int _runs = 0;
    int _extraAdded = 0;
    bool _adding = false;  // some slot may still have additions left
};

}  // namespace bw

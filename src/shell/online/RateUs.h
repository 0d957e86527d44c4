// The rating window: opens once for each listed opponent (OnlineSettings "rateAfter"), and
// never again once the player pressed Rate, until a progress reset. Rate opens the store
// page through Browser, which hands only web addresses to the desktop.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bw {

class Animator;
class PersonSO;

class RateUs : public Component {
  public:
    // `window`: the object shown while the window is open (none: only the animator's "Open").
    explicit RateUs(GameObject* window = nullptr) : _window(window) {}

    static constexpr std::string_view PREF_NAME_ISRATE = "IsRate";
    static constexpr std::string_view kShowSuffix = "_IsShow";

    struct PersonToShow {
        std::shared_ptr<PersonSO> personData;
        // Preference under the character's name + "_IsShow": 1 once shown for it.
        bool IsShow() const;
        void SetIsShow(bool shown) const;
    };

    // Bound to the window's two buttons.
    void OnBtnRate();
    void OnBtnCancel();
    void Reset();

    // Whether the window is open.
    bool IsOpen() const { return _open; }
    const std::vector<PersonToShow>& personsToShow() const { return _personsToShow; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetOpen(bool open);

    std::vector<PersonToShow> _personsToShow;
    Ref<Animator> _animator;
    Ref<GameObject> _window;
    bool _open = false;
    ListenerToken _resetToken = 0;
};

}  // namespace bw

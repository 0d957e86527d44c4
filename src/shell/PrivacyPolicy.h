// The privacy panel of the preload scene: its children show until the terms are accepted
// (preference "PrivacyPolicy" = 1), and accepting lets the preload scene move on.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace bw {

class Preload;

class PrivacyPolicy : public Component {
  public:
    static constexpr std::string_view kPrefKey = "PrivacyPolicy";

    // The accept button.
    void OnOk();
    // The link to the terms: opens the policy page; the panel stays.
    void OnTerms();

  protected:
    void Awake() override;
    void Start() override;

  private:
    Ref<Preload> _preload;
};

}  // namespace bw

// The privacy panel of the preload scene: its children show until the terms are accepted
// (preference "PrivacyPolicy" = 1), and accepting lets the preload scene move on.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Component.h"

namespace bw {

class Preload;

class PrivacyPolicy : public Component {
  public:
    static constexpr std::string_view kPrefKey = "PrivacyPolicy";

    // The accept button.
    void OnOk();
    // The link to the terms: opens the policy page (the configured address, else the page
    // shipped in the assets); the panel stays.
    void OnTerms();
    // The shipped page: assets/privacy/privacy.html.
    static std::filesystem::path PageFile();

  protected:
    void Awake() override;
    void Start() override;

  private:
    Ref<Preload> _preload;
};

}  // namespace bw

// The texts of the screens, in the current language: a key of assets/data/ShellText.json names
// the phrase "UIText/<key>" of the phrase tables (a key holding a '/' is a full phrase path).
// ShellText.json stays the English words' first home: a key the tables lack yet reads from it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/locale/Localization.h"

namespace bw {

class AssetReader;
class Text;

// assets/data/ShellText.json: a flat object of phrase keys to English text.
class ShellText {
  public:
    std::map<std::string, std::string, std::less<>> phrases;

    static void Read(ShellText& asset, const AssetReader& reader);

    // The phrase with its tokens, or the key itself when no table has it (a visible, harmless
    // gap). Without a touch screen a "<key>_desktop" phrase, where there is one, speaks of the
    // mouse and keys instead of taps.
    static std::string Get(std::string_view key, Localization::Tokens tokens = {});
    // The phrase path a key stands for.
    static std::string PathOf(std::string_view key);
    // The key of a text Get returned a moment ago (the last few lookups), or "".
    static std::string RecentKeyOf(std::string_view text);
    // Gives a label that shows a just-looked-up phrase a LocalizedLabel, so it follows the
    // language from then on. Labels with other text are left as they are.
    static void Follow(Text* label);
};

// Keeps its object's label in the current language: when the language changes while it is
// enabled, or changed while it was disabled, the label shows the key's phrase again. A label
// whose text was changed by someone else since is left alone.
class LocalizedLabel : public Component {
  public:
    explicit LocalizedLabel(std::string key) : _key(std::move(key)) {}
    const std::string& key() const { return _key; }
    void UpdateLocalization();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string _key;
    std::string _shown;  // what this component last put on the label
    unsigned _version = 0;
    Ref<Text> _label;
    ListenerToken _token = 0;
};

// Runs its action whenever the language changes while it is enabled (and on enabling, when
// the language changed while it was not): for texts built from phrases in code.
class LanguageListener : public Component {
  public:
    explicit LanguageListener(std::function<void()> action) : _action(std::move(action)) {}

  protected:
    void Awake() override { _version = Localization::Version(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Run();
    std::function<void()> _action;
    unsigned _version = 0;
    ListenerToken _token = 0;
};

}  // namespace bw

/*
 * Turns phrase keys into screen texts and keeps labels in step with the language. Get looks in the
 * phrase tables, then in the English asset, and falls back to the key itself. It also notes each
 * result in a small ring, from which Follow finds the key behind a label's text and attaches a
 * LocalizedLabel. That component and LanguageListener compare language versions on enabling, to
 * catch a change made while they were disabled.
 */
#include "shell/ShellText.h"

#include <array>
#include <memory>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {

constexpr std::string_view kGroup = "UIText/";
constexpr std::string_view kDesktop = "_desktop";

// The last lookups, so a label built from one can tell which key it shows.
struct Recent {
    std::array<std::string, 8> keys;
    std::array<std::string, 8> texts;
    size_t next = 0;
};

Recent& R() {
    static Recent r;
    return r;
}

const ShellText& English() {
    static const std::shared_ptr<ShellText> text = Resources::Load<ShellText>("ShellText");
    return *text;
}

std::string Lookup(std::string_view key, Localization::Tokens tokens) {
    const std::string path = ShellText::PathOf(key);
    if (Localization::Has(path)) return Localization::Translate(path, tokens);
    const ShellText& english = English();
    auto it = english.phrases.find(key);
    if (it != english.phrases.end())
        return Localization::Format(it->second, Localization::kEnglish, tokens);
    return std::string(key);
}

bool Known(std::string_view key) {
    return Localization::Has(ShellText::PathOf(key)) || English().phrases.count(key) != 0;
}

}  // namespace

void ShellText::Read(ShellText& asset, const AssetReader& reader) {
    for (const auto& [key, value] : reader.node().items())
        if (value.is_string()) asset.phrases[key] = value.get<std::string>();
}

std::string ShellText::PathOf(std::string_view key) {
    if (key.find('/') != std::string_view::npos) return std::string(key);
    return std::string(kGroup) + std::string(key);
}

std::string ShellText::Get(std::string_view key, Localization::Tokens tokens) {
    std::string text;
    if (!Device::HasTouchScreen()) {
        // The desktop variant is tried only if it is known, because Lookup would otherwise return
        // the "_desktop" key as text. An empty variant falls through to the plain key.
        const std::string desktop = std::string(key) + std::string(kDesktop);
        if (Known(desktop)) text = Lookup(desktop, tokens);
    }
    if (text.empty()) text = Lookup(key, tokens);
    Recent& r = R();
    // The plain key is stored, not the desktop one, so a later lookup makes the touch or desktop
    // choice afresh.
    r.keys[r.next] = std::string(key);
    r.texts[r.next] = text;
    r.next = (r.next + 1) % r.keys.size();
    return text;
}

std::string ShellText::RecentKeyOf(std::string_view text) {
    if (text.empty()) return {};
    const Recent& r = R();
    // Walks from the newest entry to the oldest, so the latest key wins when two share a text.
    // With next at 0, the first slot is (0 + 8 - 1) % 8 = 7; adding the size keeps the unsigned
    // subtraction from wrapping.
    for (size_t i = 1; i <= r.keys.size(); ++i) {
        const size_t at = (r.next + r.keys.size() - i) % r.keys.size();
        if (!r.keys[at].empty() && r.texts[at] == text) return r.keys[at];
    }
    return {};
}

// Call it soon after Get: eight further lookups overwrite the entry, and the label then gets no
// component. A label that already has a LocalizedLabel is left with that one.
void ShellText::Follow(Text* label) {
    if (!label || label->gameObject()->GetComponent<LocalizedLabel>()) return;
    std::string key = RecentKeyOf(label->text());
    if (!key.empty()) label->gameObject()->AddComponent<LocalizedLabel>(std::move(key));
}

void LocalizedLabel::Awake() {
    _label = gameObject()->GetComponent<Text>();
    if (Text* label = _label.Get()) _shown = label->text();
    _version = Localization::Version();
}

void LocalizedLabel::OnEnable() {
    _token = Localization::OnLanguageChanged().Subscribe([ref = Ref<LocalizedLabel>(this)] {
        if (LocalizedLabel* self = ref.Get()) self->UpdateLocalization();
    });
    if (_version != Localization::Version()) UpdateLocalization();
}

void LocalizedLabel::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(_token);
    _token = 0;
}

void LocalizedLabel::UpdateLocalization() {
    // The version is recorded even if the label is then skipped, so enabling it again does not
    // repeat the attempt for the same language.
    _version = Localization::Version();
    Text* label = _label.Get();
    if (!label || label->text() != _shown) return;
    _shown = ShellText::Get(_key);
    label->SetText(_shown);
}

void LanguageListener::OnEnable() {
    _token = Localization::OnLanguageChanged().Subscribe([ref = Ref<LanguageListener>(this)] {
        if (LanguageListener* self = ref.Get()) self->Run();
    });
    if (_version != Localization::Version()) Run();
}

void LanguageListener::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(_token);
    _token = 0;
}

void LanguageListener::Run() {
    // Recorded before the action runs, so the next enabling runs it again only if the language has
    // changed since.
    _version = Localization::Version();
    if (_action) _action();
}

}  // namespace bw

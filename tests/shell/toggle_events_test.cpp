// The settings toggles report their analytics event with the new state, and the social event
// when turned off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "shell/PrivacyPolicy.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/TurnButtons.h"
#include "shell/online/FacebookManager.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// One harness and one sink serve all three toggles; clearing the sink at the start of each case
// keeps its counts separate.
TEST(ToggleEvents, EachToggleReportsItsStateAndTheSocialEventWhenTurnedOff) {
    struct Case {
        const char* event;
        const char* social;
        // Returns the base type, so one loop can click three different components.
        std::function<ATurnButton*(GameObject*)> add;
    };
    const Case cases[] = {
        {"settings_toggle_sound", "Turned off the sound",
         [](GameObject* go) -> ATurnButton* { return go->AddComponent<TurnSound>(); }},
        {"settings_toggle_music", "Turned off the music",
         [](GameObject* go) -> ATurnButton* { return go->AddComponent<TurnMusic>(); }},
        {"settings_toggle_vibration", "Turned off the vibro",
         [](GameObject* go) -> ATurnButton* { return go->AddComponent<TurnVibration>(); }},
    };
    test::Harness h;
    test::ScriptedAnalyticsSink sink;
    // The privacy key is stored before Init, so it is already set when the social side starts.
    Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
    FacebookManager::Init();
    AudioManager::CreateService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        sink.Clear();
        ATurnButton* toggle = c.add(h.scene().CreateObject(c.event));
        h.Frames(1);
        // The order of the reports depends on the setting being on beforehand: the first click
        // gives "Off", the second "On" and leaves the setting as it was found.
        toggle->Click();  // off
        toggle->Click();  // on again
        const auto reports = sink.Named(c.event);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].params, (Params{{"Result", "Off"}}));
        EXPECT_EQ(reports[1].params, (Params{{"Result", "On"}}));
        ASSERT_EQ(sink.Count(c.social, "social"), 1);
        // The social event carries its own name as the parameter key, with an empty value.
        EXPECT_EQ(sink.Named(c.social, "social")[0].params, (Params{{c.social, ""}}));
        // Three events in all: the two state reports and one social event. Switching back on must
        // add no social event.
        EXPECT_EQ(sink.events().size(), 3u);
    }
}

}  // namespace
}  // namespace bw

// The selected character's lines: a beaten character says a line every 5 to 9 seconds, for 3
// seconds, good and bad in turn, and the portrait hears the sentiment with it; a character not
// beaten yet stays silent, and so does one without lines of the wanted sentiment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Person.h"
#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "selection/MessagesUI.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// A small canvas with a MessagesUI and its two bubbles, plus a log of the sentiments it announces.
// A test gives messages a person through SetPerson, lets the harness run frames, and then samples
// Now() directly or through Watch. The callback set in the constructor captures this, so a Lines
// must stay where it was built, neither copied nor moved, while frames still run.
struct Lines {
    MessagesUI* messages = nullptr;
    std::vector<ESent> heard;

    explicit Lines(Harness& h) {
        // The batch stays open until both bubbles are assigned, so the wiring is complete by the
        // time End() is called.
        AwakeBatch batch;
        GameObject* root = h.scene().CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        auto bubble = [&](const char* name) {
            RectTransform* b =
                shell_ui::Place(root->transform(), name, {0.5f, 0.5f}, {}, {600.0f, 150.0f});
            shell_ui::AddLabel(b->transform(), "Text", {0.5f, 0.5f}, {}, {560.0f, 120.0f}, "",
                               40.0f, shell_ui::kInk);
            return b->gameObject();
        };
        messages = root->AddComponent<MessagesUI>();
        messages->_like = bubble("Like");
        messages->_dislike = bubble("Dislike");
        batch.End();
        messages->OnShowMessage = [this](ESent s) { heard.push_back(s); };
    }

    // What shows at this moment: 'G' (a good line), 'B' (a bad one) or '.'.
    char Now() const {
        const bool good = messages->_like.Get()->activeSelf();
        const bool bad = messages->_dislike.Get()->activeSelf();
        // This check doesn't stop the test, so Now() still returns a value. With both bubbles on
        // it would answer 'G', because the good one is looked at first.
        EXPECT_FALSE(good && bad) << "one bubble at a time";
        return good ? 'G' : bad ? 'B' : '.';
    }
};

std::shared_ptr<PersonSO> Talker(bool beaten, const char* good, const char* bad) {
    auto p = std::make_shared<PersonSO>();
    p->name = "Ada";
    p->defeated = beaten;
    // Each text holds all the lines of one sentiment: the tests join several with a newline and
    // pass an empty string for none.
    p->allReplicas.SetReplicasForPerson(good, bad);
    return p;
}

// A run of consecutive frames with the same Now() value. A run holds at least one frame, and
// neighbouring runs differ in what they show.
struct Span {
    char what;
    int frames;
};

// The timeline of what shows, frame by frame, as runs of the same state.
std::vector<Span> Watch(Harness& h, Lines& l, int seconds) {
    std::vector<Span> spans;
    // At 60 frames to the second, a watch of 60 seconds takes 3600 samples, each read after its
    // frame has run.
    for (int f = 0; f < seconds * 60; ++f) {
        h.Frames(1);
        const char now = l.Now();
        if (spans.empty() || spans.back().what != now)
            spans.push_back({now, 1});
        else
            ++spans.back().frames;
    }
    return spans;
}

TEST(SelectLines, ABeatenCharacterTalksInTurnsWithPausesBetween) {
    // The pauses are random, so the timeline is checked under several seeds, each with a harness
    // of its own.
    for (const uint64_t seed : {1u, 7u, 42u}) {
        Harness h(seed);
        Lines l(h);
        l.messages->SetPerson(Person(Talker(true, "nice one\ngreat", "ugh\nmeh"), nullptr));
        const std::vector<Span> spans = Watch(h, l, 60);
        // The slowest rhythm is 9 + 3 = 12 seconds, which gives five pauses and five lines in a
        // minute, so eight runs leave some room. Without this minimum, a silent character would
        // pass the loop below unchecked.
        ASSERT_GE(spans.size(), 8u) << "seed " << seed;
        char expect = 'G';
        // Every silence before a line lasts 5 to 9 seconds; every line 3 seconds.
        for (size_t i = 0; i + 1 < spans.size(); ++i) {
            // The last run is left out, because the watch ends in the middle of it and its length
            // says nothing.
            const Span& s = spans[i];
            if (s.what == '.') {
                EXPECT_GE(s.frames, 5 * 60 - 2) << "seed " << seed << " pause " << i;
                EXPECT_LE(s.frames, 9 * 60 + 2) << "seed " << seed << " pause " << i;
            } else {
                EXPECT_EQ(s.what, expect) << "seed " << seed << " line " << i;
                EXPECT_NEAR(s.frames, 3 * 60, 2) << "seed " << seed << " line " << i;
                // The turn changes on lines only, so the pauses between them don't disturb the
                // alternation.
                expect = expect == 'G' ? 'B' : 'G';
            }
        }
        ASSERT_FALSE(l.heard.empty());
        for (size_t i = 0; i < l.heard.size(); ++i)
            EXPECT_EQ(l.heard[i], i % 2 == 0 ? ESent::Good : ESent::Bad);
    }
}

TEST(SelectLines, TheLineShownIsTheCharactersOwn) {
    Harness h;
    Lines l(h);
    l.messages->SetPerson(Person(Talker(true, "hey!", "nope"), nullptr));
    while (l.Now() == '.')
        h.Frames(1);
    EXPECT_EQ(l.messages->likeText()->text(), "hey!");
    // This waits through the rest of the good line and the pause after it, so the text is read
    // while the bad bubble is showing.
    while (l.Now() != 'B')
        h.Frames(1);
    EXPECT_EQ(l.messages->dislikeText()->text(), "nope");
}

TEST(SelectLines, SilenceForAnUnbeatenCharacterOrAMissingSentiment) {
    const struct {
        const char* what;
        bool beaten;
        const char* good;
        const char* bad;
        // Watch merges equal frames, so each letter is one run. ".G." is a strong claim over 40
        // seconds: the good line is over after 12 at the latest, and the remaining 28 are far
        // longer than any normal pause. An empty bad turn is therefore not filled with another
        // good line.
        std::string shows;  // the states seen, in order
    } cases[] = {
        {"not beaten", false, "hi", "no", "."},
        {"no lines at all", true, "", "", "."},
        {"good lines only", true, "hi", "", ".G."},
    };
    for (const auto& c : cases) {
        Harness h;
        Lines l(h);
        l.messages->SetPerson(Person(Talker(c.beaten, c.good, c.bad), nullptr));
        std::string seen;
        for (const Span& s : Watch(h, l, 40))
            seen += s.what;
        EXPECT_EQ(seen, c.shows) << c.what;
    }
}

TEST(SelectLines, AnotherCharacterHidesTheLineAtOnce) {
    Harness h;
    Lines l(h);
    l.messages->SetPerson(Person(Talker(true, "hello", "bye"), nullptr));
    while (l.Now() == '.')
        h.Frames(1);
    // No frame runs between this call and the check, so SetPerson itself has to hide the bubble.
    // The new character is unbeaten and can't show a line of their own.
    l.messages->SetPerson(Person(Talker(false, "x", "y"), nullptr));
    EXPECT_EQ(l.Now(), '.');
}

}  // namespace
}  // namespace bw::test

// The canvas layout runs only after something it reads changed. On the real screens, played
// for a while, a full layout pass (the draw walk lays everything out again) must never find
// anything the frame's own layout left out of place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "avatar/AutoplayBot.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Drawable.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

struct Placed {
    const GameObject* object;
    Vec3 position;
    Vec2 size;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> Snapshot(const Scene& scene) {
    std::vector<Placed> out;
    for (const auto& o : scene.objects())
        if (const RectTransform* rt = RectTransform::Of(o.get()))
            out.push_back({o.get(), o->transform()->localPosition(), rt->size()});
    return out;
}

// The first object whose place differs, for the message.
std::string FirstMoved(const std::vector<Placed>& a, const std::vector<Placed>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i]))
            return a[i].object->name() + " at (" + std::to_string(a[i].position.x) + ", " +
                   std::to_string(a[i].position.y) + ") size (" + std::to_string(a[i].size.x) +
                   ", " + std::to_string(a[i].size.y) + "), a full pass: (" +
                   std::to_string(b[i].position.x) + ", " + std::to_string(b[i].position.y) +
                   ") size (" + std::to_string(b[i].size.x) + ", " + std::to_string(b[i].size.y) +
                   ")";
    return a.size() == b.size() ? "" : "(the object list)";
}

class LayoutRoundTest : public ::testing::Test {
  public:
    void SetUp() override {
        renderer_ = std::make_unique<NullRenderer>(540, 960);
        Graphics::SetRenderer(renderer_.get());
    }
    void TearDown() override { Graphics::SetRenderer(nullptr); }

  private:
    std::unique_ptr<NullRenderer> renderer_;
};

TEST_F(LayoutRoundTest, ABotRoundNeverLeavesLayoutBehind) {
    Harness h;
    h.Load(2);
    StateGame::opponent()->personData->power.scoreTarget = 1'000'000;
    AutoplayBot bot(1.0f, 1);
    const int64_t passesBefore = Canvas::allLayoutPasses();
    for (int f = 0; f < 60 * 90; ++f) {
        bot.Tick(Time::kHeadlessFrame);
        h.Frames(1);
        if (f % 3 != 0) continue;
        const Scene* scene = h.engine().activeScene();
        ASSERT_NE(scene, nullptr);
        const std::vector<Placed> laidOut = Snapshot(*scene);
        Graphics::RenderFrame();
        const std::vector<Placed> drawn = Snapshot(*scene);
        ASSERT_EQ(laidOut, drawn) << "frame " << f << ": " << FirstMoved(laidOut, drawn);
    }
    // The round's screen has over a dozen canvases: most frames lay none of them out.
    EXPECT_LT(Canvas::allLayoutPasses() - passesBefore, 60 * 90 * 5);
}

TEST_F(LayoutRoundTest, TheStartScreenNeverLeavesLayoutBehind) {
    Harness h;
    h.Load(1);
    for (int f = 0; f < 60 * 10; ++f) {
        h.Frames(1);
        const std::vector<Placed> laidOut = Snapshot(*h.engine().activeScene());
        Graphics::RenderFrame();
        const std::vector<Placed> drawn = Snapshot(*h.engine().activeScene());
        ASSERT_EQ(laidOut, drawn) << "frame " << f << ": " << FirstMoved(laidOut, drawn);
    }
}

}  // namespace
}  // namespace bw::test

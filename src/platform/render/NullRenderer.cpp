/*
 * Stands in for a real renderer by keeping counters, clip state and recent sprite draws in memory.
 * BeginFrame resets the per-frame count and the clip, while the running total and the ring carry
 * on across frames.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bw {

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {}

void NullRenderer::BeginFrame(Color clear) {
    clear_ = clear;
    drawCalls_ = 0;
    hasClip_ = false;  // a clip never leaks from one frame into the next
    inFrame_ = true;
}

void NullRenderer::DrawSprite(const SpriteDraw& draw) {
    // The running total picks the slot: at 70 the draw goes to slot 6, over the one stored there
    // 64 counts earlier.
    ring_[static_cast<size_t>(totalDraws_ % kHistory)] = draw;
    ++totalDraws_;
    ++drawCalls_;
}

void NullRenderer::SetClip(const Rect& rect) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) {
        ClearClip();
        return;
    }
    clip_ = rect;
    hasClip_ = true;
}

void NullRenderer::ClearClip() {
    clip_ = {};
    hasClip_ = false;
}

void NullRenderer::EndFrame() {
    inFrame_ = false;
    ++framesFinished_;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Info("NullRenderer: no pixels to save, screenshot " + path + " skipped");
    return false;
}

int NullRenderer::RecordedCount() const {
    return static_cast<int>(std::min<int64_t>(totalDraws_, kHistory));
}

const SpriteDraw& NullRenderer::RecentDraw(int back) const {
    // back is clamped to 0..63. Before any draw the index is -1, which the double modulo wraps to
    // slot 63, a default SpriteDraw.
    const int64_t index = totalDraws_ - 1 - std::clamp(back, 0, kHistory - 1);
    return ring_[static_cast<size_t>(((index % kHistory) + kHistory) % kHistory)];
}

}  // namespace bw

namespace bw {

void NullRenderer::DrawText(std::string_view, Vec2, float, Color, bool) {
    ++totalDraws_;
    ++drawCalls_;
}

// Skips UTF-8 continuation bytes (10xxxxxx), so an accented letter counts once. "ab\ncde" at size
// 10 measures 15 by 24; empty text is 0 wide but one line high.
Vec2 NullRenderer::MeasureText(std::string_view utf8, float pixelSize, bool) {
    // Fixed metrics: characters (not bytes) of the longest line, and the number of lines.
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    return {0.5f * pixelSize * static_cast<float>(longest),
            1.2f * pixelSize * static_cast<float>(lines)};
}

}  // namespace bw

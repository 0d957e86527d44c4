// A text bubble of the chat. Its line comes from the poster's own lines, lines about the
// other side, or the common pool; '8' in a line and some spaces turn into inline smiles.
#pragma once

#include <string>

#include "round/AContent.h"

namespace bw {

class Text;
class RectTransform;
class SentimentMark;

class Message : public AContent {
  public:
    std::string _goodSprite = "bubble_good";
    std::string _badSprite = "bubble_bad";

    void Generate(EContent type, EStyleContent style, EDirection direction, ESent sent,
                  bool fixSize) override;

    const std::string& text() const { return _text; }

    // Replaces each '8' with a smile tag, and each eligible space, with chance `chanceSmile`
    // per cent, with a spaced smile tag. Smile numbers come from [minSmile, maxSmile].
    static std::string InsertSmiles(std::string text, int chanceSmile, int minSmile, int maxSmile);

  protected:
    void Awake() override;
    EStyleContent RandomStyleContent() override;
    void Content() override;
    void SizeBeforeAssignContent() override;
    void SizeAfterAssignContent() override;
    void ApplySize() override;
    virtual void SetBorder();
    void Rotation() override;

    // Space between the bubble's edge and its text, world units.
    static constexpr float kPaddingX = 0.35f;

    Text* _textMessage = nullptr;
    RectTransform* _textRect = nullptr;
    SentimentMark* _mark = nullptr;
    MessageSetup _setup;
    bool _fixSize = false;
    std::string _text;
};

}  // namespace bw

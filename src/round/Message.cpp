/*
 * Fills a chat bubble: it picks where the line comes from, turns parts of the line into smile tags
 * and sizes the bubble to the text. The base class drives these steps through overridden hooks,
 * while Generate adds the border. Order matters: the width is fixed first because the label wraps
 * to it, then the text is set, and the height is read last from the laid-out label.
 */
#include "round/Message.h"

#include <cmath>

#include "characters/OpponentController.h"
#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/SentimentMark.h"

namespace bw {

void Message::Awake() {
    AContent::Awake();
    if (_gameData) _setup = _gameData->messageSetup;
    if (GameObject* content = contentChild()) {
        _textMessage = content->GetComponentInChildren<Text>(true);
        if (_textMessage) _textRect = _textMessage->gameObject()->GetComponent<RectTransform>();
        _mark = content->GetComponentInChildren<SentimentMark>(true);
    }
}

void Message::Generate(EContent type, EStyleContent style, EDirection direction, ESent sent,
                       bool fixSize) {
    // Stored before the base call so that size steps run in it see this item's flag and not one
    // left from an earlier use.
    _fixSize = fixSize;
    AContent::Generate(type, style, direction, sent, fixSize);
    SetBorder();
}

EStyleContent Message::RandomStyleContent() {
    const int r = Random::Range(0, 100);
    if (!_gameData) return EStyleContent::Normal;
    // The two settings are cut points on one draw from 0 to 99: with 9 and 29, 0 to 9 give
    // ForPerson, 10 to 29 Unique and the other 70 Normal.
    if (r <= _gameData->contentSetup.chanceForOpponent) return EStyleContent::ForPerson;
    if (r > _gameData->contentSetup.chanceUnique) return EStyleContent::Normal;
    return EStyleContent::Unique;
}

void Message::SizeBeforeAssignContent() {
    const float width =
        _fixSize ? 5.0f : static_cast<float>(Random::Range(_setup.minWidth, _setup.maxWidth));
    _size = {width, 1.0f};
    // The label wraps to the bubble's inner width.
    if (_textRect) _textRect->SetSizeDelta({width - 2.0f * kPaddingX, 1.0f});
}

std::string Message::InsertSmiles(std::string text, int chanceSmile, int minSmile, int maxSmile) {
    auto tag = [&] {
        return "<sprite=" + std::to_string(Random::Range(minSmile, maxSmile + 1)) + ">";
    };
    // The index jumps past each inserted tag, because its number may hold an 8, such as 18, and
    // would be replaced again. A space just before an '8' is skipped, so one gap does not yield
    // two smiles.
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '8') {
            const std::string t = tag();
            text.replace(i, 1, t);
            i += t.size();
        } else if (text[i] == ' ' && (i + 1 == text.size() || text[i + 1] != '8')) {
            const int r = Random::Range(0, 100);
            if (r <= chanceSmile) {
                const std::string t = " " + tag() + " ";
                text.replace(i, 1, t);
                i += t.size();
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return text;
}

void Message::Content() {
    AllReplicas* source = _gameData ? &_gameData->replicas : nullptr;
    OpponentController* opponents = opponentController();
    if (_style == EStyleContent::Start || _style == EStyleContent::Unique) {
        if (_curPerson) source = &_curPerson->allReplicas;
    } else if (_style == EStyleContent::ForPerson) {
        PersonSO* other = opponents ? opponents->GetOpponent(_curDirection) : nullptr;
        if (other) source = &other->allReplicasForPerson;
    }
    std::optional<std::string> line = source ? source->GetReplica(_curSent) : std::nullopt;
    // A person without lines of this sentiment falls back to the common pool, and an empty common
    // pool to a fixed text.
    if (!line && _gameData) line = _gameData->replicas.GetReplica(_curSent);
    std::string text = line ? *line : std::string("No Content");
    const bool bad = _curSent == ESent::Bad;
    _text = InsertSmiles(std::move(text), _setup.chanceSmile,
                         bad ? _setup.minIndexBadSmile : _setup.minIndexGoodSmile,
                         bad ? _setup.maxIndexBadSmile : _setup.maxIndexGoodSmile);
    if (_textMessage) {
        _textMessage->SetText(_text);
        // SizeAfterAssignContent reads the label's preferred height, which needs the new line laid
        // out.
        _textMessage->ForceLayout();
    }
}

void Message::SizeAfterAssignContent() {
    float textHeight;
    if (_textMessage) {
        textHeight = _textMessage->preferredHeight();
    } else {
        // Without a label (a bare template) the height follows the line's length.
        const float charsPerLine = std::max(1.0f, (_size.x - 2.0f * kPaddingX) * 3.6f);
        // A width of 5 leaves 4.3 for text, about 15.5 characters a line, so 40 characters make 3
        // lines and a text height of 1.5.
        textHeight = std::ceil(static_cast<float>(_text.size()) / charsPerLine) * 0.5f;
    }
    float height = textHeight + 0.5f;
    if (_fixSize && height < 1.5f) height = 1.5f;
    _size = {_size.x, height};
    if (_textRect) _textRect->SetSizeDelta({_size.x - 2.0f * kPaddingX, height});
}

void Message::ApplySize() {
    AContent::ApplySize();
    if (_mark) _mark->Show(_curSent, _size, _curDirection != EDirection::Right);
}

void Message::Rotation() {
    AContent::Rotation();
    // The bubble is mirrored on the left; its text turns with it so it still reads.
    if (_textMessage) {
        Transform* label = _textMessage->transform();
        Vec3 e = label->localEulerAngles();
        label->SetLocalEulerAngles({e.x, _curDirection == EDirection::Right ? 0.0f : 180.0f, e.z});
    }
}

void Message::SetBorder() {
    if (_imageContent) _imageContent->SetSprite(_curSent == ESent::Bad ? _badSprite : _goodSprite);
}

}  // namespace bw

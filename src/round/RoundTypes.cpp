/*
 * Turns the round's enums into names and keeps the score, whose net value is updated beside the
 * two counts because a dislike at zero is refused.
 */
#include "round/RoundTypes.h"

#include <algorithm>
#include <limits>

#include "platform/core/Random.h"

namespace bw {

std::string_view ToString(EDirection v) {
    switch (v) {
        case EDirection::Left:
            return "Left";
        case EDirection::Right:
            return "Right";
        case EDirection::None:
            return "None";
    }
    return "None";
}
std::string_view ToString(ESent v) {
    return v == ESent::Bad ? "Bad" : "Good";
}
std::string_view ToString(EContent v) {
    return v == EContent::Sticker ? "Sticker" : "Message";
}
std::string_view ToString(EStyleContent v) {
    switch (v) {
        case EStyleContent::Start:
            return "Start";
        case EStyleContent::Normal:
            return "Normal";
        case EStyleContent::Unique:
            return "Unique";
        case EStyleContent::ForPerson:
            return "ForPerson";
        case EStyleContent::NotAssigned:
            return "NotAssigned";
    }
    return "NotAssigned";
}

Score::Score(int32_t like_, int32_t dislike_) : like(like_), dislike(dislike_) {
    // 64 bits keep the subtraction from overflowing before the clamp; 3 likes and 5 dislikes give
    // -2, stored as 0.
    int64_t diff = static_cast<int64_t>(like_) - dislike_;
    diffScore =
        static_cast<int32_t>(std::clamp<int64_t>(diff, 0, std::numeric_limits<int32_t>::max()));
}

Score::Score(bool /*random*/) {
    like = Random::Range(50, 100);
    dislike = Random::Range(0, 50);
    // No clamp is needed: the two ranges do not meet, so the net score runs from 1 to 99.
    diffScore = like - dislike;
}

Score& Score::operator++() {
    ++like;
    ++diffScore;
    return *this;
}
Score Score::operator++(int) {
    Score before = *this;
    ++*this;
    return before;
}
// At a net score of zero nothing changes, not even the dislike count.
Score& Score::operator--() {
    if (diffScore > 0) {
        ++dislike;
        --diffScore;
    }
    return *this;
}
Score Score::operator--(int) {
    Score before = *this;
    --*this;
    return before;
}

}  // namespace bw

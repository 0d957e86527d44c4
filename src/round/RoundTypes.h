// The vocabulary of a round: which side posted a chat item, its sentiment, its kind and where
// its content comes from, and the live score record every character carries.
#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

enum class EDirection : int32_t { Left = 0, Right = 1, None = 2 };
enum class ESent : int32_t { Good = 0, Bad = 1 };
enum class EContent : int32_t { Message = 0, Sticker = 1 };
enum class EStyleContent : int32_t {
    Start = 0,
    Normal = 1,
    Unique = 2,
    ForPerson = 3,
    NotAssigned = 4
};

// The largest amount of likes, coins or purchases a data asset or a save may hold: sums and
// products of such amounts in a round, a target or a reward stay far inside an int.
inline constexpr int32_t kMaxAmount = 1'000'000;

std::string_view ToString(EDirection v);
std::string_view ToString(ESent v);
std::string_view ToString(EContent v);
std::string_view ToString(EStyleContent v);

// Likes and dislikes of one character in a round. The net score is kept, never recomputed:
// a dislike only counts while the net score is above zero.
struct Score {
    int32_t like = 0;
    int32_t dislike = 0;
    int32_t diffScore = 0;

    Score() = default;
    // Net score like − dislike, clamped at 0 from below.
    Score(int32_t like_, int32_t dislike_);
    Score(int32_t like_, int32_t dislike_, int32_t diffScore_)
        : like(like_), dislike(dislike_), diffScore(diffScore_) {}
    // A random score: like in [50, 100), dislike in [0, 50). The argument is only a tag.
    explicit Score(bool random);

    Score& operator++();  // a like
    Score operator++(int);
    Score& operator--();  // a dislike, when it counts
    Score operator--(int);

    bool operator>(const Score& o) const { return diffScore > o.diffScore; }
    bool operator<(const Score& o) const { return diffScore < o.diffScore; }
    bool operator==(const Score& o) const {
        return like == o.like && dislike == o.dislike && diffScore == o.diffScore;
    }
};

}  // namespace bw

// A first-in first-out queue on one growing buffer: steady use (push one, pop one) never
// allocates, unlike a deque, which allocates as it crosses its blocks.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace bw {

template <class T>
class RingQueue {
  public:
    explicit RingQueue(size_t capacity = 16) : buffer_(capacity ? capacity : 1) {}

    void Enqueue(T value) {
        if (count_ == buffer_.size()) Grow();
        buffer_[(head_ + count_) % buffer_.size()] = std::move(value);
        ++count_;
    }
    T Dequeue() {
        assert(count_ > 0);
        T value = std::move(buffer_[head_]);
        buffer_[head_] = T{};
        head_ = (head_ + 1) % buffer_.size();
        --count_;
        return value;
    }
    const T& Peek() const { return buffer_[head_]; }
    const T& operator[](size_t i) const { return buffer_[(head_ + i) % buffer_.size()]; }
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Clear() {
        while (count_)
            Dequeue();
    }

  private:
    void Grow() {
        std::vector<T> bigger(buffer_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(buffer_[(head_ + i) % buffer_.size()]);
        buffer_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> buffer_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace bw

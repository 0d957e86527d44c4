// Class-wide events: a typed listener list that owners clear when they are destroyed and
// subscribers leave when they are destroyed. Listeners may unsubscribe (or subscribe) while
// the event is being raised; removals take effect at once, additions from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace bw {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
  public:
    ListenerToken Subscribe(std::function<void(Args...)> listener) {
        ListenerToken token = ++nextToken_;
        // While raising, the list must not move under the running listener.
        (raising_ ? pending_ : listeners_).push_back({token, std::move(listener)});
        return token;
    }
    void Unsubscribe(ListenerToken token) {
        for (auto* list : {&listeners_, &pending_}) {
            for (auto& l : *list) {
                if (l.token == token) {
                    l.token = 0;
                    dirty_ = true;
                }
            }
        }
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_)
            l.token = 0;
        pending_.clear();
        dirty_ = true;
        if (raising_ == 0) Compact();
    }
    bool HasListeners() const {
        for (const auto* list : {&listeners_, &pending_})
            for (const auto& l : *list)
                if (l.token) return true;
        return false;
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto* list : {&listeners_, &pending_})
            for (const auto& l : *list)
                if (l.token) ++n;
        return n;
    }
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].token == 0) continue;
            listeners_[i].fn(args...);
        }
        --raising_;
        if (raising_ == 0 && (dirty_ || !pending_.empty())) Compact();
    }

  private:
    struct Listener {
        ListenerToken token;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
        for (auto& l : pending_)
            if (l.token) listeners_.push_back(std::move(l));
        pending_.clear();
        dirty_ = false;
    }
    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    ListenerToken nextToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace bw

// Tags as small integers: a name is interned once and the number compares in one step, so
// code that checks tags every frame or on every contact compares no strings.
#pragma once

#include <string>
#include <string_view>

namespace bw {

class Tag {
  public:
    Tag() = default;  // "Untagged"
    // The same name always gives the same tag, for the life of the process.
    static Tag Of(std::string_view name);
    const std::string& name() const;
    int id() const { return id_; }
    bool operator==(const Tag&) const = default;

  private:
    explicit Tag(int id) : id_(id) {}
    int id_ = 0;
};

}  // namespace bw

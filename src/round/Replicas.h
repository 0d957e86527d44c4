// Pools of chat lines. Each pool hands out every line once per cycle, in random order, and
// starts a new cycle when all have been given or when its text is replaced.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "round/RoundTypes.h"

namespace bw {

class AssetReader;

class Replicas {
  public:
    Replicas() = default;
    explicit Replicas(std::string text) { SetReplicas(std::move(text)); }

    // Splits the text at line feeds and carriage returns, dropping empty pieces.
    void Validate();
    // Replaces the text and forgets the current cycle.
    void SetReplicas(std::string newReplicas);
    // The next line of the cycle, or nothing when the text holds no line.
    std::optional<std::string> GetRandom();

    const std::string& text() const { return _replicas; }
    size_t LineCount() const { return _replicasArray ? _replicasArray->size() : 0; }

  private:
    std::string _replicas;
    std::optional<std::vector<std::string>> _replicasArray;
    std::optional<std::vector<int>> _availableReplicasNumber;
};

class AllReplicas {
  public:
    std::optional<std::string> GetReplica(ESent sentiment);
    void SetReplicasForPerson(std::string goodReplicas, std::string badReplicas);
    // Creates absent pools and splits both texts again.
    void AllValidate();

    std::optional<Replicas> _good;
    std::optional<Replicas> _bad;

    // {"good": text or [lines], "bad": text or [lines]}
    static AllReplicas Read(const AssetReader& reader);
};

}  // namespace bw

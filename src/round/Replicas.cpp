/*
 * Cuts a text into lines and draws from a list of unused line numbers, which GetRandom refills
 * when it is used up. SetReplicas resets that list along with the text, since the numbers point
 * into the split lines. AllReplicas keeps one such pool per sentiment and passes each request on.
 */
#include "round/Replicas.h"

#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace bw {

void Replicas::Validate() {
    if (_replicas.empty()) {
        _replicasArray.reset();
        return;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // The loop runs one past the end so that a last line without a break is kept. A CR LF pair
    // leaves an empty piece between the two, which the length test drops.
    for (size_t i = 0; i <= _replicas.size(); ++i) {
        if (i == _replicas.size() || _replicas[i] == '\n' || _replicas[i] == '\r') {
            if (i > start) lines.emplace_back(_replicas.substr(start, i - start));
            start = i + 1;
        }
    }
    _replicasArray = std::move(lines);
}

void Replicas::SetReplicas(std::string newReplicas) {
    _availableReplicasNumber.reset();
    _replicas = std::move(newReplicas);
    Validate();
}

std::optional<std::string> Replicas::GetRandom() {
    if (!_replicasArray || _replicasArray->empty()) {
        Validate();
        if (!_replicasArray || _replicasArray->empty()) return std::nullopt;
    }
    if (!_availableReplicasNumber) _availableReplicasNumber.emplace();
    auto& available = *_availableReplicasNumber;
    if (available.empty()) {
        const int n = static_cast<int>(_replicasArray->size());
        for (int i = 0; i < n; ++i)
            available.push_back(i);
    }
    const int k = Random::Range(0, static_cast<int>(available.size()));
    const int line = available[static_cast<size_t>(k)];
    available.erase(available.begin() + k);
    return (*_replicasArray)[static_cast<size_t>(line)];
}

std::optional<std::string> AllReplicas::GetReplica(ESent sentiment) {
    switch (sentiment) {
        case ESent::Bad:
            return _bad ? _bad->GetRandom() : std::nullopt;
        case ESent::Good:
            return _good ? _good->GetRandom() : std::nullopt;
    }
    return std::nullopt;
}

void AllReplicas::SetReplicasForPerson(std::string goodReplicas, std::string badReplicas) {
    // Makes sure both pools exist before they are dereferenced.
    AllValidate();
    _good->SetReplicas(std::move(goodReplicas));
    _bad->SetReplicas(std::move(badReplicas));
}

void AllReplicas::AllValidate() {
    if (!_good) _good.emplace();
    if (!_bad) _bad.emplace();
    _good->Validate();
    _bad->Validate();
}

namespace {
// An absent key gives empty text, so the pool exists but yields no line. A list is joined with
// line feeds, so an entry that holds a break becomes several lines.
std::string ReadLines(const AssetReader& reader, std::string_view key) {
    if (!reader.Has(key)) return {};
    if (reader.node().at(std::string(key)).is_string()) return reader.String(key);
    std::string text;
    for (const auto& line : reader.Strings(key)) {
        text += line;
        text += '\n';
    }
    return text;
}
}  // namespace

AllReplicas AllReplicas::Read(const AssetReader& reader) {
    AllReplicas all;
    all._good.emplace(ReadLines(reader, "good"));
    all._bad.emplace(ReadLines(reader, "bad"));
    return all;
}

}  // namespace bw

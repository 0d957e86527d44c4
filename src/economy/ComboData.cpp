/*
 * Keeps the two levels bought in the combo shop, prices the next ones and stores both levels in a
 * small JSON file. Read fills the authored start levels, limits and prices; ComboProxy copies that
 * asset, lets Load set the current levels on the copy and ties Reset to the progress reset. Extra
 * likes count up to their limit while touches count down to theirs, so their comparisons run in
 * opposite directions. Upgrades, resets and SetLevels save at once.
 */
#include "economy/ComboData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/AtomicFile.h"

namespace bw {

bool ComboData::FirstPersonDefeated() const {
    return _firstPerson && _firstPerson->defeated;
}

void ComboData::Read(ComboData& asset, const AssetReader& r) {
    asset._firstPerson = PersonSO::LoadAsset(r.AssetName("firstPerson"));
    // Levels and prices stay well inside an int, so a price step never overflows before the
    // truncation that follows it.
    constexpr int kMaxLevel = 1000;
    constexpr int kMaxPrice = 100'000'000;
    asset._startExtraLikes = r.Int("startExtraLikes", 0, kMaxLevel, 0);
    asset._limitExtraLikes = r.Int("limitExtraLikes", 0, kMaxLevel, 10);
    asset._startPriceExtraLikes = r.Int("startPriceExtraLikes", 0, kMaxPrice, 2500);
    asset._multiplierPriceExtraLikes = r.Float("multiplierPriceExtraLikes", 2.0f);
    asset._startTouchesApply = r.Int("startTouchesApply", 1, kMaxLevel, 10);
    asset._limitTouchesApply = r.Int("limitTouchesApply", 1, kMaxLevel, 3);
    asset._startPriceTouchesApply = r.Int("startPriceTouchesApply", 0, kMaxPrice, 2500);
    asset._multiplierPriceTouchesApply = r.Float("multiplierPriceTouchesApply", 1.5f);
    if (asset._startExtraLikes > asset._limitExtraLikes)
        r.Fail("startExtraLikes", "is above limitExtraLikes");
    if (asset._startTouchesApply < asset._limitTouchesApply)
        r.Fail("startTouchesApply", "is below limitTouchesApply");
    for (const char* key : {"multiplierPriceExtraLikes", "multiplierPriceTouchesApply"}) {
        const float m = r.Float(key, 1.0f);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too. An
        // absent key reads as 1 here and passes, the field having taken its own default above.
        if (!(m >= 1.0f && m <= 10.0f)) r.Fail(key, "must be a price growth from 1 to 10");
    }
    // The price of the last level must still be an int.
    auto top = [](int start, float multiplier, int steps) {
        // Repeats the getters' float multiplication without their truncation, held in a double so
        // that a result past the int range can still be compared. Start 2500, multiplier 2 and 10
        // steps give 2,560,000.
        double p = start;
        for (int i = 0; i < steps; ++i)
            p = static_cast<double>(static_cast<float>(p) * multiplier);
        return p;
    };
    // INT_MAX itself is refused as well, because kUnbuyable uses that value for a level that is
    // not for sale.
    if (top(asset._startPriceExtraLikes, asset._multiplierPriceExtraLikes,
            asset._limitExtraLikes - asset._startExtraLikes) >= INT_MAX ||
        top(asset._startPriceTouchesApply, asset._multiplierPriceTouchesApply,
            asset._startTouchesApply - asset._limitTouchesApply) >= INT_MAX)
        r.Fail("limitExtraLikes", "lets a price grow beyond an int");
}

int ComboData::GetPriceExtraLikes() const {
    if (_extraLikes >= _limitExtraLikes) return kUnbuyable;
    // Worked out afresh from the start price on each call and cut to a whole coin after each step.
    // With the defaults, level 0 costs 2500, level 1 costs 5000 and level 3 costs 20000.
    int p = _startPriceExtraLikes;
    for (int i = 0; i < _extraLikes; ++i)
        p = static_cast<int>(static_cast<float>(p) * _multiplierPriceExtraLikes);
    return p;
}

int ComboData::GetPriceTouchesApply() const {
    if (_touchesApply <= _limitTouchesApply) return kUnbuyable;
    int p = _startPriceTouchesApply;
    if (_touchesApply >= _startTouchesApply) return p;
    // One step for each touch already taken off the start. With start 10 and multiplier 1.5, 9
    // touches cost 3750, 8 cost 5625 and 7 cost 8437, the half coin cut off.
    for (int i = 0; i < _startTouchesApply - _touchesApply; ++i)
        p = static_cast<int>(static_cast<float>(p) * _multiplierPriceTouchesApply);
    return p;
}

// Checks neither the limit nor the wallet; ComboView::BuyExtraLike does both before it calls this.
void ComboData::UpgradeExtraLikes() {
    _extraLikes += 1;
    Save();
}

void ComboData::UpgradeTouchesApply() {
    _touchesApply -= 1;
    Save();
}

void ComboData::SetLevels(int extraLikes, int touchesApply) {
    _extraLikes = extraLikes;
    _touchesApply = touchesApply;
    Save();
}

std::filesystem::path ComboData::GetPath() {
    // Resolved on the first call that finds a data folder and kept from then on, so a later change
    // of folder does not reach this object.
    if (_path.empty() && !Paths::DataDir().empty()) _path = Paths::DataDir() / "Combo.json";
    return _path;
}

std::string ComboData::Serialize(const ComboSerializeObject& levels) {
    nlohmann::ordered_json j;
    j["extraLikes"] = levels.extraLikes;
    j["touchesApply"] = levels.touchesApply;
    return j.dump();
}

bool ComboData::Parse(std::string_view text, ComboSerializeObject& out) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // A value that is not a whole number in int's range is as unusable as a broken file.
    auto read = [&j](const char* key, int& into) {
        auto it = j.find(key);
        if (it == j.end()) {
            into = 0;
            return true;
        }
        // Looks at the parsed type, so 2.0 is refused although its value is whole. The wider read
        // below lets 3000000000 be seen as out of range instead of being cut to an int.
        if (!it->is_number_integer()) return false;
        const auto v = it->get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        into = static_cast<int>(v);
        return true;
    };
    // Filled apart from out, so a bad second key cannot leave the caller with half of the new
    // levels.
    ComboSerializeObject got(0, 0);
    if (!read("extraLikes", got.extraLikes) || !read("touchesApply", got.touchesApply))
        return false;
    out = got;
    return true;
}

void ComboData::Save() {
    const std::filesystem::path path = GetPath();
    if (path.empty()) return;
    if (!AtomicFile::WriteFileAtomically(
            path, Serialize(ComboSerializeObject(_extraLikes, _touchesApply))))
        Log::Warning("ComboData: could not write " + path.string() + "; levels kept until exit");
}

void ComboData::Load() {
    const std::filesystem::path path = GetPath();
    const AtomicFile::ReadResult read =
        path.empty() ? AtomicFile::ReadResult{} : AtomicFile::ReadWhole(path);
    if (read.status == AtomicFile::ReadResult::Status::Ok) {
        ComboSerializeObject levels(0, 0);
        if (Parse(read.bytes, levels)) {
            _extraLikes = levels.extraLikes;
            _touchesApply = levels.touchesApply;
            return;
        }
        // Has to come before the Save at the end, which writes a new file to the same path.
        const std::filesystem::path aside = AtomicFile::SetAside(path, "bad");
        Log::Warning("ComboData: " + path.string() + " cannot be parsed; " +
                     (aside.empty() ? std::string("it could not be moved aside")
                                    : "kept as " + aside.filename().string()) +
                     "; starting from the start levels");
    } else if (read.status == AtomicFile::ReadResult::Status::Unreadable) {
        // Not the player's data gone bad: leave it, and keep this run's levels in memory.
        Log::Warning("ComboData: " + path.string() + " cannot be read (" + read.reason +
                     "); using the start levels");
        _extraLikes = _startExtraLikes;
        _touchesApply = _startTouchesApply;
        return;
    }
    _extraLikes = _startExtraLikes;
    _touchesApply = _startTouchesApply;
    Save();
}

void ComboData::Reset() {
    _extraLikes = _startExtraLikes;
    _touchesApply = _startTouchesApply;
    Save();
    Log::Debug("ComboData Reset");
}

namespace {
std::unique_ptr<ComboProxy>& Slot() {
    static std::unique_ptr<ComboProxy> instance;
    return instance;
}
}  // namespace

ComboProxy::ComboProxy() {
    // Copied by value, so purchases change this copy and not the loaded asset. The copy must come
    // before Load, which needs the authored start levels to fall back on and whose result the
    // assignment would otherwise overwrite.
    _data = *Resources::Load<ComboData>("ComboData");
    _data.Load();
    _resetToken = ResetProgress::OnResetAction.Subscribe([this] { _data.Reset(); });
}

ComboProxy::~ComboProxy() {
    if (_resetToken) ResetProgress::OnResetAction.Unsubscribe(_resetToken);
}

ComboProxy& ComboProxy::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ComboProxy());
    return *slot;
}

void ComboProxy::ForgetForTests() {
    Slot().reset();
}

}  // namespace bw

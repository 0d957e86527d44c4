/*
 * Records each request made to the ad network and raises callbacks only when a test asks for them.
 * A created advert is both returned to the game and kept in the list of its kind, and the Fire
 * methods act on the back of that list, so an advert of the kind must exist before its event is
 * fired. Full-screen adverts point back to the network without owning it, to add to its show
 * totals, so the network must still be alive when one is shown.
 */
#include "support/ScriptedAdNetwork.h"

#include <cassert>

namespace bw::test {

std::shared_ptr<ScriptedAdNetwork> ScriptedAdNetwork::Install() {
    auto network = std::make_shared<ScriptedAdNetwork>();
    AdNetwork::Install(network);
    return network;
}

// Neither checks loaded nor raises an event; a test plays the rest of the show with FireOpening,
// FireEarned and FireClosed.
void ScriptedAdNetwork::Rewarded::Show() {
    ++shows;
    ++network->rewardedShows;
    loaded = false;  // a shown advert is used up
}

void ScriptedAdNetwork::Interstitial::Show() {
    ++shows;
    ++network->interstitialShows;
    loaded = false;
}

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
    initializeCalled = true;
    // Held until CompleteInitialization, so a test can look at the game while the network is still
    // starting.
    onInitialized_ = std::move(onComplete);
}

void ScriptedAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    configurations.push_back(configuration);
}

std::shared_ptr<RewardedAd> ScriptedAdNetwork::CreateRewardedAd(std::string_view unitId) {
    auto ad = std::make_shared<Rewarded>();
    ad->network = this;
    ad->unit.assign(unitId);
    rewarded.push_back(ad);
    return ad;
}

std::shared_ptr<InterstitialAd> ScriptedAdNetwork::CreateInterstitialAd(std::string_view unitId) {
    auto ad = std::make_shared<Interstitial>();
    ad->network = this;
    ad->unit.assign(unitId);
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> ScriptedAdNetwork::CreateBannerView(std::string_view unitId,
                                                                AdSize size, AdPosition position) {
    auto ad = std::make_shared<Banner>();
    ad->unit.assign(unitId);
    ad->adSize = size;
    ad->adPosition = position;
    banners.push_back(ad);
    return ad;
}

AdSize ScriptedAdNetwork::PortraitAnchoredAdaptiveBannerSize(int width) const {
    // The height ignores the width: with the default, a width of 540 gives 540 by 85.
    return {width, bannerHeight};
}

void ScriptedAdNetwork::CompleteInitialization() {
    // Does nothing when no callback is held. The callback runs from a local, so it may call
    // Initialize again.
    if (auto done = std::move(onInitialized_)) done();
}

// Each Fire holds the advert for the whole call, as a network does while it reports.
void ScriptedAdNetwork::FireLoaded(Kind kind) {
    const AdEventArgs none;
    if (kind == Kind::Rewarded) {
        assert(!rewarded.empty());
        std::shared_ptr<Rewarded> ad = rewarded.back();
        // Set before the event, so a handler that asks IsLoaded already gets true.
        ad->loaded = true;
        ad->onAdLoaded.Invoke(ad.get(), none);
    } else if (kind == Kind::Interstitial) {
        assert(!interstitials.empty());
        // Only the flag changes here, with no event; IsLoaded still answers false if the advert
        // was destroyed.
        interstitials.back()->loaded = true;
    } else {
        assert(!banners.empty());
        std::shared_ptr<Banner> ad = banners.back();
        // A destroyed banner stays in the list but reports nothing more.
        if (!ad->destroyed) ad->onAdLoaded.Invoke(ad.get(), none);
    }
}

void ScriptedAdNetwork::FireFailedToLoad(Kind kind) {
    const AdError noFill{3, "No fill"};
    if (kind == Kind::Rewarded) {
        std::shared_ptr<Rewarded> ad = rewarded.back();
        ad->onAdFailedToLoad.Invoke(ad.get(), noFill);
    } else if (kind == Kind::Banner) {
        std::shared_ptr<Banner> ad = banners.back();
        if (!ad->destroyed) ad->onAdFailedToLoad.Invoke(ad.get(), noFill);
    }
}

void ScriptedAdNetwork::FireOpening() {
    std::shared_ptr<Rewarded> ad = rewarded.back();
    ad->onAdOpening.Invoke(ad.get(), AdEventArgs{});
}

void ScriptedAdNetwork::FireEarned() {
    std::shared_ptr<Rewarded> ad = rewarded.back();
    ad->onUserEarnedReward.Invoke(ad.get(), AdReward{"Reward", 1.0});
}

void ScriptedAdNetwork::FireClosed(Kind kind) {
    if (kind == Kind::Interstitial) {
        std::shared_ptr<Interstitial> ad = interstitials.back();
        ad->onAdClosed.Invoke(ad.get(), AdEventArgs{});
    } else {
        std::shared_ptr<Rewarded> ad = rewarded.back();
        ad->onAdClosed.Invoke(ad.get(), AdEventArgs{});
    }
}

}  // namespace bw::test

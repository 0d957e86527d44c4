// The sharing panel of the start screen, offered once after a league win. On the desktop a
// share is the league-win card written as a PNG into the data folder: the path goes to the
// log, the panel offers to open the picture, and the share's reward is paid only once the
// picture is really there. A failed write pays nothing and the panel says why.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Button;
class Coins;
class LeagueSO;
class PersonSO;
class Text;
class Transform;

class ShareInSocial : public Component {
  public:
    // The league boss just beaten: set by the result screen on a league win, cleared when the
    // panel closes.
    static inline std::shared_ptr<PersonSO> CurOpponent;

    static constexpr std::string_view SHARE_TRANSLATION_NAME = "UIText/Share/SharingText";
    static constexpr std::string_view BOSS_TOKEN_NAME = "BOSS_NAME";
    // Share cards are named by this pattern and the local time, never by a character or league
    // name: those are authored and translated text.
    static constexpr std::string_view kFilePrefix = "league-win-";
    static constexpr int kCardWidth = 1080;
    static constexpr int kCardHeight = 1350;

    struct ShareElement {
        std::string sprite;                  // the card's background art
        std::shared_ptr<PersonSO> Opponent;  // the boss it belongs to
    };

    std::vector<ShareElement> opponents;
    float delayCoins = 1.0f;
    Ref<Text> rewardTxt;
    Ref<GameObject> shareBtn;  // where the reward's coins fly from
    Ref<Coins> coins;
    Ref<Text> statusTxt;          // what became of the share, in words
    Ref<GameObject> openPicture;  // the offer to open the written picture
    Ref<GameObject> _panel;       // what opens; the component's own object when none
    std::string imagePath;
    std::string _shareText;
    // Where cards are written; empty: the data folder.
    std::filesystem::path folder;

    // "league-win-20261225-031500.png" for that local time.
    static std::string FileName(std::time_t when);

    bool IsOpen() const { return _open; }
    bool paid() const { return _paid; }
    const ShareElement* element() const { return _element; }

    // Writes the card of the current boss; answers "" when written (imagePath holds it), else
    // why not.
    std::string WriteCard();
    // Writes the card and, once it is there, pays; pressed again after that, closes.
    void OnShare();
    void ShareCallback(bool shared);
    void DelayCoins();
    void OnOpenPicture();
    void OnClose();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetOpen(bool open);
    void Pay();

    const ShareElement* _element = nullptr;
    bool _open = false;
    bool _paid = false;
};

}  // namespace bw

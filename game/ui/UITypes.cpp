/*
 * Enters the UI component classes in the engine's type registry, each under a string equal to its
 * class name and together with a base class. A further class needs its header included here and a
 * Register line in the function.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameTypes.h"
#include "game/ui/LobbyScrollView.h"
#include "game/ui/RewardGold.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIGoldThrow.h"
#include "game/ui/UILobby.h"
#include "game/ui/UILobbyBackground.h"
#include "game/ui/UILobbyVideoAds.h"
#include "game/ui/UILoginRewardInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINumericChange.h"
#include "game/ui/UIPageRewardVideo.h"
#include "game/ui/UIParentalGate.h"
#include "game/ui/UIParentsCorner.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupDailyReward.h"
#include "game/ui/UIPopupManager.h"
#include "game/ui/UITextureScroll.h"

namespace game {

// The entries are made when this function runs, not by static initialisers, so a lookup that
// relies on them has to come after the call.
void RegisterUITypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<UIGlobal, Behaviour>("UIGlobal");
    TypeRegistry::Register<UIManager, Behaviour>("UIManager");
    TypeRegistry::Register<UINumericChange, Behaviour>("UINumericChange");
    TypeRegistry::Register<UIGoldThrow, Behaviour>("UIGoldThrow");
    TypeRegistry::Register<RewardGold, Behaviour>("RewardGold");
    TypeRegistry::Register<UIParentalGate, Behaviour>("UIParentalGate");
    TypeRegistry::Register<UIParentsCorner, Behaviour>("UIParentsCorner");
    TypeRegistry::Register<UIPopupManager, Behaviour>("UIPopupManager");
    TypeRegistry::Register<UIPopup, Behaviour>("UIPopup");
    // The base given here is UIPopup rather than Behaviour; UIPopup has its own entry just before.
    TypeRegistry::Register<UIPopupDailyReward, UIPopup>("UIPopupDailyReward");
    TypeRegistry::Register<UILoginRewardInfo, Behaviour>("UILoginRewardInfo");
    TypeRegistry::Register<UILobby, Behaviour>("UILobby");
    TypeRegistry::Register<UILobbyBackground, Behaviour>("UILobbyBackground");
    TypeRegistry::Register<UITextureScroll, Behaviour>("UITextureScroll");
    TypeRegistry::Register<UILobbyVideoAds, Behaviour>("UILobbyVideoAds");
    TypeRegistry::Register<UIPageRewardVideo, Behaviour>("UIPageRewardVideo");
    TypeRegistry::Register<LobbyScrollView, engine::ScrollRect>("LobbyScrollView");
    // No header above carries this class's name; its declaration comes in through one of the
    // others.
    TypeRegistry::Register<UIScrollViewItem, Behaviour>("UIScrollViewItem");
}

}  // namespace game

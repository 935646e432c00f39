#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"

namespace kestrel {

struct CountryConfigs;
class Button;
class GameObject;
class LeaderboardRowUIBehaviour;
class MultiplierRewardButton;
class RectTransform;
class TopUIBehaviour;

// The result of a PvP game. Won or lost, it starts the lobby's PvP cooldown. A won game shows
// the leaderboard: the player's row stays put while the rivals' rows scroll past it, and the
// player climbs 18 to 21 places below the top of the board, counting up the coins of the
// round; the reward multiplier pays the whole multiplied amount and lifts the player to the
// fourth row. The close button is the continue button: it goes on to a new game.
class GameEndPvpUIBehaviour final : public PopupScreenBehaviour {
public:
    // The rival rows addressed: the target is one of rows 18 to 21 (at least 22 rows).
    static constexpr int kBoardSpan = 22;
    static constexpr int kTopRowOffset = 4;
    static constexpr int kMaxClimbDraw = 3;
    static constexpr int kRewardRow = 3;
    static constexpr float kBoardDelay = 0.5f;
    static constexpr float kBoardSeconds = 4.0f;
    static constexpr float kRewardSeconds = 2.0f;
    static constexpr float kRewardContinueDelay = 2.5f;
    static constexpr float kWideAspect = 0.6f;
    static constexpr float kWideScale = 0.75f;
    static constexpr const char* kPlayerName = "You";

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<GameObject> ribbonSuccess, ribbonFail;
    Ref<GameObject> leaderboardContainer;
    Ref<RectTransform> leaderboardScrollableContainer;
    std::vector<Ref<LeaderboardRowUIBehaviour>> botRows;
    Ref<LeaderboardRowUIBehaviour> playerRow;
    Ref<MultiplierRewardButton> multiplierRewardButton;

    struct Places {
        int topScrollablePlace;
        int target;
    };
    // With L rival rows, the stored place P and the draw r in 0..3; not clamped, so places
    // below 1 happen after many rounds.
    static Places PlacesFor(int storedPlace, int rivalRows, int draw);

    void ShowLevelCompleted(int numberOfTotalCoinsCollected, const std::string& playerCountrySprite,
                            const CountryConfigs& countryConfigs, const std::string& playerNames);
    void ShowLevelFailed();
    void PlayLeaderboardAnimationAfterRewardReceived(int multiplier);

    int coinsCollected() const { return _coinsCollected; }
    int topScrollablePlace() const { return _topScrollablePlace; }
    // The rival rows, top row first (as the board was last laid out).
    const std::vector<LeaderboardRowUIBehaviour*>& orderedRows() const { return _orderedRows; }
    // The scroll position that brings rival row `index` to the player's row.
    float ScrollFor(int index) const;

protected:
    void OnCloseButtonClicked() override;

private:
    void AdjustScale();
    void InitLeaderboard(const std::string& playerCountrySprite, const CountryConfigs& countryConfigs,
                         const std::string& playerNames);
    void AnimateBoard(float toScroll, int fromCoins, int toCoins, int fromPlace, int toPlace, float seconds);
    void PayMultiplier(int multiplier);
    void Continue();

    ResultScreenSteps _steps;
    bool _stepsReady = false;
    int _coinsCollected = 0;
    int _topScrollablePlace = 0;
    std::vector<LeaderboardRowUIBehaviour*> _orderedRows;
    std::vector<TweenHandle> _boardTweens;
    TweenHandle _boardDelay;
    bool _continuing = false;
};

}  // namespace kestrel

/*
 * Shows the end of a PvP game and leads on to a new one. Both Show methods start the cooldown and
 * clear the HUD, but only a win fills the leaderboard. InitLeaderboard picks the new place, labels
 * the rival rows and, after a delay, has AnimateBoard move the list behind the player's fixed row
 * while coins and place count along. A paid multiplier replaces that climb with a second one to a
 * higher reward. `_topScrollablePlace` and `_orderedRows` carry the board from the first climb to
 * the second, so InitLeaderboard must have run before a reward is paid.
 */
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/LeaderboardRowUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/configs/CountryConfigs.h"
#include "game/configs/MultiplierButtonType.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// Every PvP game, won or lost, starts the lobby's cooldown.
void StartCooldown() {
    if (PlayerDataManager* profile = GameContext::FindPlayerData())
        profile->SetPvPTimerStart(Clock::Current().UtcNow());
}

// Place 42 becomes "#42".
std::string PlaceText(int place) { return fmt::format("#{}", place); }

// 15 coins become "+15", and none become "+0".
std::string CoinsText(int coins) { return fmt::format("+{}", coins); }

// Clamps to the range of int: 3,000,000,000 becomes 2,147,483,647 and does not wrap to a negative
// number.
int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetShown(GameObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}

// The board speaks for the coins: the HUD's bars and settings button would only show through
// the backdrop, behind the ribbon.
void ClearHud(TopUIBehaviour* top) {
    if (top == nullptr) return;
    top->HideResourcesBars(false);
    top->HideSettings(true);
}

}  // namespace

// Both places start from the stored place less the number of rival rows: with place 100 and 10
// rows, that is 90 plus the offsets. The stored place cancels out in the difference between the
// two, so the row the player lands on depends only on the constants and the draw.
GameEndPvpUIBehaviour::Places GameEndPvpUIBehaviour::PlacesFor(int storedPlace, int rivalRows, int draw) {
    Places p;
    p.topScrollablePlace = storedPlace - rivalRows + kTopRowOffset;
    p.target = storedPlace - rivalRows + kBoardSpan + draw;
    return p;
}

void GameEndPvpUIBehaviour::AdjustScale() {
    // The main camera sees the whole screen, so its aspect is the screen's.
    const Camera* camera = Camera::main();
    // Without a main camera the screen's size is used. The casts keep the fraction: 1080 by 1920
    // gives 0.5625, where whole numbers would give 0.
    const float aspect = camera != nullptr ? camera->aspect()
                                           : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Only screens wider than the limit are changed. The scale is set and not multiplied, so a
    // second call does no further harm to the layout.
    if (aspect <= kWideAspect) return;
    if (GameObject* board = leaderboardContainer.Get()) {
        if (auto* rect = board->GetComponent<RectTransform>()) rect->SetLocalScale(Vec3(kWideScale));
    }
    if (Button* next = closeButton.Get()) {
        if (auto* rect = next->GetComponent<RectTransform>()) rect->SetLocalScale(Vec3(kWideScale));
    }
}

void GameEndPvpUIBehaviour::ShowLevelCompleted(int numberOfTotalCoinsCollected, const std::string& playerCountrySprite,
                                               const CountryConfigs& countryConfigs, const std::string& playerNames) {
    // The alphas are captured once, whichever of the two Show methods comes first.
    if (!_stepsReady) {
        _steps.CaptureLayoutAlphas(gameObject());
        _stepsReady = true;
    }
    AdjustScale();
    StartCooldown();
    ClearHud(topUIBehaviour.Get());
    // Kept for the whole life of the screen: the climb, the multiplier offer and the payment all
    // work from this number.
    _coinsCollected = numberOfTotalCoinsCollected;
    GameContext* game = GameContext::Find();
    if (game != nullptr) game->Audio().Play(AudioId::LevelCompleted);

    ShowPopup();
    SetShown(ribbonFail.Get(), false);
    SetShown(ribbonSuccess.Get(), true);
    SetShown(leaderboardContainer.Get(), true);
    Button* next = closeButton.Get();
    // The way on is hidden until it is settled below whether a multiplier can be offered.
    SetShown(next != nullptr ? next->gameObject() : nullptr, false);

    // Needs coins to multiply and a ready video or a ticket to pay with. The null check stands
    // before the calls that use the game.
    const bool canMultiply = _coinsCollected > 0 && game != nullptr &&
                             (game->Ads().IsRewardedVideoReady() || game->PlayerData().TotalTickets() > 0);
    MultiplierRewardButton* multiplier = multiplierRewardButton.Get();
    // With no offer to make, the close button comes back at once and pulses. Otherwise the
    // multiplier button takes over, and its second callback goes on without a reward.
    if (!canMultiply || multiplier == nullptr) {
        SetShown(multiplier != nullptr ? multiplier->gameObject() : nullptr, false);
        if (next != nullptr) {
            next->gameObject()->SetActive(true);
            ResultScreenSteps::Pulse(next->transform(), false);
        }
    } else {
        multiplier->gameObject()->SetActive(true);
        multiplier->Init(
            MultiplierButtonType::CoinsOnly, _coinsCollected, 0, [this](int m) { PayMultiplier(m); },
            [this] { Continue(); });
    }
    InitLeaderboard(playerCountrySprite, countryConfigs, playerNames);
    Services::haptics().Success();
}

// A lost game leaves the stored leaderboard place alone: the board is hidden and InitLeaderboard
// is not called. The close button is shown straight away.
void GameEndPvpUIBehaviour::ShowLevelFailed() {
    if (!_stepsReady) {
        _steps.CaptureLayoutAlphas(gameObject());
        _stepsReady = true;
    }
    AdjustScale();
    StartCooldown();
    ClearHud(topUIBehaviour.Get());
    ShowPopup();
    SetShown(ribbonFail.Get(), true);
    SetShown(ribbonSuccess.Get(), false);
    SetShown(leaderboardContainer.Get(), false);
    if (MultiplierRewardButton* multiplier = multiplierRewardButton.Get()) multiplier->gameObject()->SetActive(false);
    Button* next = closeButton.Get();
    if (next != nullptr) next->gameObject()->SetActive(true);
    _steps.Appear(gameObject());
    if (next != nullptr) ResultScreenSteps::Pulse(next->transform(), false);
    Services::haptics().Failure();
}

// ---- the leaderboard

void GameEndPvpUIBehaviour::InitLeaderboard(const std::string& playerCountrySprite,
                                            const CountryConfigs& countryConfigs, const std::string& playerNames) {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    // Read before the new place is stored further down. The player's row shows this old place
    // first, and the climb counts from it.
    const int stored = profile.CurrentLeaderboardPlace();
    if (LeaderboardRowUIBehaviour* player = playerRow.Get()) {
        if (Label* label = player->PlaceLabel()) label->SetText(PlaceText(stored));
        if (Label* label = player->PlayerNameLabel()) label->SetText(kPlayerName);
        if (FlagUIBehaviour* flag = player->CountryFlagImage()) flag->ShowFlag(playerCountrySprite, countryConfigs);
        if (Label* label = player->CollectedCoinsLabel()) label->SetText(CoinsText(0));
    }

    // Filled afresh on each call with plain pointers to the assigned rows; the list does not own
    // them.
    _orderedRows.clear();
    for (const Ref<LeaderboardRowUIBehaviour>& row : botRows) {
        if (LeaderboardRowUIBehaviour* r = row.Get()) _orderedRows.push_back(r);
    }
    // Puts the highest row on screen first, so that index 0 is the top and places grow with the
    // index. Rows at the same height keep their order from `botRows`.
    std::stable_sort(_orderedRows.begin(), _orderedRows.end(), [](const auto* a, const auto* b) {
        const RectTransform* ra = a->template GetComponent<RectTransform>();
        const RectTransform* rb = b->template GetComponent<RectTransform>();
        if (ra == nullptr || rb == nullptr) return false;
        return ra->anchoredPosition().y > rb->anchoredPosition().y;
    });
    const int rows = static_cast<int>(_orderedRows.size());
    // The upper bound is exclusive, so the added 1 makes `kMaxClimbDraw` itself a possible draw.
    const Places places = PlacesFor(stored, rows, Random::Range(0, kMaxClimbDraw + 1));
    _topScrollablePlace = places.topScrollablePlace;

    // The board's rivals are drawn afresh, apart from the ones met in the arena.
    const std::vector<std::string> names = GameBehaviour::BotNames(playerNames);
    // Places run on without gaps from the top row: if it has place 90, the next ones have 91 and
    // 92.
    for (int i = 0; i < rows; ++i) {
        LeaderboardRowUIBehaviour* row = _orderedRows[static_cast<std::size_t>(i)];
        if (Label* label = row->PlaceLabel()) label->SetText(PlaceText(_topScrollablePlace + i));
        if (FlagUIBehaviour* flag = row->CountryFlagImage()) {
            // Each row draws its own country, so the same flag can turn up more than once. An
            // empty list must not be indexed and passes a null flag instead.
            const CountryConfig* country = countryConfigs.configs.empty()
                                               ? nullptr
                                               : &countryConfigs.configs[static_cast<std::size_t>(Random::Range(
                                                     0, static_cast<int>(countryConfigs.configs.size())))];
            flag->ShowFlag(country != nullptr ? &country->flag : nullptr);
        }
        // The names repeat when there are more rows than names: with 5 names, row index 6 takes
        // name 1. The empty case is caught first because the remainder by zero is undefined.
        if (Label* label = row->PlayerNameLabel()) {
            label->SetText(names.empty() ? std::string(GameBehaviour::kFallbackBotName)
                                         : names[static_cast<std::size_t>(i) % names.size()]);
        }
    }

    // Stored now and not when the climb ends, so a player who leaves during the animation keeps
    // the new place.
    profile.SetCurrentLeaderboardPlace(places.target);
    // Turns the place into a row index that exists: with 10 rows, a distance of 12 becomes 9. With
    // no rows the inner maximum keeps the bounds in order and yields 0, which ScrollFor then turns
    // down.
    const int targetRow = std::clamp(places.target - _topScrollablePlace, 0, std::max(rows - 1, 0));
    const float scroll = ScrollFor(targetRow);
    // The call comes later, so it holds a Ref that is checked again at that time, and copies of
    // the values it needs.
    const Ref<GameEndPvpUIBehaviour> self(this);
    const int coins = _coinsCollected;
    // The handle is kept so that a reward taken during the delay can cancel this climb.
    _boardDelay = Tweens::DelayedCall(this, kBoardDelay, [self, scroll, coins, stored, places] {
        if (GameEndPvpUIBehaviour* screen = self.Get())
            screen->AnimateBoard(scroll, 0, coins, stored, places.target, kBoardSeconds);
    });
}

// Gives the container height at which the chosen row lies level with the player's row. With the
// player at -200 and the row at -500 the result is 300, since 300 - 500 is -200 again. A bad index
// or a missing part returns the present height, so the board stays where it is.
float GameEndPvpUIBehaviour::ScrollFor(int index) const {
    const RectTransform* container = leaderboardScrollableContainer.Get();
    const LeaderboardRowUIBehaviour* player = playerRow.Get();
    if (container == nullptr || player == nullptr || index < 0 || index >= static_cast<int>(_orderedRows.size()))
        return container != nullptr ? container->anchoredPosition().y : 0.0f;
    const auto* row = _orderedRows[static_cast<std::size_t>(index)]->GetComponent<RectTransform>();
    const auto* playerRect = player->GetComponent<RectTransform>();
    if (row == nullptr || playerRect == nullptr) return container->anchoredPosition().y;
    // The rows sit in the container, the player's row beside it at the same origin.
    return playerRect->anchoredPosition().y - row->anchoredPosition().y;
}

// Starts up to three tweens, for the list, the coins and the place. They share one duration and
// one easing, so the numbers reach their ends together with the scroll.
void GameEndPvpUIBehaviour::AnimateBoard(float toScroll, int fromCoins, int toCoins, int fromPlace, int toPlace,
                                         float seconds) {
    // A second climb may start while the first is running; both would write to the same container
    // and labels.
    for (const TweenHandle& tween : _boardTweens) tween.Kill();
    _boardTweens.clear();
    if (RectTransform* container = leaderboardScrollableContainer.Get()) {
        const Ref<RectTransform> ref(container);
        // The start is read from the container itself, so a climb that replaces another goes on
        // from wherever the list has got to.
        _boardTweens.push_back(Tweens::ToFloat([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                               [ref](float y) {
                                                   // Only the height is animated; x is taken from the
                                                   // container on each step.
                                                   if (RectTransform* c = ref.Get())
                                                       c->SetAnchoredPosition(Vec2(c->anchoredPosition().x, y));
                                               },
                                               toScroll, seconds)
                                   .SetEase(Ease::InOutSine)
                                   .SetLink(this));
    }
    LeaderboardRowUIBehaviour* player = playerRow.Get();
    if (player == nullptr) return;
    if (Label* coinsLabel = player->CollectedCoinsLabel()) {
        const Ref<Label> ref(coinsLabel);
        // Reader and writer are separate lambdas, so they share one number on the heap. With a
        // plain copy in each, the reader would never see what the writer stored.
        auto value = std::make_shared<int>(fromCoins);
        _boardTweens.push_back(Tweens::ToInt([value] { return *value; },
                                             [value, ref](int v) {
                                                 *value = v;
                                                 if (Label* l = ref.Get()) l->SetText(CoinsText(v));
                                             },
                                             toCoins, seconds)
                                   .SetEase(Ease::InOutSine)
                                   .SetLink(this));
    }
    if (Label* placeLabel = player->PlaceLabel()) {
        const Ref<Label> ref(placeLabel);
        // Shared in the same way as the coin value, starting at the old place.
        auto value = std::make_shared<int>(fromPlace);
        _boardTweens.push_back(Tweens::ToInt([value] { return *value; },
                                             [value, ref](int v) {
                                                 *value = v;
                                                 if (Label* l = ref.Get()) l->SetText(PlaceText(v));
                                             },
                                             toPlace, seconds)
                                   .SetEase(Ease::InOutSine)
                                   .SetLink(this));
    }
}

// The second climb starts from the end of the first, whether that one was played or not: from the
// full coin count and from the place already stored in the profile. It ends at `kRewardRow`, whose
// place is the top place plus that index, the same number the row's label shows. For 40 coins and
// a multiplier of 3 the label counts from 40 to 120.
void GameEndPvpUIBehaviour::PlayLeaderboardAnimationAfterRewardReceived(int multiplier) {
    // A reward taken before the board started moving replaces that climb.
    _boardDelay.Kill();
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    const int from = profile.CurrentLeaderboardPlace();
    const int to = _topScrollablePlace + kRewardRow;
    AnimateBoard(ScrollFor(kRewardRow), _coinsCollected,
                 Saturated(static_cast<std::int64_t>(_coinsCollected) * multiplier), from, to, kRewardSeconds);
    // Stored while the animation is still running, as with the first climb, so leaving early does
    // not lose the place.
    profile.SetCurrentLeaderboardPlace(to);
}

// ---- the reward and the way out

void GameEndPvpUIBehaviour::PayMultiplier(int multiplier) {
    // The first callback credits the reward and starts the second climb; the last one leaves the
    // screen through Continue.
    ResultScreenSteps::PayForMultiplier(
        this, topUIBehaviour.Get(), AdPlacement::GameEndSuccessGetX3Pvp, kRewardContinueDelay,
        [this, multiplier] {
            // Product and sum are both worked out in 64 bits and clamped once at the end, so a
            // total near the limit of int stays at the limit.
            PlayerDataManager& profile = GameContext::Current().PlayerData();
            // The round's coins were credited as they were picked up; the reward pays the whole
            // multiplied amount on top.
            profile.SetTotalCoins(Saturated(static_cast<std::int64_t>(profile.TotalCoins()) +
                                            static_cast<std::int64_t>(_coinsCollected) * multiplier));
            PlayLeaderboardAnimationAfterRewardReceived(multiplier);
            if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateCoinsLabel(true, 0.0f);
        },
        [this] { Continue(); });
}

void GameEndPvpUIBehaviour::OnCloseButtonClicked() { Continue(); }

// Both the close button and the multiplier can lead here, and `_continuing` keeps a second call
// from starting another game. The tweens are stopped before the new game starts, since the board
// and the pulse may still be moving.
void GameEndPvpUIBehaviour::Continue() {
    if (_continuing) return;
    _continuing = true;
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel

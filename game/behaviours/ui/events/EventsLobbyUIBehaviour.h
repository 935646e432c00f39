#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/modes/events/DontDiePrizes.h"
#include "game/behaviours/ui/events/EventPrizeUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/configs/EventPrizeConfigs.h"
#include "game/configs/GameMode.h"
#include "game/configs/SuitPrice.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class Camera;
class EventsPopupBehaviour;
class GameObject;
class Image;
class Label;
class RectTransform;
class TopUIBehaviour;
class UIBehaviour;

// The lobby of one event: three mannequins on a carousel wearing the suits the player can take
// into the event (free, for 500 coins, or for a ticket or a video), the don't-die prize row,
// and the start buttons. Starting fades the lobby out and announces the event's game mode; the
// level controller then dresses the character in GetSelectedSuit().
class EventsLobbyUIBehaviour final : public Behaviour {
public:
    static constexpr int kCoinsPrice = 500;
    static constexpr float kCarouselMoveSeconds = 0.6f;
    static constexpr float kFadeOutSeconds = 0.25f;
    static constexpr float kSideStepDistance = 3.0f;
    static constexpr float kSideStepSeconds = 0.5f;
    static constexpr float kTransitionDelay = 0.7f;
    static constexpr float kTransitionFadeSeconds = 0.5f;
    static constexpr float kTransitionOutDelay = 0.2f;
    static constexpr const char* kDontDieTitle = "DON'T DIE";
    static constexpr const char* kSurvivalTitle = "SURVIVAL";

    Ref<TopUIBehaviour> topUIBehaviour;
    EventPrizeConfigs eventPrizeConfigs;
    // The event's name over the lobby.
    Ref<Label> titleLabel;
    // The lobby's 3D set (its own camera, the floor and the mannequins).
    Ref<GameObject> eventsLobbyContainer;
    // Hidden while the lobby is open.
    Ref<GameObject> mainCharacter, levelContentContainer, backgroundContainer;
    Ref<GameObject> prizesContainerDontDieMode, prizesContainerSurvivalMode;
    Ref<Button> leftArrowButton, rightArrowButton;
    Ref<Button> startForFreeButton, startForCoinsButton, startForRewardButton;
    VideoPayIcons startForRewardButtonIcons;
    Ref<Button> backButton;
    // The full-screen fade into the game; outside the lobby, which closes under it.
    Ref<Image> transitionScreen;
    std::array<Ref<EventPrizeUIBehaviour>, 5> prizesUIBehaviours;
    std::array<Ref<MannequinForEventsLobbyBehaviour>, 3> mannequins;
    // The price under each mannequin that is not selected (same order as `mannequins`), placed
    // every frame under its podium as the set's camera sees it.
    std::array<Ref<RectTransform>, 3> priceTags;
    Ref<Camera> setCamera;
    static constexpr Vec3 kPriceTagAnchor{0.0f, -0.12f, -0.62f};

    void Open(GameMode gameMode, UIBehaviour* uiBehaviour, EventsPopupBehaviour* eventsPopupBehaviour);
    bool IsOpened() const;
    // Closes the lobby and gives the scenery and the character back.
    void ReturnToEventSelectionScreen();

    // The five ids the selected mannequin wears (body, hands, legs, helmet, element); empty
    // ids while no mannequin has dressed.
    std::array<std::string, 5> GetSelectedSuit() const;
    // The first prize cell marked current.
    DontDiePrize GetCurrentPrize() const;

    // The buttons.
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    void OnStartForFreeClicked();
    void OnStartForCoinsClicked();
    void OnStartForRewardClicked();
    void OnBackClicked();

    MannequinForEventsLobbyBehaviour* SelectedMannequin() const { return _selectedMannequin.Get(); }
    GameMode SelectedGameMode() const { return _selectedGameMode; }
    bool RewardedVideoInProgress() const { return _rewardedVideoInProgress; }
    // A game is being started: the lobby fades out and takes no more presses.
    bool IsStarting() const { return _starting; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Initialise();
    void FillPrizeRow();
    // The carousel turns: `towardsRight` moves every mannequin one slot to the right.
    void Turn(bool towardsRight);
    void Select(MannequinForEventsLobbyBehaviour* mannequin);
    void ShowStartButtonFor(SuitPrice price);
    void CheckRewardLoading();
    void OnOffersChanged();
    void StartGame(Button* pressed);
    void OnTransitionOpaque();
    void SetScenery(bool shown);
    void FadeOut(GameObject* root);
    void PlacePriceTags();

    std::array<Vec3, 3> _mannequinsSlots{};
    Ref<MannequinForEventsLobbyBehaviour> _selectedMannequin;
    bool _rewardedVideoInProgress = false;
    bool _initialised = false;
    bool _starting = false;
    int _movesRunning = 0;
    GameMode _selectedGameMode = GameMode::EventsDontDie;
    Ref<UIBehaviour> _uiBehaviour;
    Ref<EventsPopupBehaviour> _eventsPopupBehaviour;
    ButtonListeners _listeners;
    Subscriptions _subscriptions;
    TweenHandle _loaderSpin;
};

}  // namespace kestrel

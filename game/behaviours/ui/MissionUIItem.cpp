/*
 * Fills one row of the missions popup, runs the countdown of a time-limited row and pays the
 * reward. Initialize copies a mission into the row; from then on Update drives CheckTimer, and a
 * click on the button ends in OnGetButtonClicked. The start of the window is kept in the profile,
 * where DateTime::MinValue() means that none is running. Payment and expiry each set a flag that
 * the popup's UpdatePlayerData reads to replace the mission, so the flag must be set before the
 * popup hears of it.
 */
#include "game/behaviours/ui/MissionUIItem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/rewards/MissionBook.h"
#include "game/behaviours/ui/rewards/RewardIconFlight.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr int kTimerCheckEveryFrames = 50;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void MissionUIItem::Initialize(const MissionConfig& config, int progress, MissionsPopupBehaviour* popup) {
    _missionsPopupBehaviour = popup;
    // Compares with the previous _id, so it has to run before _id is overwritten below. Loading
    // the same mission again leaves its window alone; a different one, or the first a new row
    // gets, goes through StartTimer.
    if (timeLimit && config.id != _id) {
        StartTimer();
        SetActive(xIcon, false);
    }
    gameObject()->SetActive(true);
    SetActive(checkmarkIcon, false);
    _id = config.id;
    _type = config.type;
    _rewardType = config.rewardType;
    _progress = progress;
    _target = config.target;
    _rewardAmount = config.rewardAmount;
    _isRewardReceived = false;
    _isInitialized = true;
    if (Label* label = missionLabel.Get()) label->SetText(config.description);

    const float percent = MissionBook::ProgressPercent(progress, config.target);
    if (Slider* bar = progressBar.Get()) {
        bar->SetRange(0.0f, 100.0f);
        bar->SetValueWithoutNotify(percent);
    }
    if (Label* label = progressValue.Get())
        label->SetText(std::to_string(static_cast<int>(std::nearbyint(percent))) + "%");
    if (Label* label = rewardAmountLabel.Get()) label->SetText(std::to_string(config.rewardAmount));
    SetActive(coinIconContainer, config.rewardType == RewardType::Coins);
    SetActive(gemIconContainer, config.rewardType == RewardType::Gems);

    if (Button* button = getButton.Get()) {
        // A row that timed out keeps its cross until the popup is loaded again.
        button->gameObject()->SetActive(!_isTimerElapsed);
        // Initialize runs on every load of the popup; without the removal each load would add one
        // more handler to the button. Token 0 means none is registered.
        if (_getClick != 0) button->onClick.RemoveListener(_getClick);
        _getClick = button->onClick.AddListener([this] { OnGetButtonClicked(); });
    }
    EnableGetButton(percent >= 100.0f);
    if (timeLimit) _checkOnNextFrame = true;
}

void MissionUIItem::EnableGetButton(bool enable) {
    Button* button = getButton.Get();
    if (button == nullptr) return;
    button->SetInteractable(enable);
    for (Graphic* graphic : button->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        Color color = graphic->color();
        color.a = enable ? 1.0f : 0.5f;
        graphic->SetColor(color);
    }
}

bool MissionUIItem::IsGetButtonEnabled() const {
    const Button* button = getButton.Get();
    return button != nullptr && button->gameObject()->activeSelf() && button->interactable();
}

// Writes a start time only when the profile holds none, so a newly created row carries on a window
// already under way. The label shows the full duration until the next CheckTimer puts in the
// minutes really left.
void MissionUIItem::StartTimer() {
    _isTimerElapsed = false;
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) {
        if (profile->MissionTimerStart() == DateTime::MinValue())
            profile->SetMissionTimerStart(Clock::Current().UtcNow());
    }
    if (Label* label = timeLimitLabel.Get())
        label->SetText(MissionBook::TimeLeftText(MissionBook::kTimerDurationMinutes));
}

// Without the MinValue test a cleared start would count as an immense elapsed time and expire the
// row at once. CheckTimer also relies on the profile having been found here.
bool MissionUIItem::TimerRuns() const {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    return timeLimit && _isInitialized && !_isRewardReceived && !_isTimerElapsed && profile != nullptr &&
           profile->MissionTimerStart() != DateTime::MinValue();
}

void MissionUIItem::CheckTimer() {
    if (!TimerRuns()) return;
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    const int left = MissionBook::MinutesLeft(Clock::Current().UtcNow() - profile.MissionTimerStart());
    if (Label* label = timeLimitLabel.Get()) label->SetText(MissionBook::TimeLeftText(left));
    if (left > 0) return;
    // Cleared so that StartTimer opens a full window for the replacement. The row itself keeps the
    // old mission and the cross until Initialize runs again.
    profile.SetMissionTimerStart(DateTime::MinValue());
    _isTimerElapsed = true;
    if (Button* button = getButton.Get()) button->gameObject()->SetActive(false);
    SetActive(xIcon, true);
    if (MissionsPopupBehaviour* popup = _missionsPopupBehaviour.Get()) popup->UpdatePlayerData();
}

void MissionUIItem::OnEnable() { _checkOnNextFrame = true; }

void MissionUIItem::Update() {
    if (!timeLimit) return;
    if (_checkOnNextFrame || Time::frameCount() % kTimerCheckEveryFrames == 0) {
        _checkOnNextFrame = false;
        CheckTimer();
    }
}

void MissionUIItem::OnGetButtonClicked() {
    // Together with the flag set below, this pays a loaded mission at most once.
    if (_isRewardReceived || _isTimerElapsed) return;
    if (Button* button = getButton.Get()) {
        button->SetInteractable(false);
        button->gameObject()->SetActive(false);
    }
    SetActive(checkmarkIcon, true);
    // Must precede the event: the popup answers it with UpdatePlayerData, which would otherwise
    // see an unpaid row and leave the finished mission in the profile.
    _isRewardReceived = true;
    if (timeLimit) {
        if (PlayerDataManager* profile = GameContext::FindPlayerData())
            profile->SetMissionTimerStart(DateTime::MinValue());
    }
    if (EventsManager* bus = GameContext::FindEvents()) bus->RaiseMissionRewardReceived(_rewardType, _rewardAmount);
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::MissionGetReward);
    Services::haptics().Medium();
    PlayRewardAnimation();
}

void MissionUIItem::PlayRewardAnimation() {
    const std::string& sprite = _rewardType == RewardType::Coins ? coinIconTemplate : gemIconTemplate;
    Button* button = getButton.Get();
    if (sprite.empty() || button == nullptr) return;
    RewardIconFlight::Burst(sprite, transform()->parent(), button->transform(), Vec2(70.0f));
}

void MissionUIItem::OnDestroy() {
    // The handler captures this, so it must not outlive the row.
    if (_getClick != 0 && getButton != nullptr) getButton->onClick.RemoveListener(_getClick);
    _getClick = 0;
}

}  // namespace kestrel

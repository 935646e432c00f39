#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/configs/MissionConfigs.h"

namespace kestrel {

class Button;
class GameObject;
class Label;
class MissionsPopupBehaviour;
class Slider;

// One row of the missions popup: the mission's text, its bar and percentage, the reward and
// the button that pays it; a time-limited row also counts down its 30-minute window.
class MissionUIItem final : public Behaviour {
public:
    // Sprites of the flying reward icons.
    std::string coinIconTemplate;
    std::string gemIconTemplate;
    Ref<GameObject> coinIconContainer;
    Ref<GameObject> gemIconContainer;
    Ref<Label> progressValue;
    Ref<Slider> progressBar;  // 0 to 100
    Ref<Label> missionLabel;
    Ref<Label> rewardAmountLabel;
    Ref<Button> getButton;
    Ref<GameObject> checkmarkIcon;
    Ref<GameObject> xIcon;
    bool timeLimit = false;
    Ref<Label> timeLimitLabel;

    // Shows the mission; a time-limited row given a new mission starts the window.
    void Initialize(const MissionConfig& config, int progress, MissionsPopupBehaviour* popup);
    void OnGetButtonClicked();
    // Counts the window down; when it has run out the row shows the cross and its mission is
    // replaced.
    void CheckTimer();

    const std::string& Id() const { return _id; }
    MissionType Type() const { return _type; }
    RewardType GetRewardType() const { return _rewardType; }
    int Progress() const { return _progress; }
    int Target() const { return _target; }
    int RewardAmount() const { return _rewardAmount; }
    bool IsRewardReceived() const { return _isRewardReceived; }
    bool IsTimerElapsed() const { return _isTimerElapsed; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsGetButtonEnabled() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartTimer();
    void PlayRewardAnimation();
    void EnableGetButton(bool enable);
    bool TimerRuns() const;

    std::string _id;
    MissionType _type = MissionType::CollectCoins;
    RewardType _rewardType = RewardType::Coins;
    int _progress = 0;
    int _target = 1;
    int _rewardAmount = 0;
    bool _isRewardReceived = false;
    bool _isTimerElapsed = false;
    bool _isInitialized = false;
    bool _checkOnNextFrame = false;
    Ref<MissionsPopupBehaviour> _missionsPopupBehaviour;
    std::uint64_t _getClick = 0;
};

}  // namespace kestrel

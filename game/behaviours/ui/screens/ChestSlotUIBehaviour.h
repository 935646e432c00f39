#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ui/rewards/ChestRound.h"

namespace kestrel {

class Button;
class ChestScreenUIBehaviour;
class GameObject;
class Image;
class Label;
class Sequence;

// One chest of the chest round: it breathes while closed, shakes when a key opens it and then
// shows what it held.
class ChestSlotUIBehaviour final : public Behaviour {
public:
    static constexpr float kShakeSeconds = 0.5f;

    // Sprites of the flying reward icons.
    std::string coinIconTemplate;
    std::string gemIconTemplate;

    Ref<GameObject> chestIcon;
    Ref<GameObject> coinsPrize;
    Ref<Label> coinsPrizeLabel;
    Ref<GameObject> gemsPrize;
    Ref<Label> gemsPrizeLabel;
    Ref<Image> itemPrize;

    // `index` is the chest's place on the screen (0 to 8).
    void Init(ChestScreenUIBehaviour* chestScreen, int index, const std::string& topPrizeIcon);
    void OnChestButtonClicked();
    // Shows the prize the chest held.
    void ShowPrize(const ChestRound::Prize& prize);
    bool IsOpened() const { return _opened; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartBreathing();
    void StopBreathing();
    void SetButtonInteractable(bool interactable);

    Ref<ChestScreenUIBehaviour> _chestScreen;
    Ref<Button> _chestButton;
    std::string _topPrizeIcon;
    int _index = 0;
    bool _opened = false;
    int _breathingId = 0;
    std::uint64_t _click = 0;
};

}  // namespace kestrel

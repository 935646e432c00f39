#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/configs/PrizeType.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class GameObject;
class Image;
class Label;

// One cell of the don't-die prize row in the events lobby: a gem or coin amount, or (the fifth
// cell) a suit item, with the mark of a prize already won and the highlight of the current one.
class EventPrizeUIBehaviour final : public Behaviour {
public:
    // The fifth cell once the item list is used up.
    static constexpr int kGemsInsteadOfItem = 1000;

    ShopItemConfigs shopItemConfigs;
    Ref<GameObject> backgroundContainer;
    Ref<GameObject> prizeReceivedContainer;
    Ref<Image> gemIcon, coinIcon;
    Ref<Label> label;
    Ref<Image> itemPrize;
    Ref<GameObject> selector;

    // A gem or coin prize of stages 1 to 4.
    void Initialize(PrizeType prizeType, int prizeAmount, bool isReceived, bool isCurrentPrize);
    // The fifth stage's item; an empty id stands for 1000 gems. It is never shown as received.
    void Initialize(const std::string& prizeItemId, bool isCurrentPrize);

    bool IsCurrentPrize() const { return _isCurrentPrize; }
    int PrizeAmount() const { return _prizeAmount; }
    PrizeType GetPrizeType() const { return _prizeType; }
    bool IsReceived() const { return _isReceived; }
    const std::string& PrizeItemId() const { return _prizeItemId; }

private:
    void ShowAmount(int amount);

    PrizeType _prizeType = PrizeType::Coins;
    int _prizeAmount = 0;
    bool _isReceived = false;
    bool _isCurrentPrize = false;
    std::string _prizeItemId;
};

}  // namespace kestrel

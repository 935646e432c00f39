#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class FlagUIBehaviour;
class Label;

// One row of the PvP leaderboard: the place, the name, the flag and the coins. A rival's coin
// label keeps the text its layout gave it.
class LeaderboardRowUIBehaviour final : public Behaviour {
public:
    bool isBot = true;
    Ref<Label> placeLabel;
    Ref<Label> playerNameLabel;
    Ref<FlagUIBehaviour> countryFlagImage;
    Ref<Label> collectedCoinsLabel;

    Label* PlaceLabel() const { return placeLabel.Get(); }
    Label* PlayerNameLabel() const { return playerNameLabel.Get(); }
    FlagUIBehaviour* CountryFlagImage() const { return countryFlagImage.Get(); }
    Label* CollectedCoinsLabel() const { return collectedCoinsLabel.Get(); }
};

}  // namespace kestrel

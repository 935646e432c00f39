#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

class Button;
class GameObject;
class Image;

// The rating popup, offered once early in the game: five stars, a rate button that shows once
// a star is chosen, and the store page for a five-star rating.
class RateUsPopupBehaviour final : public PopupScreenBehaviour {
public:
    // The app's page in the store, opened for five stars.
    static constexpr const char* kStorePageUrl = "https://play.google.com/store/apps/details?id=com.kestrel.game";

    Ref<Button> rateButton;
    // The dimmed rate button shown until a star is chosen.
    Ref<GameObject> rateButtonDisabled;
    // Left to right; star i chooses i + 1 stars.
    std::vector<Ref<Button>> starsButtons;

    void Open();
    void Close();

    // What pressing star `stars` (1 to 5) does.
    void ChooseStars(int stars);
    int currentStars() const { return _currentStars; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloseButtonClicked() override;

private:
    void OnRateButtonClicked();
    void ShowRateButton(bool chosen);
    void LightStars(int stars);
    static Image* StarImage(Button* star);

    struct Listener {
        Ref<Button> button;
        std::uint64_t id = 0;
    };
    std::vector<Listener> _listeners;
    int _currentStars = 0;
};

}  // namespace kestrel

/*
 * Collects a star rating, reports it to analytics and opens the store page for the highest one.
 * Start wires the stars and the rate button; Open clears the last rating before showing. A star
 * press goes through ChooseStars, which stores the count, lights the stars and swaps the dimmed
 * button for the real one. The rate button and the close button each end the popup with one
 * report.
 */
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/StorePage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/configs/AudioId.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

namespace {

// The lit part of a star: the image named "Fill" under it, else the star's own image.
constexpr const char* kStarFillName = "Fill";

void PlayClick() {
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::ButtonClick);
}

void Report(int stars) {
    if (AnalyticsManager* analytics = GameContext::FindAnalytics()) analytics->RateUs(stars);
}

}  // namespace

void RateUsPopupBehaviour::Start() {
    ShowRateButton(false);
    for (std::size_t i = 0; i < starsButtons.size(); ++i) {
        Button* star = starsButtons[i].Get();
        if (star == nullptr) continue;
        const int stars = static_cast<int>(i) + 1;
        // The button is kept beside its token so that OnDestroy removes the listener from the very
        // button it was added to.
        _listeners.push_back({starsButtons[i], star->onClick.AddListener([this, stars] { ChooseStars(stars); })});
    }
    if (Button* rate = rateButton.Get()) {
        _listeners.push_back({rateButton, rate->onClick.AddListener([this] {
                                  if (isOpen()) OnRateButtonClicked();
                              })});
    }
}

void RateUsPopupBehaviour::OnDestroy() {
    for (Listener& l : _listeners) {
        if (Button* button = l.button.Get()) button->onClick.RemoveListener(l.id);
    }
    _listeners.clear();
    PopupScreenBehaviour::OnDestroy();
}

void RateUsPopupBehaviour::Open() {
    // Every opening starts unrated.
    _currentStars = 0;
    ShowRateButton(false);
    LightStars(0);
    ShowPopup();
}

void RateUsPopupBehaviour::LightStars(int stars) {
    for (std::size_t i = 0; i < starsButtons.size(); ++i) {
        Button* star = starsButtons[i].Get();
        if (star == nullptr) continue;
        if (Image* image = StarImage(star)) {
            // For 3 stars, indices 0 to 2 pass (2 + 1 <= 3) and index 3 does not; an unlit star's
            // image turns fully transparent.
            const bool lit = static_cast<int>(i) + 1 <= stars;
            image->SetColor(Color(1.0f, 1.0f, 1.0f, lit ? 1.0f : 0.0f));
        }
    }
}

void RateUsPopupBehaviour::Close() { HidePopup(); }

Image* RateUsPopupBehaviour::StarImage(Button* star) {
    if (Transform* fill = star->transform()->Find(kStarFillName)) {
        if (Image* image = fill->gameObject()->GetComponent<Image>()) return image;
    }
    return star->GetComponent<Image>();
}

void RateUsPopupBehaviour::ChooseStars(int stars) {
    _currentStars = stars;
    PlayClick();
    ShowRateButton(true);
    LightStars(stars);
}

void RateUsPopupBehaviour::ShowRateButton(bool chosen) {
    if (Button* rate = rateButton.Get()) rate->gameObject()->SetActive(chosen);
    if (GameObject* dimmed = rateButtonDisabled.Get()) dimmed->SetActive(!chosen);
}

void RateUsPopupBehaviour::OnCloseButtonClicked() {
    _currentStars = 0;
    PlayClick();
    // Closing without rating is reported as 0 stars, even if a star was chosen before.
    Report(0);
    Close();
}

void RateUsPopupBehaviour::OnRateButtonClicked() {
    PlayClick();
    Report(_currentStars);
    Close();
    // Close leaves _currentStars alone, so the rating is still readable here: 5 opens the store, 4
    // does not.
    if (_currentStars > 4) StorePage::Open(kStorePageUrl);
}

}  // namespace kestrel

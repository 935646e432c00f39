/*
 * Drives one department tab: a click asks the shop to open the department, and SetActive gives the
 * tab its colour and height. The click handler does not change the tab's look itself but leaves
 * that to SetActive.
 */
#include "game/behaviours/ui/shop/ShopUITabBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void ShopUITabBehaviour::Awake() { EnsureCreated(); }

void ShopUITabBehaviour::EnsureCreated() {
    // The resting height is read once, before a rise is applied; read again on a raised tab, it
    // would climb further each time.
    if (_created) return;
    _created = true;
    _background = GetComponent<Image>();
    _button = GetComponent<Button>();
    if (auto* rect = GetComponent<RectTransform>()) _defaultPositionY = rect->anchoredPosition().y;
}

void ShopUITabBehaviour::Start() {
    if (Button* b = _button.Get()) {
        _click = b->onClick.AddListener([this] {
            // The tab that is already open ignores clicks and plays no sound.
            if (_isActive) return;
            GameContext::Current().Audio().Play(AudioId::TabClick);
            if (ShopUIBehaviour* shop = shopUIBehaviour.Get()) shop->OnTabSelected(department, OpeningMode::FirstSlot);
        });
    }
}

void ShopUITabBehaviour::OnDestroy() {
    if (Button* b = _button.Get(); b != nullptr && _click != 0) b->onClick.RemoveListener(_click);
    _click = 0;
}

void ShopUITabBehaviour::SetActive(bool value) {
    // SetActive may come before Awake, and the rise must not be added to a height that has not
    // been read yet.
    EnsureCreated();
    _isActive = value;
    if (Image* image = _background.Get()) image->SetColor(value ? ActiveColor : InactiveColor);
    if (auto* rect = GetComponent<RectTransform>()) {
        Vec2 position = rect->anchoredPosition();
        position.y = _defaultPositionY + (value ? kActiveRise : 0.0f);
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace kestrel

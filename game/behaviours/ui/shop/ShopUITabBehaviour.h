/*
 * Holds the state of one shop tab, its department, active flag and two colours, and declares the
 * calls that switch it.
 */
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/configs/ShopDepartment.h"

namespace kestrel {

// Declared only by name, since this header just holds them through Ref; code that uses their
// members needs the full headers.
class Button;
class Image;
class ShopUIBehaviour;

// One department tab of the skins shop: raised and painted while its department shows.
class ShopUITabBehaviour final : public Behaviour {
public:
    static constexpr float kActiveRise = 30.0f;

    ShopDepartment department = ShopDepartment::Body;
    Ref<ShopUIBehaviour> shopUIBehaviour;
    // Channels run from 0 to 1; both colours are opaque blues, the inactive one paler.
    Color InactiveColor{0.533f, 0.713f, 1.0f, 1.0f};
    Color ActiveColor{0.227f, 0.525f, 1.0f, 1.0f};

    ShopDepartment Department() const { return department; }
    bool IsActive() const { return _isActive; }
    void SetActive(bool value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureCreated();

    Ref<Image> _background;
    Ref<Button> _button;
    float _defaultPositionY = 0.0f;
    bool _created = false;
    bool _isActive = false;
    std::uint64_t _click = 0;
};

}  // namespace kestrel

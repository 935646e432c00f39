#include "game/behaviours/game/CharacterBehaviour.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/character/HarrowickBehaviour.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

bool IsZero(const Vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

const std::string& AttackName(int n) {
    static const std::array<std::string, CharacterBehaviour::kAttackVariants> names = {
        "Attack1", "Attack2", "Attack3", "Attack4", "Attack5"};
    return names[static_cast<std::size_t>(n - 1)];
}

Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace

void CharacterBehaviour::Awake() {
    EventsManager* events = GameContext::FindEvents();
    if (events == nullptr) return;
    _subscriptions += events->LevelStarted.Subscribe(this, &CharacterBehaviour::OnLevelStarted);
    _subscriptions += events->SuitEngaged.Subscribe(this, &CharacterBehaviour::OnSuitEngaged);
    _subscriptions +=
        events->PvpArenaCountdownFinished.Subscribe(this, &CharacterBehaviour::OnPvpArenaCountdownFinished);
    _subscriptions +=
        events->BoredAnimationStarted.Subscribe(this, &CharacterBehaviour::OnBoredAnimationStarted);
}

void CharacterBehaviour::CacheComponents() {
    _transform = transform();
    _characterController = GetComponent<CharacterController>();
    // The root moves, the model (the animator's object) turns.
    _animator = GetComponentInChildren<Animator>(true);
    _mainCamera = Camera::main();
}

ParticleSystem* CharacterBehaviour::currentAttackEffect() const {
    return _currentAttackEffect.Get();
}

ParticleSystem* CharacterBehaviour::currentAttackTrail(int index) const {
    return index == 0 || index == 1 ? _currentAttackTrails[index].Get() : nullptr;
}

Animator* CharacterBehaviour::animator() const {
    return _animator.Get();
}

Transform* CharacterBehaviour::Model() const {
    if (Animator* animator = _animator.Get()) return animator->transform();
    if (auto* animator = GetComponentInChildren<Animator>(true)) return animator->transform();
    return transform();
}

void CharacterBehaviour::Start() {
    CacheComponents();
    if (Camera* camera = _mainCamera.Get()) {
        _cameraDefaultPosition = camera->transform()->position();
        _cameraDelta = _cameraDefaultPosition - transform()->position();
    }
    _defaultFixedDeltaTime = Time::fixedDeltaTime();
    // The model's events speak for this figure: a rival's idle sigh is not the player's.
    if (auto* harrowick = GetComponentInChildren<HarrowickBehaviour>(true)) harrowick->isBot = isBot;
    if (isBot) {
        ApplyBotSuit();
        return;
    }
    _garage = FindObjectOfType<GarageBehaviour>(true);
    if (GarageBehaviour* garage = _garage.Get())
        _garageDoor = garage->GetComponentInChildren<GarageDoorBehaviour>(true);
    FindStartBorder();
    _topUIBehaviour = FindObjectOfType<TopUIBehaviour>(true);
    ShowStartBorder(false);
    ShowJoystick(false);
    if (GameContext* game = GameContext::Find()) game->Audio().PlayMusic(AudioId::Music);
}

void CharacterBehaviour::OnLevelStarted() {
    _levelStarted = true;
    if (GameObject* hud = hudContainer.Get()) hud->SetActive(RulesOf(_currentGameMode).showsNameplates);
    PositionHUD();
    if (!isBot) ShowJoystick(true);
}

void CharacterBehaviour::OnPvpArenaCountdownFinished() {
    // The rivals' side of the countdown comes with the bots.
}

void CharacterBehaviour::OnBoredAnimationStarted() {
    GameContext* game = GameContext::Find();
    if (_levelStarted || isBot || game == nullptr) return;
    game->Audio().Play(AudioId::ManBored);
}

void CharacterBehaviour::Update() {
    if (!isBot && RulesOf(_currentGameMode).turnsBeforeStart && !_levelStarted) CheckForCharacterRotation();
    if (_levelStarted && !_levelCompleted) ProcessMovement();
}

void CharacterBehaviour::LateUpdate() {
    if (!_levelStarted || _levelCompleted || _isDead) return;
    if (!isBot) UpdateCamera();
    Transform* root = transform();
    Vec3 position = root->position();
    if (std::fabs(position.y - _characterPositionY) > kHeightTolerance) {
        position.y = _characterPositionY;
        root->SetPosition(position);
    }
}

void CharacterBehaviour::CheckForCharacterRotation() {
    Joystick* stick = joystick.Get();
    if (stick == nullptr) return;
    const Vec2 direction = stick->Direction();
    const float scale = Time::deltaTime() * _movementSpeed;
    const Vec3 step(direction.x * scale, 0.0f, direction.y * scale);
    if (!IsZero(step)) TurnModelTowards(step);
}

void CharacterBehaviour::ProcessMovement() {
    if (_isDead) return;
    PositionHUD();

    Vec2 direction(0.0f);
    bool active = false;
    if (isBot) {
        direction = GetBotJoystick(active);
    } else if (Joystick* stick = joystick.Get()) {
        direction = stick->Direction();
        active = stick->IsActive();
    }
    const float deltaTime = Time::deltaTime();
    const float scale = deltaTime * _movementSpeed;
    const Vec3 step(direction.x * scale, 0.0f, direction.y * scale);

    Animator* animator = _animator.Get();
    if (!IsZero(step)) {
        if (!_movementStarted && !isBot) {
            _movementStarted = true;
            if (GameContext* game = GameContext::Find()) game->Events().RaiseMovementStarted();
        }
        _lastDirection = step;
        CharacterController* controller = _characterController.Get();
        if (controller != nullptr) controller->Move(step);
        TurnModelTowards(step);
        if (controller != nullptr && !controller->isGrounded())
            controller->Move(Vec3(0.0f, -deltaTime, 0.0f));
        if (animator != nullptr) {
            animator->SetSpeed(glm::length(step) / deltaTime / _movementSpeed + 0.25f);
            animator->SetBool("Running", true);
            for (int n = 1; n <= kAttackVariants; ++n) animator->SetBool(AttackName(n), false);
        }
        return;
    }

    if (active) return;
    if (IsZero(_lastDirection) || AnyAttackFlagSet()) return;
    const int n = Random::Range(1, kAttackVariants + 1);
    const std::string& attackName = AttackName(n);
    if (animator != nullptr) {
        animator->SetBool("Running", false);
        animator->SetBool(attackName, true);
    }
    if (isBot) {
        BotAttack(attackName);
    } else {
        Attack(attackName);
    }
}

bool CharacterBehaviour::AnyAttackFlagSet() const {
    const Animator* animator = _animator.Get();
    if (animator == nullptr) return false;
    for (int n = 1; n <= kAttackVariants; ++n) {
        if (animator->GetBool(AttackName(n))) return true;
    }
    return false;
}

void CharacterBehaviour::TurnModelTowards(const Vec3& step) {
    // A point far away in the walking direction; the model turns to it over 0.3 s. A newer
    // turn replaces the one under way.
    if (_turnTween.Retarget(step * 10000.0f)) return;
    _turnTween.Kill();
    _turnTween = Tweens::LookAt(Model(), step * 10000.0f, kTurnSeconds, AxisConstraint::Y);
}

void CharacterBehaviour::UpdateCamera() {
    Camera* camera = _mainCamera.Get();
    if (camera == nullptr) return;
    const Vec3 character = transform()->position();
    const Vec3 target(_cameraDelta.x + character.x + _cameraCorrection.x,
                      _cameraCorrectionY + _cameraDefaultPosition.y + _cameraCorrection.y,
                      _cameraCorrectionZ + _cameraDelta.z + character.z + _cameraCorrection.z);
    if (_cameraTweenDelay != 0.0f) {
        std::erase_if(_cameraTweens, [](const TweenHandle& t) { return !t.IsActive(); });
        _cameraTweens.push_back(
            Tweens::Move(camera->transform(), target, _cameraTweenDelay).SetEase(Ease::Linear));
    } else {
        camera->transform()->SetPosition(target);
    }

    // The camera leads a little in the walking direction.
    const Vec3 wanted = Normalized(_lastDirection) * kLookAheadDistance;
    if (_cameraCorrection != wanted) {
        // A fresh animation every frame while they differ, each from where the last one got to.
        if (_lookAheadTween.Retarget(wanted)) return;
        _lookAheadTween.Kill();
        _lookAheadTween = Tweens::ToVec3([this] { return _cameraCorrection; },
                                         [this](Vec3 v) { _cameraCorrection = v; }, wanted, 1.0f)
                              .SetEase(Ease::OutSine)
                              .SetLink(this);
    }
}

void CharacterBehaviour::PositionHUD() {
    GameObject* hud = hudContainer.Get();
    Camera* camera = _mainCamera.Get();
    if (hud == nullptr || camera == nullptr) return;
    hud->transform()->SetEulerAngles(Vec3(camera->transform()->eulerAngles().x, 0.0f, 0.0f));
}

void CharacterBehaviour::SetPvpArena(Transform* pvpArena) {
    _pvpArena = pvpArena;
}

void CharacterBehaviour::ApplyNameAndFlag(const std::string& playerName, const std::string& flagSprite) {
    if (Label* label = playerNameLabel.Get()) label->SetText(playerName);
    if (SpriteRenderer* flag = playerCountry.Get()) flag->SetSprite(flagSprite);
}

const std::string& CharacterBehaviour::PlayerCountrySprite() const {
    static const std::string none;
    const SpriteRenderer* flag = playerCountry.Get();
    return flag != nullptr ? flag->sprite() : none;
}

void CharacterBehaviour::LightVibrationWithMinDelay(float minDelay) {
    if (isBot) return;
    const float now = Time::time();
    if (now - _timeOfLastVibration <= minDelay) return;
    _timeOfLastVibration = now;
    Haptics::Current().Light();
}

void CharacterBehaviour::BotAttack(const std::string& attackName) {
    (void)attackName;
}

Vec2 CharacterBehaviour::GetBotJoystick(bool& active) const {
    active = false;
    return Vec2(0.0f);
}

void CharacterBehaviour::ApplyBotSuit() {}

void CharacterBehaviour::PlayEffect(ParticleSystem* effect) const {
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(true);
    effect->Play();
}

void CharacterBehaviour::PlayLocalSound(AudioSource* source) const {
    GameContext* game = GameContext::Find();
    if (source == nullptr || game == nullptr) return;
    if (game->PlayerData().SoundEnabled()) source->Play();
}

void CharacterBehaviour::ShowJoystick(bool visible) const {
    if (Joystick* stick = joystick.Get()) stick->gameObject()->SetActive(visible);
}

}  // namespace kestrel

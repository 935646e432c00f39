/*
 * Gives the rest of the game one object to talk to for a fighter and passes nearly every call on
 * to one of six part components beside it. Awake makes sure the parts exist and subscribes to the
 * event bus, then Start looks up the engine components and lets the parts record their starting
 * values. What several parts share, such as the started, completed and dead flags, the game mode
 * and the arena references, is stored here and read back through getters. A bot leaves Start
 * early, so the joystick, the top bar and the music belong to the player's figure alone. The game
 * mode has to be set before LevelStarted arrives, because that handler reads it.
 */
#include "game/behaviours/game/CharacterBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/character/CharacterBot.h"
#include "game/behaviours/game/character/CharacterCombat.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/CharacterPickups.h"
#include "game/behaviours/game/character/CharacterSuit.h"
#include "game/behaviours/game/character/HarrowickBehaviour.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/game/level/RestPointBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaCenterBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

// ---- the parts

template <class Part>
Part& CharacterBehaviour::FindPart(Ref<Part>& cache) const {
    // Tries the cached reference first, then a component already on the object, and adds a new one
    // only when both fail. A part placed in the template is therefore used as it is and not
    // doubled, and a call that comes before Awake still gets a working part.
    if (!cache) {
        Part* part = GetComponent<Part>();
        cache = part != nullptr ? part : gameObject()->AddComponent<Part>();
    }
    return *cache;
}

// These getters return references, so callers need no null check. The caches are mutable because a
// const getter may be the first to ask for a part: even reading hitPoints() can add the combat
// component.
CharacterMovement& CharacterBehaviour::Movement() const { return FindPart(_movement); }
CharacterCombat& CharacterBehaviour::Combat() const { return FindPart(_combat); }
CharacterPickups& CharacterBehaviour::Pickups() const { return FindPart(_pickups); }
CharacterSuit& CharacterBehaviour::Suit() const { return FindPart(_suit); }
CharacterLevelEnd& CharacterBehaviour::LevelEnd() const { return FindPart(_levelEnd); }
CharacterBot& CharacterBehaviour::Bot() const { return FindPart(_bot); }

// ---- lifecycle

void CharacterBehaviour::Awake() {
    // The returned references are dropped on purpose; the calls matter because each one finds or
    // adds its part. They come before the bus lookup, so the parts exist even when there is no bus
    // and Awake returns early.
    Movement();
    Combat();
    Pickups();
    Suit();
    LevelEnd();
    Bot();
    EventsManager* events = GameContext::FindEvents();
    if (events == nullptr) return;
    // All four handles are gathered in one member, so they are kept for as long as the figure
    // itself. Subscribing in Awake, not Start, means events raised between the two are already
    // heard.
    _subscriptions += events->LevelStarted.Subscribe(this, &CharacterBehaviour::OnLevelStarted);
    _subscriptions += events->SuitEngaged.Subscribe(this, &CharacterBehaviour::OnSuitEngaged);
    _subscriptions += events->PvpArenaCountdownFinished.Subscribe(this,
                                                                  &CharacterBehaviour::OnPvpArenaCountdownFinished);
    _subscriptions += events->BoredAnimationStarted.Subscribe(this, &CharacterBehaviour::OnBoredAnimationStarted);
}

// Until this has run in Start, animator(), MainCamera() and Controller() return null. Model() is
// the exception, since it has its own fallback.
void CharacterBehaviour::CacheComponents() {
    _transform = transform();
    _characterController = GetComponent<CharacterController>();
    // The root moves, the model (the animator's object) turns.
    _animator = GetComponentInChildren<Animator>(true);
    // Taken once for the figure's lifetime; if another camera becomes the main one later,
    // MainCamera() still returns this one.
    _mainCamera = Camera::main();
}

void CharacterBehaviour::Start() {
    CacheComponents();
    // Has to follow CacheComponents, so that MainCamera() already has an answer when the movement
    // part records the pose.
    Movement().RememberCameraPose();
    Combat().RememberFixedStep();
    // The model's events speak for this figure: a rival's idle sigh is not the player's.
    if (auto* harrowick = GetComponentInChildren<HarrowickBehaviour>(true)) harrowick->isBot = isBot;
    // A bot only gets dressed. Since it returns here, its TopUI() stays null and FindSurvivalHud()
    // can only find a HUD that was handed to it with SetSurvivalHud.
    if (isBot) {
        Suit().ApplyBotSuit();
        return;
    }
    Suit().FindGarage();
    _topUIBehaviour = FindObjectOfType<TopUIBehaviour>(true);
    // The stick stays hidden while the player is still dressing; OnLevelStarted shows it again.
    ShowJoystick(false);
    if (GameContext* game = GameContext::Find()) game->Audio().PlayMusic(AudioId::Music);
}

void CharacterBehaviour::Update() { Movement().Step(); }

void CharacterBehaviour::LateUpdate() { Movement().Follow(); }

// ---- bus handlers

void CharacterBehaviour::OnLevelStarted() {
    // Set for bots and the player alike. It also closes the two handlers below that only act
    // before the start: the countdown and the idle sound.
    _levelStarted = true;
    Combat().PrepareFlyingPieces();
    // Reads the mode at this moment, so a mode set after the level has started does not change
    // whether the nameplate shows.
    if (GameObject* hud = hudContainer.Get()) hud->SetActive(RulesOf(_currentGameMode).showsNameplates);
    Movement().PositionHUD();
    if (!isBot) ShowJoystick(true);
}

void CharacterBehaviour::OnSuitEngaged() { Suit().OnSuitEngaged(); }

void CharacterBehaviour::OnPvpArenaCountdownFinished() {
    Bot().OnPvpArenaCountdownFinished();
    // The player's game starts with "GO!"; the rivals follow on their own delays.
    if (isBot || _levelStarted) return;
    // With one player and three rivals, four figures hear the countdown but only the player's
    // raises the start. The event comes back through OnLevelStarted, which sets _levelStarted, so
    // a repeated countdown cannot start the level twice.
    if (EventsManager* events = GameContext::FindEvents()) events->RaiseLevelStarted();
}

void CharacterBehaviour::OnBoredAnimationStarted() {
    if (_levelStarted || isBot) return;
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::ManBored);
}

// ---- the level and the arena

void CharacterBehaviour::InitReferences(GameObject* levelContent, CharacterRobotBehaviour* characterRobot,
                                        LoadingSpotBehaviour* loadingSpot, FinalArenaBehaviour* finalArena,
                                        FightingSpotBehaviour* fightingSpot, BossRobotBehaviour* bossRobot) {
    // Only the content root is kept here, for LevelContent(). The other five objects go straight
    // to the level-end part, and a new call replaces the previous level's set.
    _levelContent = levelContent;
    LevelEnd().SetLevelObjects(characterRobot, loadingSpot, finalArena, fightingSpot, bossRobot);
}

// InitReferencesForBot writes the same field, so the later of the two calls decides which arena is
// used.
void CharacterBehaviour::SetPvpArena(Transform* pvpArena) { _pvpArena = pvpArena; }

void CharacterBehaviour::InitReferencesForBot(const std::vector<CharacterBehaviour*>& characters,
                                              const std::vector<RestPointBehaviour*>& restPoints,
                                              PvpArenaCenterBehaviour* pvpArenaCenter, PvpArenaBehaviour* pvpArena) {
    // Cleared first, so a repeated set-up replaces the list instead of growing it. The figure
    // leaves itself out, which keeps it from becoming its own opponent: for {A, B, null, C} handed
    // to B, the list becomes {A, C}.
    _otherCharacters.clear();
    for (CharacterBehaviour* other : characters) {
        if (other != nullptr && other != this) _otherCharacters.emplace_back(other);
    }
    _restPoints.clear();
    for (RestPointBehaviour* point : restPoints) {
        if (point != nullptr) _restPoints.emplace_back(point->transform());
    }
    // A null argument clears the stored centre or arena; it does not keep the one from an earlier
    // call.
    _pvpArenaCenter = pvpArenaCenter != nullptr ? pvpArenaCenter->transform() : nullptr;
    _pvpArena = pvpArena != nullptr ? pvpArena->transform() : nullptr;
}

void CharacterBehaviour::SetPvpArenaCenter(Transform* center) { _pvpArenaCenter = center; }

void CharacterBehaviour::SetSurvivalHud(Behaviour* hud) { _survivalHud = hud; }

SurvivalHud* CharacterBehaviour::FindSurvivalHud() const {
    // A HUD that was handed over always wins. If that object does not implement SurvivalHud the
    // result is null, and the top bar is not tried in its place.
    if (Behaviour* hud = _survivalHud.Get()) return dynamic_cast<SurvivalHud*>(hud);
    if (TopUIBehaviour* top = _topUIBehaviour.Get()) return dynamic_cast<SurvivalHud*>(static_cast<Behaviour*>(top));
    return nullptr;
}

void CharacterBehaviour::ApplyNameAndFlag(const std::string& playerName, const std::string& flagSprite) {
    if (Label* label = playerNameLabel.Get()) label->SetText(playerName);
    if (SpriteRenderer* flag = playerCountry.Get()) flag->SetSprite(flagSprite);
}

const std::string& CharacterBehaviour::PlayerCountrySprite() const {
    // The function returns a reference, so the empty result must outlive the call; a local string
    // would leave the caller with a dangling reference.
    static const std::string none;
    const SpriteRenderer* flag = playerCountry.Get();
    return flag != nullptr ? flag->sprite() : none;
}

// ---- what the parts do, for the rest of the game

void CharacterBehaviour::ApplySuitItem(GameObject* item, const std::string& itemId) {
    Suit().ApplySuitItem(item, itemId);
}

void CharacterBehaviour::ApplySpecificSuit(const std::string& bodyId, const std::string& handsId,
                                           const std::string& legsId, const std::string& helmetId,
                                           const std::string& elementId) {
    Suit().ApplySpecificSuit(bodyId, handsId, legsId, helmetId, elementId);
}

// The one call here that joins two parts: the element comes from the suit and the effects go to
// combat. The suit's element must be settled first, or the effects are made for the previous one.
void CharacterBehaviour::SetAttackEffects() { Combat().SetAttackEffects(Suit().elementType()); }
void CharacterBehaviour::ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso) {
    Suit().ApplyUnderwearColor(itemId, torso);
}
void CharacterBehaviour::RepairSuitPart() { Suit().RepairSuitPart(); }
void CharacterBehaviour::RepairWholeSuit() { Suit().RepairWholeSuit(); }

void CharacterBehaviour::Attack(const std::string& attackName) { Combat().Attack(attackName); }
void CharacterBehaviour::OnEnemyInRange(EnemyBehaviour* enemy) { Combat().OnEnemyInRange(enemy); }
void CharacterBehaviour::OnObstacleInRange(ObstacleBehaviour* obstacle) { Combat().OnObstacleInRange(obstacle); }
void CharacterBehaviour::OnCharacterEnemyInRange(CharacterBehaviour* enemy) { Combat().OnCharacterEnemyInRange(enemy); }
void CharacterBehaviour::ApplyDamage(int attackPower) { Combat().ApplyDamage(attackPower); }
void CharacterBehaviour::WasteSuitPart() { Combat().WasteSuitPart(); }
void CharacterBehaviour::InitiateGameOver() { Combat().InitiateGameOver(); }
void CharacterBehaviour::PlayCoinsRewardAnimation() { Combat().PlayCoinsRewardAnimation(); }
void CharacterBehaviour::ApplySurvivalReward(SurvivalRewardType rewardType) {
    Combat().ApplySurvivalReward(rewardType);
}

void CharacterBehaviour::InitiateGameEndSuccess() { LevelEnd().InitiateGameEndSuccess(); }
void CharacterBehaviour::InitiateGameEndSuccessPvpMode() { LevelEnd().InitiateGameEndSuccessPvpMode(); }
void CharacterBehaviour::PrepareForEventsMode() { LevelEnd().PrepareForEventsMode(); }
void CharacterBehaviour::InitiateGameEndSuccessDontDieMode() { LevelEnd().InitiateGameEndSuccessDontDieMode(); }
void CharacterBehaviour::UpdateMissionsProgress(bool bossDefeated) { LevelEnd().UpdateMissionsProgress(bossDefeated); }
void CharacterBehaviour::UnloadSuitParts() { LevelEnd().UnloadSuitParts(); }
void CharacterBehaviour::StartArenaScene() { LevelEnd().StartArenaScene(); }
void CharacterBehaviour::StartArenaFighting() { LevelEnd().StartArenaFighting(); }
void CharacterBehaviour::RobotStartsFighting() { LevelEnd().RobotStartsFighting(); }
void CharacterBehaviour::OnTapFight() { LevelEnd().OnTapFight(); }
// Static on both sides, so it can be called without a figure and adds no part.
float CharacterBehaviour::BossHitBonus(int currentLevel) { return CharacterLevelEnd::BossHitBonus(currentLevel); }

// ---- state read by the rest of the game

bool CharacterBehaviour::IsAttacking() const { return Combat().IsAttacking(); }
int CharacterBehaviour::CoinsCollected() const { return Pickups().CoinsCollected(); }
void CharacterBehaviour::CollectCoin() { Pickups().CollectCoin(); }
int CharacterBehaviour::GemsCollected() const { return Pickups().GemsCollected(); }
bool CharacterBehaviour::IsKeyCollected() const { return Pickups().IsKeyCollected(); }
int CharacterBehaviour::EnemiesKilled() const { return Combat().EnemiesKilled(); }
int CharacterBehaviour::RareItemsCollected() const { return Pickups().RareItemsCollected(); }
bool CharacterBehaviour::arenaSceneStarted() const { return LevelEnd().arenaSceneStarted(); }
bool CharacterBehaviour::levelCompletedRaised() const { return LevelEnd().levelCompletedRaised(); }
bool CharacterBehaviour::movementStarted() const { return Movement().movementStarted(); }
const Vec3& CharacterBehaviour::lastDirection() const { return Movement().lastDirection(); }
const Vec3& CharacterBehaviour::cameraCorrection() const { return Movement().cameraCorrection(); }
float CharacterBehaviour::characterPositionY() const { return Movement().characterPositionY(); }
ElementType CharacterBehaviour::elementType() const { return Suit().elementType(); }
int CharacterBehaviour::hitPoints() const { return Combat().hitPoints(); }
void CharacterBehaviour::SetHitPoints(int value) { Combat().SetHitPoints(value); }
bool CharacterBehaviour::shieldActivated() const { return Combat().shieldActivated(); }
float CharacterBehaviour::attackLength() const { return Combat().attackLength(); }
float CharacterBehaviour::movementSpeed() const { return Movement().movementSpeed(); }
const std::vector<std::string>& CharacterBehaviour::wallsDestroyedIds() const { return Combat().wallsDestroyedIds(); }
float CharacterBehaviour::cameraCorrectionY() const { return Movement().cameraCorrectionY(); }
float CharacterBehaviour::cameraCorrectionZ() const { return Movement().cameraCorrectionZ(); }
float CharacterBehaviour::cameraTweenDelay() const { return Movement().cameraTweenDelay(); }
ParticleSystem* CharacterBehaviour::currentAttackEffect() const { return Combat().currentAttackEffect(); }
ParticleSystem* CharacterBehaviour::currentAttackTrail(int index) const { return Combat().currentAttackTrail(index); }

Animator* CharacterBehaviour::animator() const { return _animator.Get(); }

Transform* CharacterBehaviour::Model() const {
    // Before Start has cached the animator, each call searches the children again and does not
    // store the result. With no animator at all the root is returned, so callers can use the
    // pointer without a check.
    if (Animator* animator = _animator.Get()) return animator->transform();
    if (auto* animator = GetComponentInChildren<Animator>(true)) return animator->transform();
    return transform();
}

Camera* CharacterBehaviour::MainCamera() const { return _mainCamera.Get(); }

TopUIBehaviour* CharacterBehaviour::TopUI() const { return _topUIBehaviour.Get(); }

CharacterController* CharacterBehaviour::Controller() const { return _characterController.Get(); }
GameObject* CharacterBehaviour::LevelContent() const { return _levelContent.Get(); }
Transform* CharacterBehaviour::PvpArena() const { return _pvpArena.Get(); }
Transform* CharacterBehaviour::PvpArenaCenter() const { return _pvpArenaCenter.Get(); }

// ---- small shared helpers

void CharacterBehaviour::LightVibrationWithMinDelay(float minDelay) {
    if (isBot) return;
    const float now = Time::time();
    // A refused call leaves the time stamp alone, so a steady stream of pickups still buzzes once
    // per gap. With a gap of 0.1 and the last buzz at 10.0, a call at 10.05 is dropped and one at
    // 10.2 goes through. The stamp starts at 0, so calls within the first gap of the clock are
    // dropped too.
    if (now - _timeOfLastVibration <= minDelay) return;
    _timeOfLastVibration = now;
    Haptics::Current().Light();
}

void CharacterBehaviour::PlayEffect(ParticleSystem* effect) const {
    // Accepts null so that the parts can pass an effect reference straight from the layout,
    // whether or not it was set.
    if (effect == nullptr) return;
    // Switched on before playing, so an effect whose object is kept inactive in the layout shows
    // as well.
    effect->gameObject()->SetActive(true);
    effect->Play();
}

void CharacterBehaviour::PlayLocalSound(AudioSource* source) const {
    if (source == nullptr) return;
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Needs both a profile and its sound setting; without a profile the figure stays silent.
    if (profile != nullptr && profile->SoundEnabled()) source->Play();
}

void CharacterBehaviour::ShowJoystick(bool visible) const {
    if (Joystick* stick = joystick.Get()) stick->gameObject()->SetActive(visible);
}

}  // namespace kestrel

/*
 * Builds the set of materials that a level's models are drawn with. Create fills the fields of
 * LevelPalette one by one, from Make or by cloning, and gives some of them a look, a blob shadow
 * or transparency. The result goes out as a pointer to const, which fixes the material each field
 * holds but not the material itself: a colour changed through the palette shows on everything that
 * shares it.
 */
#include "game/content/levels/LevelPalette.h"

namespace kestrel {

namespace {

// Pick-ups float this far above the floor.
constexpr float kPickupHeight = 1.0f;

// Black is both the default and the mark for no glow, so the emission colour is touched only when
// a caller passes another one.
std::shared_ptr<Material> Make(const char* name, const Color& color, const Color& emission = Colors::Black) {
    auto m = Material::Create(name, color);
    if (emission != Colors::Black) m->SetEmissionColor(emission);
    return m;
}

}  // namespace

// A field added to the struct has to be filled here as well, since it would otherwise stay a null
// pointer.
std::shared_ptr<const LevelPalette> LevelPalette::Create() {
    auto p = std::make_shared<LevelPalette>();
    p->ground = Make("Level Ground", Color(0.62f, 0.68f, 0.78f, 1.0f));
    p->ground->SetLook(SurfaceLook::Ground);
    // Curbs: red and white stripes along the edges of the run.
    p->border = Make("Level Border", Color(0.86f, 0.2f, 0.22f, 1.0f));
    p->border->SetLook(SurfaceLook::Curb);
    // Good things are warm and shiny; coins are gold discs that spin on edge.
    p->coin = Make("Coin", Color(1.0f, 0.74f, 0.12f, 1.0f), Color(0.22f, 0.12f, 0.0f, 1.0f));
    p->coin->SetLook(SurfaceLook::Coin);
    // The coin carries its blob shadow on its one material, while the key and the wrench keep a
    // plain material beside the shadowed copy.
    p->coin->SetBlobShadow(0.32f, kPickupHeight);
    p->key = Make("Key", Color(1.0f, 0.6f, 0.1f, 1.0f), Color(0.3f, 0.15f, 0.0f, 1.0f));
    p->key->SetLook(SurfaceLook::Shiny);
    // Cloned only after colour, emission and look are set, because none of them is set again on
    // the copy. The shadow goes on the copy alone, so parts drawn with the plain key cast no blob
    // of their own.
    p->keyShadowed = p->key->Clone();
    p->keyShadowed->SetBlobShadow(0.3f, kPickupHeight);
    p->wrench = Make("Wrench", Color(0.55f, 0.75f, 0.95f, 1.0f), Color(0.05f, 0.12f, 0.2f, 1.0f));
    p->wrench->SetLook(SurfaceLook::Shiny);
    // Same order as for the key: finish the plain material, clone it, then add the shadow to the
    // clone.
    p->wrenchShadowed = p->wrench->Clone();
    p->wrenchShadowed->SetBlobShadow(0.3f, kPickupHeight);
    p->rareItem = Make("Rare Item", Color(0.22f, 0.55f, 1.0f, 1.0f), Color(0.05f, 0.15f, 0.35f, 1.0f));
    p->rareItemGlow = Make("Rare Item Glow", Color(0.5f, 0.85f, 1.0f, 0.45f));
    // The colour's alpha of 0.45 is meant for blending, so this material is switched to
    // transparent.
    p->rareItemGlow->SetTransparent(true);
    p->rareItemGlow->SetUnlit(true);
    p->blockA = Make("Wall Block", Color(0.86f, 0.45f, 0.25f, 1.0f));
    p->blockB = Make("Wall Block Dark", Color(0.72f, 0.36f, 0.2f, 1.0f));
    // Danger is red and near-black, with warning stripes on the edges.
    p->trap = Make("Trap", Color(0.85f, 0.1f, 0.1f, 1.0f), Color(0.2f, 0.0f, 0.0f, 1.0f));
    p->trapEdge = Make("Trap Edge", Color(0.2f, 0.2f, 0.22f, 1.0f));
    p->trapEdge->SetLook(SurfaceLook::Hazard);
    p->metalDark = Make("Dark Metal", Color(0.25f, 0.26f, 0.3f, 1.0f));
    p->metalLight = Make("Steel", Color(0.78f, 0.8f, 0.84f, 1.0f));
    p->wood = Make("Wood", Color(0.55f, 0.36f, 0.2f, 1.0f));
    p->stone = Make("Stone", Color(0.5f, 0.5f, 0.54f, 1.0f));
    p->button = Make("Arrow Button", Color(0.95f, 0.3f, 0.2f, 1.0f));
    // Rivals: one hostile family from red-magenta to purple, darker than the player; each weapon
    // has its own shade of it.
    p->enemySkin = Make("Enemy Skin", Color(0.3f, 0.24f, 0.33f, 1.0f));
    p->enemyDagger = Make("Enemy Dagger", Color(0.66f, 0.1f, 0.32f, 1.0f));
    p->enemyHammer = Make("Enemy Hammer", Color(0.4f, 0.14f, 0.58f, 1.0f));
    p->enemyShuriken = Make("Enemy Shuriken", Color(0.62f, 0.12f, 0.52f, 1.0f));
    p->enemyBow = Make("Enemy Bow", Color(0.52f, 0.16f, 0.68f, 1.0f));
    p->finishWhite = Make("Finish White", Colors::White);
    p->finishBlack = Make("Finish Black", Color(0.08f, 0.08f, 0.1f, 1.0f));
    p->finishPost = Make("Finish Post", Color(0.95f, 0.3f, 0.35f, 1.0f));
    p->loadingSpot = Make("Loading Spot", Color(0.2f, 0.85f, 0.95f, 1.0f), Color(0.05f, 0.25f, 0.3f, 1.0f));
    p->robotFrame = Make("Robot Frame", Color(0.45f, 0.5f, 0.6f, 1.0f));
    p->bossFrame = Make("Boss Frame", Color(0.45f, 0.2f, 0.22f, 1.0f));
    p->robotJoint = Make("Robot Joint", Color(0.2f, 0.22f, 0.26f, 1.0f));
    p->arenaWall = Make("Arena Wall", Color(0.32f, 0.36f, 0.46f, 1.0f));
    p->arenaFloorMark = Make("Arena Mark", Color(0.95f, 0.85f, 0.3f, 1.0f));
    p->door = Make("Arena Door", Color(0.25f, 0.45f, 0.85f, 1.0f));
    p->brokenDoor = Make("Broken Door", Color(0.2f, 0.35f, 0.65f, 1.0f));
    p->pad = Make("Multiplier Pad", Color(0.98f, 0.76f, 0.18f, 1.0f));
    return p;
}

}  // namespace kestrel

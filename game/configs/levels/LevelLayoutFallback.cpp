/*
 * Builds a plain classic level in code, laid out so that it keeps the rules of LevelLayoutChecker.
 * Places beyond the finish line are offsets from the track length, so the end area moves with it
 * as one piece.
 */
#include "game/configs/levels/LevelLayoutChecker.h"
#include "game/configs/levels/LevelLayoutLoader.h"

namespace kestrel {

namespace {

// Takes the centre first, then the full size.
LevelBox Box(float x, float y, float z, float sx, float sy, float sz) { return {Vec3(x, y, z), Vec3(sx, sy, sz)}; }

}  // namespace

// The same floor plan as the generated levels, with a straight coin run and no obstacles.
LevelLayout LevelLayoutLoader::Fallback(int number) {
    LevelLayout l;
    l.number = number;
    l.length = 60.0f;
    l.trackWidth = 8.0f;
    const float f = l.length, half = l.trackWidth * 0.5f;
    const float start = -6.0f;
    // The slab runs from z -6 to 60, centred on 27, with its top at y 0.
    l.ground.push_back(Box(0, -0.5f, (start + f) * 0.5f, l.trackWidth, 1, f - start));
    for (float s : {-1.0f, 1.0f})
        l.borders.push_back(Box(s * (half + 0.25f), 0.5f, (start + f) * 0.5f, 0.5f, 1, f - start));
    // Coins stand at z 4, 5.5 and so on up to 58.
    for (float z = 4.0f; z <= f - 1.0f; z += 1.5f) {
        LevelObject coin;
        coin.kind = LevelObjectKind::Coin;
        coin.position = Vec3(0.0f, 1.0f, z);
        l.objects.push_back(coin);
    }

    LevelEndLayout& e = l.end;
    e.finishTrigger = Box(0, 2, f, l.trackWidth, 4, 1);
    e.loadingSpot = {Vec3(0, 0, f + 6), 0};
    e.robotSpot = {Vec3(-1.5f, 0, f + 12), 180};
    e.arena = Box(0, 4, f + 20.5f, 16, 8, 11);
    e.fightingSpot = {Vec3(0, 0, f + 18.5f), 0};
    e.leftDoor = Box(-1, 3, f + 15, 2, 6, 0.5f);
    e.rightDoor = Box(1, 3, f + 15, 2, 6, 0.5f);
    e.bossSpot = {Vec3(0, 0, f + 21.5f), 180};
    e.farDoor = Box(0, 3, f + 26, 6, 6, 0.5f);
    // With f at 60 the runway starts at z 86, the pads fill 88 to 168 and the runway ends at 172.
    const float r0 = f + 26, padsZ = r0 + 2, padDepth = 4;
    const int padCount = 20;
    const float r1 = padsZ + padCount * padDepth + 4;
    e.runway = Box(0, 10, (r0 + r1) * 0.5f, l.trackWidth, 20, r1 - r0);
    for (int i = 0; i < padCount; ++i)
        e.pads.push_back({Box(0, 10, padsZ + padDepth * (i + 0.5f), l.trackWidth, 20, padDepth),
                          LevelLayoutChecker::PadValue(static_cast<std::size_t>(i))});
    e.bodyFallZone = Box(0, 1.5f, (padsZ + r1) * 0.5f, l.trackWidth, 3, r1 - padsZ);

    // These slabs meet at z 75 and 86 and continue the track's floor from 60; a gap between them
    // would fail the floor check.
    l.ground.push_back(Box(0, -0.5f, f + 7.5f, l.trackWidth, 1, 15));
    l.ground.push_back(Box(0, -0.5f, f + 20.5f, 16, 1, 11));
    l.ground.push_back(Box(0, -0.5f, (r0 + r1) * 0.5f, l.trackWidth, 1, r1 - r0));
    for (float s : {-1.0f, 1.0f}) l.borders.push_back(Box(s * (half + 0.25f), 1, (r0 + r1) * 0.5f, 0.5f, 2, r1 - r0));
    return l;
}

}  // namespace kestrel

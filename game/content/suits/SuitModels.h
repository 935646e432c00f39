#pragma once

#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class Transform;

// The 3D models of the suit items: primitives grouped into the marked pieces the character's
// slots take (torso; shoulders, elbows, hands and fingers; hips, knees and feet; helmet base
// and cap; the element). Each piece is centred on its own joint, because dressing puts it at
// the slot's origin; paired pieces come left first, then right. Sizes are the character's.
class SuitModels {
public:
    // Builds the pieces of the item under `container`.
    static void BuildPieces(const ShopItemConfig& config, Transform* container);

    // How high above its slot the model's centre rests on the table.
    static float RestingHeight(ShopDepartment department);
    // How much larger the pieces are than the table-size drawings they are made from.
    static float PieceScale();
};

}  // namespace kestrel

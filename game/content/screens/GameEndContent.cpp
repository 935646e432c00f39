#include "game/content/screens/GameEndContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/content/UiFactory.h"

namespace kestrel {

GameEndUIBehaviour* GameEndContent::Build(Transform* screensCanvas, TopUIBehaviour*) {
    RectTransform* root = UiFactory::CreateStretched("GameEnd", screensCanvas);
    auto* screen = root->gameObject()->AddComponent<GameEndUIBehaviour>();
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace kestrel

#include "game/content/MainScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/content/UiFactory.h"

namespace kestrel {

void MainScene::Build(Scene&) {
    Engine::ConstructionScope scope;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition(Vec3(0.0f, 10.5f, 2.2f));
    camera->transform()->SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
    camera->AddComponent<Camera>();

    Canvas* canvas = UiFactory::CreateCanvas("LobbyCanvas", 0);
    UiFactory::CreateLabel("Lobby", canvas->transform(), "Lobby", 120, Colors::White, Anchors::Center(), Vec2(0.0f),
                           Vec2(900.0f, 200.0f));
}

}  // namespace kestrel

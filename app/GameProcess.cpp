#include "GameProcess.h"

#include <iostream>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/AdViewerMode.h"
#include "engine/services/Device.h"
#include "engine/services/LocalEventAnalytics.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/Services.h"
#include "game/commands/DeviceCommands.h"
#include "game/configs/Assets.h"
#include "game/content/GameContent.h"
#include "game/managers/ProfileRepair.h"

namespace kestrel {

GameProcess::GameProcess(const CommandLine& options) : options_(options) { Launch(); }

GameProcess::~GameProcess() { engine_.reset(); }

void GameProcess::Launch() {
    // Open() reports an unusable directory itself and falls back to memory.
    std::string message;
    SettingsStore::Install(FileSettingsStore::Open(DataDirectory::Get(), message));
    ProfileRepair::AfterLoad();
    engine_ = std::make_unique<Engine>(options_.seed);
    SetUp(options_, *engine_);
}

void GameProcess::SetUp(const CommandLine& options, Engine& engine) {
    ServiceConfig config = ServiceConfig::Load(Assets::Root() / "config" / "services.json");
    config.ApplyEnvironment();
    Services::LocalOptions local;
    local.appVersion = kAppVersion;
    local.interactive = options.interactiveServices.value_or(!options.headless);
    local.seed = options.seed;
    const auto* store = dynamic_cast<const FileSettingsStore*>(&SettingsStore::Current());
    local.writesDataDirectory = store != nullptr && store->writable();
    local.adMode = local.interactive ? AdViewerMode::Person : AdViewerMode::Watch;
    if (!options.ads.empty()) TryParseAdViewerMode(options.ads, local.adMode);
    Services::InstallLocal(std::move(config), local);
    if (!options.locale.empty()) {
        std::string error;
        if (!ApplyLocale(options.locale, error)) std::cerr << "kestrel: --locale: " << error << '\n';
    }
    GameContent::Register(engine);
}

void GameProcess::Relaunch() {
    // The device outlives the process: its language and region stay as a script set them.
    const Device& device = Services::device();
    const std::string language = device.languageTag(), culture = device.cultureName(), region = device.regionCode();
    // A killed process writes nothing more: the file store forgets its pending changes, the
    // analytics events still waiting are lost, and whatever the teardown saves goes to a
    // throwaway store.
    SettingsStore::Current().Abandon();
    if (auto* analytics = dynamic_cast<LocalEventAnalytics*>(&Services::eventAnalytics())) analytics->DropBuffered();
    SettingsStore::Install(std::make_unique<MemorySettingsStore>());
    engine_.reset();
    Services::Reset();
    Launch();
    Device& next = Services::device();
    next.SetLanguageTag(language);
    next.SetCultureName(culture);
    next.SetRegionCode(region);
}

}  // namespace kestrel

#pragma once

#include <functional>
#include <string>

namespace kestrel {

// The social service: app activations and purchase app events. While it covers the game
// with a screen of its own it reports the game hidden, and shown again afterwards.
class SocialService {
public:
    virtual ~SocialService() = default;

    virtual void Initialize(std::function<void()> onInitialized,
                            std::function<void(bool gameShown)> onVisibilityChanged) = 0;
    virtual bool isInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogPurchase(float value, const std::string& currency, const std::string& contentId) = 0;

    static SocialService& Current();
};

}  // namespace kestrel

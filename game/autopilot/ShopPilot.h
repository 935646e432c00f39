#pragma once

#include <string>

namespace kestrel {

class Driver;

// Visits the lobby's shops as a player does, by taps and swipes: opens the screen, pays for one
// thing (an unlock step, an item, coins, a free offer or an exchange) and closes it again.
class ShopPilot {
public:
    // How long a video may run before the pilot gives up.
    static constexpr double kVideoTimeoutSeconds = 60.0;

    bool VisitSkinsShop(Driver& driver);
    bool VisitRewardsShop(Driver& driver);

    // What the visit did, one line; or why it failed.
    const std::string& report() const { return _report; }
    const std::string& error() const { return _error; }

private:
    bool Fail(std::string message);
    bool TapPath(Driver& driver, const std::string& path);

    std::string _report;
    std::string _error;
};

}  // namespace kestrel

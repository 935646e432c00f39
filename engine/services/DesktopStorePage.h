#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/services/StorePage.h"

namespace kestrel {

// Hands the URL to the desktop's opener (xdg-open) as one argument of a spawned process,
// never through a shell. The opener is not waited for; finished ones are reaped later.
class DesktopStorePage final : public StorePage {
public:
    static constexpr const char* kDefaultOpener = "xdg-open";

    explicit DesktopStorePage(std::string opener = kDefaultOpener);
    ~DesktopStorePage() override;

    // Openers started and not yet seen to finish.
    std::size_t running();
    // Blocks until every opener started so far has finished (tests, exit).
    void WaitForOpeners();
    // The entries of `environment` ("NAME=value") the opener gets: what it needs to find the
    // desktop and the browser (PATH, HOME, DISPLAY, the XDG and D-Bus session, the language),
    // and nothing else, so no service key or token of the game reaches another program.
    static std::vector<std::string> OpenerEnvironment(char* const* environment);

protected:
    bool Launch(const std::string& url) override;

private:
    void Reap();

    std::string opener_;
    std::vector<pid_t> children_;
};

}  // namespace kestrel

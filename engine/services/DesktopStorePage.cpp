#include "engine/services/DesktopStorePage.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace kestrel {

DesktopStorePage::DesktopStorePage(std::string opener) : opener_(std::move(opener)) {}

DesktopStorePage::~DesktopStorePage() { Reap(); }

std::size_t DesktopStorePage::running() {
    Reap();
    return children_.size();
}

bool DesktopStorePage::Launch(const std::string& url) {
    Reap();
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // No processes in a browser; the page installs its own store page.
    (void)argv;
    const int error = ENOSYS;
#else
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
#endif
    if (error != 0) {
        Log::Warning("store page: cannot start {}: {}", opener_, std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopStorePage::WaitForOpeners() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

void DesktopStorePage::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace kestrel

/*
 * Starts an opener program for a URL and keeps its process id until the finished process has been
 * collected. Launch filters the environment, spawns the opener and returns without waiting for it.
 * Finished children are collected without blocking at the next Launch, running() call or
 * destruction, while WaitForOpeners blocks until none is left.
 */
#include "engine/services/DesktopStorePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace kestrel {

DesktopStorePage::DesktopStorePage(std::string opener) : opener_(std::move(opener)) {}

// This does not block, so an opener still running here carries on by itself.
DesktopStorePage::~DesktopStorePage() { Reap(); }

std::vector<std::string> DesktopStorePage::OpenerEnvironment(char* const* environment) {
    static constexpr std::array<std::string_view, 15> kPassed = {"PATH",
                                                                 "HOME",
                                                                 "USER",
                                                                 "DISPLAY",
                                                                 "WAYLAND_DISPLAY",
                                                                 "XAUTHORITY",
                                                                 "BROWSER",
                                                                 "XDG_RUNTIME_DIR",
                                                                 "XDG_CURRENT_DESKTOP",
                                                                 "XDG_SESSION_TYPE",
                                                                 "XDG_DATA_DIRS",
                                                                 "XDG_CONFIG_DIRS",
                                                                 "DBUS_SESSION_BUS_ADDRESS",
                                                                 "LANG",
                                                                 "LC_ALL"};
    std::vector<std::string> out;
    for (char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The whole name before the first '=' has to match: PATH=/bin passes, PATHEXT=x does not.
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        if (std::find(kPassed.begin(), kPassed.end(), text.substr(0, equals)) != kPassed.end()) out.emplace_back(text);
    }
    return out;
}

std::size_t DesktopStorePage::running() {
    Reap();
    return children_.size();
}

bool DesktopStorePage::Launch(const std::string& url) {
    Reap();
    // The argv array needs non-const char pointers, so local copies provide writable,
    // null-terminated buffers.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // No processes in a browser; the page installs its own store page.
    (void)argv;
    const int error = ENOSYS;
#else
    std::vector<std::string> environment = OpenerEnvironment(environ);
    std::vector<char*> envp;
    // The pointers refer to the strings in environment, which must stay alive and unchanged until
    // the spawn returns. A null pointer ends the list.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The error number is the return value, not errno. Zero means a process was created, not that
    // the page opened.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, envp.data());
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
        // A signal can interrupt the wait; without the retry the pid would be forgotten while its
        // process still runs.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    children_.clear();
}

void DesktopStorePage::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child that is still running, which keeps its pid.
        // ECHILD means there is no such child left to wait for, so that pid is dropped too.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace kestrel

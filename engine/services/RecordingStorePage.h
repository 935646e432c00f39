#pragma once

#include <string>
#include <vector>

#include "engine/services/StorePage.h"

namespace kestrel {

// Remembers the pages it was asked to open instead of opening them (tests, headless runs).
class RecordingStorePage final : public StorePage {
public:
    explicit RecordingStorePage(bool succeeds = true) : succeeds_(succeeds) {}

    const std::vector<std::string>& urls() const { return urls_; }
    void SetSucceeds(bool succeeds) { succeeds_ = succeeds; }

protected:
    bool Launch(const std::string& url) override {
        urls_.push_back(url);
        return succeeds_;
    }

private:
    std::vector<std::string> urls_;
    bool succeeds_;
};

}  // namespace kestrel

#pragma once

#include "engine/services/StorePage.h"

namespace kestrel {

// Opens the store page in a new browser tab, with no way back to this page from it.
class BrowserStorePage final : public StorePage {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace kestrel

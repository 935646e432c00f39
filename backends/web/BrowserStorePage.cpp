#include "backends/web/BrowserStorePage.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace kestrel {

bool BrowserStorePage::Launch(const std::string& url) {
    // StorePage::Open lets only plain http and https URLs through. With noopener the browser
    // gives no handle on the new tab, so only a refusal by exception is a failure.
    const int opened = EM_ASM_INT(
        {
            try {
                window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                return 1;
            } catch (e) {
                return 0;
            }
        },
        url.c_str());
    if (opened == 0) Log::Warning("store page: the browser did not open {}", url);
    return opened != 0;
}

}  // namespace kestrel

// The LastLevelStartParams text: a stored object decodes to parameters that are stored and
// decoded again unchanged; anything else is refused without a throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/managers/AnalyticsManager.h"

using namespace kestrel;
using kestrel::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto decoded = AnalyticsManager::DecodeLevelStartParams(text);
    if (!decoded) return 0;
    if (!decoded->is_object()) Fail("decoded parameters are not an object");
    const auto again = AnalyticsManager::DecodeLevelStartParams(decoded->dump());
    if (!again) Fail("stored parameters do not decode");
    if (*again != *decoded) Fail("stored parameters decode to something else");
    return 0;
}

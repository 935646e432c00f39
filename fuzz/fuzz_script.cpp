// Script lines as the runner splits them into words: quotes, escapes and lengths of any kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/driver/ScriptRunner.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ScriptRunner::Args words;
        std::string error;
        (void)ScriptRunner::Tokenize(line, words, error);
        double seconds = 0;
        (void)ScriptRunner::ParseSeconds(line, seconds);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}

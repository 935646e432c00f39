#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Opens a web page (the game's store page) outside the game.
class StorePage {
public:
    static constexpr std::size_t kMaxUrlLength = 2048;

    virtual ~StorePage() = default;

    // Opens `url` with the installed store page. Only http and https URLs without spaces
    // or control characters are opened; false (with a log line) when the URL is refused
    // or the opener could not be started.
    static bool Open(std::string_view url);
    static bool IsAllowedUrl(std::string_view url);

protected:
    // Called with allowed URLs only.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace kestrel

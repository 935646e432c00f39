/*
 * Checks a URL's length, scheme, characters and host before handing it to the installed store
 * page. Open is the static entry point: it runs IsAllowedUrl first, so Launch is reached only with
 * a URL that passed.
 */
#include "engine/services/StorePage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace kestrel {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, since std::equal reads prefix.size() characters of text. The
    // casts avoid passing a negative char to std::tolower, which is undefined.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool StorePage::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass, so unescaped UTF-8 is accepted.
        return u > 0x20 && u != 0x7f;
    });
    if (!printable) return false;
    // A host must follow the scheme.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // The host starts after the last '@' of the authority, if there is one. For "user@:80/x" the
    // authority is "user@:80" and the host ":80", which is refused because only a port is left.
    const std::string_view host = authority.substr(
        authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host[0] != ':';
}

bool StorePage::Open(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("store page: refused to open a URL that is not a plain http or https address");
        return false;
    }
    return Services::storePage().Launch(std::string(url));
}

}  // namespace kestrel

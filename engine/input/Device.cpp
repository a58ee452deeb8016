#include "engine/input/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::string gOverride;

struct LangName {
    const char* code;
    const char* name;
};
// Scanned from the top with an exact match, so codes must be lower case here. Chinese is left out
// because its name also depends on script or region.
constexpr LangName kLanguages[] = {
    {"en", "English"},       {"ru", "Russian"},       {"de", "German"},        {"fr", "French"},
    {"es", "Spanish"},       {"pt", "Portuguese"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"nl", "Dutch"},         {"tr", "Turkish"},       {"pl", "Polish"},
    {"uk", "Ukrainian"},     {"ar", "Arabic"},        {"cs", "Czech"},         {"da", "Danish"},
    {"fi", "Finnish"},       {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"},
    {"id", "Indonesian"},    {"nb", "Norwegian"},     {"no", "Norwegian"},     {"nn", "Norwegian"},
    {"ro", "Romanian"},      {"sk", "Slovak"},        {"sv", "Swedish"},       {"th", "Thai"},
    {"vi", "Vietnamese"},    {"bg", "Bulgarian"},     {"be", "Belarusian"},    {"ca", "Catalan"},
    {"et", "Estonian"},      {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"is", "Icelandic"},
    {"af", "Afrikaans"},     {"eu", "Basque"},        {"fo", "Faroese"},       {"sl", "Slovenian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
};

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a signed char can hold.
std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

// "pt-BR.UTF-8" loses its encoding, becomes "pt_br", then splits into "pt" and "br" and yields
// "Portuguese".
std::string Device::languageOfCode(const std::string& raw) {
    std::string code = raw.substr(0, raw.find_first_of(".@"));
    std::replace(code.begin(), code.end(), '-', '_');
    code = lower(code);
    if (code.empty() || code == "c" || code == "posix") return "Unknown";
    std::string lang = code.substr(0, code.find('_'));
    // Without the size test a bare "ru" would ask for a substring starting past the end, which
    // throws.
    std::string rest = lang.size() < code.size() ? code.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        // Traditional for Taiwan, Hong Kong, Macau and the Hant script; otherwise Simplified.
        if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" ||
            rest == "mo" || rest.ends_with("_tw") || rest.ends_with("_hk") || rest.ends_with("_mo"))
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (auto& l : kLanguages)
        if (lang == l.code) return l.name;
    return "Unknown";
}

std::string Device::systemLanguage() {
    if (!gOverride.empty()) return languageOfCode(gOverride);
    // The first non-empty variable decides, even if its code is unknown: LC_ALL=C gives "Unknown"
    // whatever LANG says.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return languageOfCode(v);
    }
    return "Unknown";
}

void Device::setLanguageOverride(const std::string& code) {
    gOverride = code;
}

std::string Device::platform() {
    const char* p = SDL_GetPlatform();
    return p && *p ? p : "Unknown";
}

std::string Device::appVersion() {
    return TD_VERSION;
}

bool Device::openURL(const std::string& url) {
    std::string l = lower(url.substr(0, 8));
    bool allowed =
        l.starts_with("https://") || l.starts_with("http://") || l.starts_with("mailto:");
    if (!allowed || url.find_first_of("\r\n") != std::string::npos) {
        log::warn("not opening \"{}\": only http(s) and mailto links are opened", url);
        return false;
    }
    // Zero means SDL accepted the request, not that a page was shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Device::quit() {
    // Does nothing when there is no current engine.
    if (Engine* e = Engine::currentOrNull()) e->requestQuit();
}

} // namespace engine

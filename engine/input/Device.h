#pragma once
// Facts about the device: language, platform, version; opening links and quitting.
#include <string>

namespace engine {

class Device {
public:
    // A language name ("English", "Russian", "ChineseSimplified"...), "Unknown" when the
    // code is not one we know. From the override (--lang), else LC_ALL, LC_MESSAGES, LANG.
    static std::string systemLanguage();
    // An ISO code ("ru", "pt_BR", "zh_CN", "zh-Hant") as a language name.
    static std::string languageOfCode(const std::string& code);
    static void setLanguageOverride(const std::string& code); // "" clears it
    // "Linux", "Windows", "macOS", "Android", "iOS"... as SDL reports it.
    static std::string platform();
    static std::string appVersion();
    // Opens a link in the system's browser through SDL (never a shell). Only http(s) and
    // mailto links are passed on.
    static bool openURL(const std::string& url);
    // Ends the game at the end of this frame.
    static void quit();
};

} // namespace engine

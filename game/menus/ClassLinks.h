#pragma once
// The outside links of the panels. Every address is a setting of content/build.json
// ("settings" / "links"), opened through the engine's safe link opener (http(s) only, never a
// shell); a missing setting is logged and nothing opens.
#include <string>

class ClassLinks {
public:
    static void clickRate();     // the game's page in the platform's app store
    static void ClickTarvelPP(); // the maker's privacy policy
    static void ClickOrvil();    // the advertising partner's page on how it uses data
    static void clickFacebook();
    static void clickTwitter();
    static void clickTarvel(); // the maker's web site

    // The address stored under `name`, or "" when there is none.
    static std::string Link(const std::string& name);
    // Opens the link named `name`; false when there is none or it was refused.
    static bool Open(const std::string& name);
    // The setting that holds the store page of this platform.
    static std::string RateLinkName(const std::string& platform);
};

/*
 * Looks up outside addresses by name in the build settings and hands them to the device to open.
 * The click methods merely choose a name; the lookup and the handling of a missing address are
 * shared in Link and Open.
 */
#include "game/menus/ClassLinks.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Device.h"

std::string ClassLinks::Link(const std::string& name) {
    const auto& s = engine::scenes().buildList().settings;
    auto links = s.find("links");
    if (links == s.end() || !links->is_object()) return "";
    auto it = links->find(name);
    // An entry that is not a string counts as missing, so the conversion cannot throw.
    return it != links->end() && it->is_string() ? it->get<std::string>() : "";
}

bool ClassLinks::Open(const std::string& name) {
    const std::string url = Link(name);
    if (url.empty()) {
        engine::log::warn("no link \"{}\" in the settings of build.json", name);
        return false;
    }
    return engine::Device::openURL(url);
}

std::string ClassLinks::RateLinkName(const std::string& platform) {
    // Any platform name other than exactly "iOS" gets the Android entry, desktop names included.
    return platform == "iOS" ? "storeIOS" : "storeAndroid";
}

void ClassLinks::clickRate() {
    Open(RateLinkName(engine::Device::platform()));
}

void ClassLinks::ClickTarvelPP() {
    Open("privacyPolicy");
}

void ClassLinks::ClickOrvil() {
    Open("adsPartnerData");
}

void ClassLinks::clickFacebook() {
    Open("facebook");
}

void ClassLinks::clickTwitter() {
    Open("twitter");
}

void ClassLinks::clickTarvel() {
    Open("site");
}

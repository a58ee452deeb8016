/*
 * Formats content errors as one line each, then joins the lines or sends them to the log.
 */
#include "engine/content/ContentError.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentError::text() const {
    std::string s = file + ": ";
    // Either part is enough: object 12 without a name prints as `object 12 "": `, while an error
    // of the whole file prints neither.
    if (!objectId.empty() || !objectName.empty())
        s += "object " + objectId + " \"" + objectName + "\": ";
    return s + message;
}

std::string ErrorList::text() const {
    std::string s;
    for (auto& e : errors_)
        s += e.text() + "\n";
    return s;
}

void ErrorList::log() const {
    for (auto& e : errors_)
        engine::log::error("{}", e.text());
}

} // namespace engine

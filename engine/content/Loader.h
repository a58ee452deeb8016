#pragma once
// The builders behind templates and scenes. They create objects without waking them, so a
// caller can refuse the whole result (scene loads stage everything, then commit) and the
// content check can build content without running it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/ContentError.h"
#include "engine/content/Reader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

namespace engine::content {

// How colours are written: templates use "#rrggbb[aa]", Tiled writes "#aarrggbb".
enum class ColorStyle { RGBA, Tiled };

// Turns JSON into a value for a field of `type` (`element` for lists). Object references are
// not handled here. Returns "" or what is wrong.
std::string jsonToValue(const nlohmann::json& j, FieldType type, FieldType element,
                        ColorStyle style, FieldValue& out);
// For asset fields: "" when the resource exists, else what is wrong.
std::string checkAsset(FieldType type, const std::string& path);
bool isReferenceField(const FieldInfo& f);

// The most objects one scene or one instantiation may make: templates that nest several
// copies of the next grow exponentially, and past this a typo, not a level, is being built.
constexpr int kMaxObjects = 20000;

class Builder {
public:
    Builder(Engine& engine, ErrorList& errors, const BuildList* build = nullptr)
        : engine_(engine), errors_(errors), build_(build) {}

    // Builds the template at `path` under `parent`, not woken. On any error the partial tree
    // is destroyed, the errors are added (the first names `site`) and null is returned.
    GameObject* buildTemplate(const std::string& path, GameObject* parent, const Site& site);
    // The same from a document already parsed (the content check of one file).
    GameObject* buildTemplateDoc(const JsonDoc& doc, const std::string& path, GameObject* parent);

    // Sets field `name` of `c` from JSON (not for references); errors name `site`.
    bool setField(Component& c, const FieldInfo& f, const nlohmann::json& value, ColorStyle style,
                  const Site& site);
    // Counts one more object against kMaxObjects; false (the error added once) past it.
    bool admit(const Site& site);
    Engine& engine() { return engine_; }
    ErrorList& errors() { return errors_; }
    const BuildList* buildList() const { return build_; }

private:
    struct PendingRef {
        Component* component;
        const FieldInfo* field;
        nlohmann::json value;
        Site site;
    };
    GameObject* buildNode(const nlohmann::json& node, GameObject* parent, const std::string& file,
                          const std::string& idPath, const std::string& defaultName,
                          std::vector<PendingRef>& refs, int depth);
    // One entry of an object's "components" list, added to `obj`.
    void addComponent(GameObject& obj, const nlohmann::json& entry, size_t index, const Site& site,
                      std::vector<PendingRef>& refs);
    void resolveRefs(GameObject* root, std::vector<PendingRef>& refs);

    Engine& engine_;
    ErrorList& errors_;
    const BuildList* build_;
    std::vector<std::string> stack_; // templates being built, to catch cycles
    int made_ = 0;                   // objects created, against kMaxObjects
    bool overCap_ = false;
};

// Reads a Vec3 written as [x, y, z?] or {"x":.., "y":.., "z":..}.
bool readVec3(const nlohmann::json& j, Vec3& out);

} // namespace engine::content

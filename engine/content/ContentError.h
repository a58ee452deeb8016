#pragma once
// Errors of the content loaders. Each names the file, the object and, where one is at fault,
// the field, printed as `FILE: object ID "NAME": MESSAGE`.
#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;
    std::string objectId;   // Tiled object id, or the child path inside a template; "" for the file
    std::string objectName; // the object's name
    std::string message;
    std::string text() const;
};

class ErrorList {
public:
    void add(ContentError e) { errors_.push_back(std::move(e)); }
    void add(const std::string& file, const std::string& message) { add({file, "", "", message}); }
    bool empty() const { return errors_.empty(); }
    size_t size() const { return errors_.size(); }
    const std::vector<ContentError>& all() const { return errors_; }
    void append(const ErrorList& o) {
        errors_.insert(errors_.end(), o.errors_.begin(), o.errors_.end());
    }
    void clear() { errors_.clear(); }
    // Every error, one a line.
    std::string text() const;
    // Logs every error at error level.
    void log() const;

private:
    std::vector<ContentError> errors_;
};

} // namespace engine

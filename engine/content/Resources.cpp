#include "engine/content/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct TextPos {
    size_t line, column;
};

TextPos positionOf(const std::string& text, size_t byte) {
    size_t at = std::min(byte, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, at - lineStart + 1};
}

std::string at(const std::string& text, size_t byte) {
    TextPos p = positionOf(text, byte);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Where the nesting of brackets outside strings first passes `limit`, or npos.
size_t tooDeepAt(const std::string& text, int limit) {
    // Scans raw text, so it can run before parsing. Brackets inside strings must not count, hence
    // the string and escape tracking: without the latter, the quote in "a\"[" would seem to end
    // the string.
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns 2, the index of the third bracket.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// A second, value-free pass over a document the parser refused for a reason other than its
// syntax (a number out of range): finds the position and the key the value belongs to.
class Locator : public nlohmann::json_sax<nlohmann::json> {
public:
    size_t position = 0;
    std::string message;
    std::string path; // "layers[0].objects[3].x"
    // The nearest enclosing object key. For a bad number inside "size": [1, 1e999] it is "size",
    // while path is "size[1]".
    std::string lastKey;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // The key stays in the frame until the next one replaces it, so when an error stops the
        // pass it still names the value being read.
        if (!stack_.empty()) stack_.back().key = k;
        return true;
    }
    bool parse_error(std::size_t pos, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        // pos counts the bytes read through the end of the token. In "[1e999]" the token has 5
        // bytes and pos is 6, which gives 1, the zero-based index of the '1'.
        position = pos > token.size() ? pos - token.size() : 0; // the token's first character
        message = ex.what();
        // Drops the library's bracketed exception id from the front of the message.
        if (auto c = message.find("] "); c != std::string::npos) message = message.substr(c + 2);
        for (auto& f : stack_) {
            if (f.array)
                path += "[" + std::to_string(f.index) + "]";
            else
                path += (path.empty() ? "" : ".") + f.key;
        }
        // Searches from the innermost frame outwards, skipping arrays, since they have no key of
        // their own.
        for (auto f = stack_.rbegin(); f != stack_.rend() && lastKey.empty(); ++f)
            if (!f->array) lastKey = f->key;
        // Returning false stops the parse at this first error.
        return false;
    }

private:
    // One open object or array. For an array, index is the number of elements already finished,
    // which is also the index of the one being read.
    struct Frame {
        bool array;
        size_t index = 0;
        std::string key;
    };
    bool value() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
        return true;
    }
    bool open(bool array) {
        stack_.push_back({array, 0, {}});
        return true;
    }
    // A finished container is itself an element of its parent, so the frame is popped first and
    // the parent's index then advances.
    bool close() {
        stack_.pop_back();
        return value();
    }
    std::vector<Frame> stack_;
};

// Shortens to limit bytes with the dots included: a limit of 10 keeps 7 bytes and adds "...". At 3
// or below just the dots remain.
void cut(std::string& s, size_t limit) {
    if (s.size() > limit) s = s.substr(0, limit > 3 ? limit - 3 : 0) + "...";
}

// Appends compact JSON and stops descending once out is longer than limit, so a huge value costs
// little. The result may overshoot, and that excess is what tells the final cut in shortJson to
// add dots.
void shortJsonInto(const nlohmann::json& j, size_t limit, std::string& out) {
    if (out.size() > limit) return;
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (!first) out += ", ";
            first = false;
            // Wrapping the key in a json value gives it quotes and escapes. The replace handler
            // substitutes invalid UTF-8, where the default would throw.
            out += nlohmann::json(it.key()).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace) +
                   ": ";
            shortJsonInto(it.value(), limit, out);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size() && out.size() <= limit; ++i) {
            if (i) out += ", ";
            shortJsonInto(j[i], limit, out);
        }
        out += ']';
    } else {
        std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The leaf is left longer than limit on purpose, so the caller's cut still sees an
        // overflow. With a limit of 10, a 50-byte leaf becomes 14 bytes here and then 7 plus dots.
        cut(s, limit + 4);
        out += s;
    }
}

} // namespace

std::string shortJson(const nlohmann::json& j, size_t limit) {
    std::string s;
    shortJsonInto(j, limit, s);
    cut(s, limit);
    return s;
}

// Does not throw for bad JSON: the reason goes into doc->errors and doc->json stays null, so
// callers check the errors before using the value.
std::shared_ptr<const JsonDoc> parseJsonDoc(const std::string& text, const std::string& file) {
    auto doc = std::make_shared<JsonDoc>();
    doc->file = file;
    doc->json = nullptr;
    // Checked before parsing, which also bounds the depth of code that later recurses through the
    // document, such as shortJsonInto.
    if (size_t deep = tooDeepAt(text, kMaxJsonDepth); deep != std::string::npos) {
        doc->errors.add(file, "values nest deeper than " + std::to_string(kMaxJsonDepth) +
                                  " levels at " + at(text, deep));
        return doc;
    }
    try {
        doc->json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from json::exception, so this handler has to come before the general
        // one. Its byte is one-based, hence the minus one below, with 0 taken as the start of the
        // text.
        std::string what = e.what();
        // Keep the reason only; the position is recomputed so it is the same in every build.
        if (auto c = what.find("column "); c != std::string::npos)
            if (auto colon = what.find(": ", c); colon != std::string::npos)
                what = what.substr(colon + 2);
        doc->json = nullptr;
        doc->errors.add(file,
                        "malformed JSON at " + at(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what);
    } catch (const nlohmann::json::exception& e) {
        // Numbers past a double's range: the parser throws these without a position.
        doc->json = nullptr;
        // Parses the same text again so that the same number fails, this time with its position
        // and path recorded. If the pass leaves no message, the first exception's text is used.
        Locator loc;
        nlohmann::json::sax_parse(text, &loc);
        std::string where;
        if (!loc.lastKey.empty()) where = ", key \"" + loc.lastKey + "\"";
        if (!loc.path.empty()) where += " (" + loc.path + ")";
        doc->errors.add(file, "bad value at " + at(text, loc.position) + where + ": " +
                                  (loc.message.empty() ? e.what() : loc.message));
    }
    return doc;
}

std::shared_ptr<const JsonDoc> readJsonFile(const std::string& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        auto d = std::make_shared<JsonDoc>();
        d->file = shown;
        d->errors.add(shown, "cannot read the file");
        return d;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseJsonDoc(ss.str(), shown);
}

namespace {

// The error_code overload makes a missing or unreadable folder count as "no" instead of throwing.
bool isContentRoot(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "build.json", ec);
}

// Tries the environment variable, then the folders above the executable, then those above the
// working directory, then a fixed fallback. The variable wins without a check for build.json, so a
// wrong value shows up later as missing files.
std::string discoverRoot() {
    if (const char* env = std::getenv("TD_CONTENT_DIR"); env && *env)
        return fs::absolute(env).lexically_normal().string();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path d = exe.parent_path(); !d.empty(); d = d.parent_path()) {
            if (isContentRoot(d / "content")) return (d / "content").string();
            // Installed: PREFIX/bin/tumbledown reads PREFIX/share/tumbledown.
            if (isContentRoot(d / "share" / "tumbledown"))
                return (d / "share" / "tumbledown").string();
            // The parent of "/" is "/" again, so without this the loop would not end.
            if (d == d.parent_path()) break;
        }
    fs::path cwd = fs::current_path(ec);
    if (!ec)
        for (fs::path d = cwd; !d.empty(); d = d.parent_path()) {
            if (isContentRoot(d / "content")) return (d / "content").string();
            if (d == d.parent_path()) break;
        }
#ifdef TD_SOURCE_DIR
    return std::string(TD_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

// Lets extensions be given as "png" or ".png". An empty one stays empty.
std::string dotted(const std::string& ext) {
    return ext.empty() || ext[0] == '.' ? ext : "." + ext;
}

} // namespace

Resources& Resources::instance() {
    static Resources r;
    return r;
}

// Extension order is preference order, because find returns the first match: a sprite with both an
// .svg and a .png resolves to the .svg.
Resources::Resources() {
    kinds_[static_cast<int>(FieldType::Template)] = {"templates", {".json"}};
    kinds_[static_cast<int>(FieldType::Sprite)] = {"sprites", {".svg", ".png"}};
    kinds_[static_cast<int>(FieldType::Clip)] = {"sounds", {".ogg", ".wav"}};
    kinds_[static_cast<int>(FieldType::Font)] = {"fonts", {".ttf", ".otf"}};
    kinds_[static_cast<int>(FieldType::AnimClip)] = {"clips", {".json"}};
}

// Discovery waits for the first call, so setRoot can come first and skip it. The reference is to
// root_ itself and reflects later changes.
const std::string& Resources::root() {
    std::lock_guard lock(mutex_);
    if (root_.empty()) root_ = discoverRoot();
    return root_;
}

void Resources::setRoot(const std::string& dir) {
    std::lock_guard lock(mutex_);
    root_ = fs::absolute(dir).lexically_normal().string();
    // lexically_normal keeps a trailing slash, so "/a/b/" is trimmed to "/a/b", while "/" alone is
    // left as it is.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
    cache_.clear();
}

void Resources::resetRoot() {
    std::lock_guard lock(mutex_);
    root_.clear();
    cache_.clear();
}

// Judges the text alone, without touching the disk. Empty, "." and ".." parts are refused, so
// "a/../b" and "a//b" fail while "a..b" passes.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= matters for a trailing slash: in "a/" start becomes 2, the size, and one more round
    // finds the empty part and refuses it.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::find(const std::string& path,
                                           std::initializer_list<const char*> extensions) {
    std::vector<std::string> v;
    for (const char* e : extensions)
        v.emplace_back(e);
    return find(path, v);
}

std::optional<std::string> Resources::find(const std::string& path,
                                           const std::vector<std::string>& extensions) {
    if (!isSafePath(path)) return std::nullopt;
    fs::path base = fs::path(root()) / path;
    std::error_code ec;
    for (auto& e : extensions) {
        fs::path p = base;
        // Appends to the name instead of replacing its extension, so "hero.v2" becomes
        // "hero.v2.svg" and not "hero.svg".
        p += dotted(e);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    // The path as written comes last, which lets callers include the extension themselves.
    if (fs::is_regular_file(base, ec)) return base.string();
    return std::nullopt;
}

std::optional<std::string> Resources::readText(const std::string& path) {
    auto file = find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Resources::Kind* Resources::kind(FieldType type) const {
    auto it = kinds_.find(static_cast<int>(type));
    return it == kinds_.end() ? nullptr : &it->second;
}

// Gives nullopt for a type with no registered kind, a refused path and a missing file alike.
std::optional<std::string> Resources::findAsset(FieldType type, const std::string& path) {
    const Kind* k = kind(type);
    if (!k || !isSafePath(path)) return std::nullopt;
    return find(k->folder + "/" + path, k->extensions);
}

std::shared_ptr<const JsonDoc> Resources::loadJson(const std::string& path) {
    // Held through reading and parsing, so two threads do not parse the same file twice. readText
    // reaches root(), which locks mutex_ again on this thread, so the mutex must allow that.
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::shared_ptr<const JsonDoc> doc;
    if (!isSafePath(path)) {
        auto d = std::make_shared<JsonDoc>();
        d->file = path;
        d->errors.add(path, "refused: the path must stay inside the content folder");
        doc = d;
    } else if (auto text = readText(path)) {
        doc = parseJsonDoc(*text, path);
    } else {
        auto d = std::make_shared<JsonDoc>();
        d->file = path;
        d->errors.add(path, "no such file in " + root());
        doc = d;
    }
    // Failures are cached too: a file added after a failed load is still reported missing until
    // the cache is cleared. Documents already handed out survive clearing through their
    // shared_ptr.
    cache_[path] = doc;
    return doc;
}

std::shared_ptr<const JsonDoc> Resources::loadTemplate(const std::string& path) {
    // Passed on without the prefix so the error quotes the path as the caller wrote it. Otherwise
    // "towers/arrow" loads "templates/towers/arrow.json".
    if (!isSafePath(path)) return loadJson(path); // refused with its message
    return loadJson("templates/" + path + ".json");
}

// Looks on disk without parsing, so true does not mean the template loads without errors.
bool Resources::templateExists(const std::string& path) {
    return isSafePath(path) && find("templates/" + path + ".json").has_value();
}

void Resources::clearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

} // namespace engine

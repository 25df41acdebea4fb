#pragma once

#include <deque>
#include <memory>
#include <unordered_set>

#include "base/color.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "modeler/modeler.h"

namespace modeler {

using namespace base;

class Document;
struct Scope;

/// A place in a description, which may hold nothing. It knows its file and path, for errors, and
/// the named values that can be seen from there. Readers without a fallback fail if it is absent.
class Source {
public:
    Source() = default;

    explicit operator bool() const { return json_ != nullptr; }
    [[noreturn]] void Fail(std::string_view problem) const;

    Source operator[](std::string_view key) const;

    /// A list's items; for anything else the thing itself, and for nothing none.
    std::vector<Source> Items() const;
    std::vector<std::pair<std::string, Source>> Entries() const;

    bool IsText() const { return json_ && json_->is_string(); }
    bool IsList() const;
    bool IsObject() const;
    const Json& Raw() const;

    /// Itself if it is an object, otherwise nothing: for settings that have a short form too.
    Source IfObject() const { return IsObject() ? *this : Child(nullptr, path_); }

    /// Accepts the object's keys without reading them.
    void Skip() const;

    float Number() const;
    float Number(float fallback) const { return json_ ? Number() : fallback; }
    float Positive() const;
    float Positive(float fallback) const { return json_ ? Positive() : fallback; }
    int Integer(int min, int max) const;
    bool Flag(bool fallback = false) const;
    std::vector<float> Numbers() const;

    /// One number stands for all components; with two, z is the fallback's.
    Vector3 Vector() const;
    Vector3 Vector(const Vector3& fallback) const;

    /// A vector whose components are all above zero.
    Vector3 Size() const;

    /// With "{name}" or "{expression}" replaced by its value.
    std::string Text() const;

    /// The position of the text among `options`; the first if absent.
    int Choice(std::initializer_list<std::string_view> options) const;

    /// "#RRGGBB" or a value's name, then any of "+20" (lighter), "-20" (darker), "@20" (alpha).
    Color Colour() const;
    Color Colour(const Color& fallback) const { return json_ ? Colour() : fallback; }

    /// The file that the text names: relative to this one, or after "~/" to the content folder.
    Path File() const;
    std::string FileContent() const;

    /// The same place, seeing its own "values", of which `arguments` replace some.
    Source WithValues(const std::vector<Source>& arguments = {}) const;
    Source WithNumber(const std::string& name, float value) const;
    Source SeenFrom(const Source& other) const;

    /// The same object, with the members of `overlay` in place of its own.
    Source Overlaid(const Source& overlay) const;

    /// For members that add up: its own, then the overlay's.
    std::vector<Source> Layers(std::string_view key) const;

    Document& Owner() const { return *document_; }

private:
    friend class Document;

    Source Child(const Json* json, std::string path) const;
    Source OwnMember(std::string_view key) const;
    Source Lookup(std::string_view name, std::optional<float> index) const;

    /// What it stands for, if it is "name" or "name[index]"; otherwise itself.
    Source Resolved() const;
    float Evaluate(std::string_view expression) const;
    Color ParseColour(std::string_view text) const;

    Document* document_ = nullptr;
    const Path* file_ = nullptr;
    const Json* json_ = nullptr;
    const Scope* scope_ = nullptr;
    std::string path_;
    std::shared_ptr<const Source> overlay_;
};

struct Scope {
    const Scope* outer = nullptr;
    StringMap<Source> values;
};

/// A description with all that it includes. It owns what its sources point to.
class Document {
public:
    Document(const Path& file, FileReader read);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Source& Root() const { return roots_.back(); }

    /// Of each file, included ones first.
    const std::vector<Source>& Roots() const { return roots_; }

    const FileReader& Reader() const { return read_; }

    /// A top-level member from each file that has it, included files first.
    std::vector<Source> Sections(std::string_view key) const;

    /// The last of those.
    Source Setting(std::string_view key) const;

    /// The entries of those sections, a later one replacing an earlier of its name.
    const OrderedMap<std::string, Source>& Table(std::string_view key);

    /// The entry that `name` names. It sees the values that `name` does.
    Source Find(std::string_view table, const Source& name);

    /// Fails on a key that nothing has asked for, in any object that has been looked into.
    void RejectUnknownKeys() const;

    /// Guards a descent that a description could make endless.
    class Descent {
    public:
        explicit Descent(const Source& into);
        ~Descent() { --document_.depth_; }

    private:
        Document& document_;
    };

private:
    friend class Source;

    void Load(const Path& file, std::string_view text);

    FileReader read_;
    std::deque<Path> files_;
    std::deque<Json> trees_;
    std::deque<Scope> scopes_{1};
    std::vector<Source> roots_;
    StringMap<OrderedMap<std::string, Source>> tables_;
    OrderedMap<const Json*, Source> opened_;
    std::unordered_set<const Json*> asked_;
    int depth_ = 0;
};

}  // namespace modeler

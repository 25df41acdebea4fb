/*
 * Reads JSON descriptions lazily. A Document loads a file and its includes, and owns the trees,
 * paths and scopes that its Sources point into, so it must outlive them. Reading a member yields
 * another Source; text is looked up as a name or evaluated only when a value is wanted, in the
 * scope that its Source carries. Each member read is noted in the document, which lets
 * RejectUnknownKeys report the rest once all reading is done. Everything that can recurse through
 * names takes a Descent, which counts against one shared depth.
 */
#include "modeler/source/source.h"

#include <fmt/ranges.h>

#include "base/text.h"
#include "modeler/source/expression.h"

namespace modeler {
namespace {

constexpr int kMaxDepth = 48;
constexpr float kMaxMagnitude = 1e5f;

/// Shades keep their warmth: they gain a little saturation as they lose light.
Color Darkened(const Color& color, float share) {
    // A share of 0.2 multiplies saturation by 1.2, up to 1, and brightness by 0.8.
    const Vector3 hsv = color.ToHsv();
    return Color::FromHsv({hsv.x, Clamp01(hsv.y * (1 + share)), hsv.z * (1 - share)})
        .WithAlpha(color.a);
}

}  // namespace

// Needs a file, so a Source made by default, such as Lookup gives for an unknown name, must be
// tested before anything can fail on it.
void Source::Fail(std::string_view problem) const {
    throw Error("{}: {}{}{}", file_->string(), path_, path_.empty() ? "" : ": ", problem);
}

Source Source::Child(const Json* json, std::string path) const {
    Source child;
    // The overlay is not handed down: it replaces direct members, not those of nested objects.
    child.document_ = document_, child.file_ = file_, child.scope_ = scope_;
    child.json_ = json, child.path_ = std::move(path);
    return child;
}

Source Source::OwnMember(std::string_view key) const {
    if (IsText()) {
        // A text that names an object is looked into as if the object stood here. One that leads
        // to no more than text falls through and fails below.
        if (const Source value = Resolved(); !value.IsText()) return value.OwnMember(key);
    }
    const Json* member = nullptr;
    if (json_) {
        if (!json_->is_object()) Fail("expected an object");
        document_->opened_.try_emplace(json_, *this);
        const Json& found = Member(*json_, key);
        // A JSON null counts as absent. The address of the member is what marks it as asked for.
        if (!found.is_null()) document_->asked_.insert(member = &found);
    }
    // An absent member gets its path too, so that "is missing" can say what is missing.
    std::string path = path_;
    if (!path.empty()) path += '.';
    return Child(member, path.append(key));
}

Source Source::operator[](std::string_view key) const {
    Source own = OwnMember(key);
    if (!overlay_) return own;
    // The own member has been read already, so it counts as known even when it is replaced. The
    // overlay's is read with the values visible here.
    Source replacement = overlay_->SeenFrom(*this).OwnMember(key);
    return replacement ? replacement : own;
}

std::vector<Source> Source::Layers(std::string_view key) const {
    std::vector<Source> layers{OwnMember(key)};
    if (overlay_) layers.push_back(overlay_->SeenFrom(*this).OwnMember(key));
    return layers;
}

std::vector<Source> Source::Items() const {
    if (!json_) return {};
    const Source list = Resolved();
    // A single thing is returned unresolved with its own path, while items carry the path of the
    // list where they really stand.
    if (!list.json_->is_array()) return {*this};
    std::vector<Source> items;
    for (const Json& item : *list.json_) {
        items.push_back(list.Child(&item, fmt::format("{}[{}]", list.path_, items.size())));
    }
    return items;
}

std::vector<std::pair<std::string, Source>> Source::Entries() const {
    if (!json_) return {};
    if (!IsObject()) Fail("expected an object");
    const Source object = Resolved();
    std::vector<std::pair<std::string, Source>> entries;
    for (const auto& [key, value] : object.json_->get_ref<const Json::object_t&>()) {
        entries.emplace_back(key, object.Child(&value, object.path_ + "." + key));
    }
    return entries;
}

bool Source::IsList() const {
    return json_ && Resolved().json_->is_array();
}

bool Source::IsObject() const {
    return json_ && Resolved().json_->is_object();
}

const Json& Source::Raw() const {
    if (!json_) Fail("is missing");
    return *json_;
}

void Source::Skip() const {
    for (const auto& [key, member] : Entries()) document_->asked_.insert(member.json_);
}

Source Source::Lookup(std::string_view name, std::optional<float> index) const {
    // Goes from the innermost scope outwards, so an inner value hides an outer one of the same
    // name.
    for (const Scope* scope = scope_; scope; scope = scope->outer) {
        const auto found = scope->values.find(name);
        if (found == scope->values.end()) continue;
        if (!index) return found->second;
        const std::vector<Source> items = found->second.Items();
        if (items.empty()) found->second.Fail("is empty");
        // The last remainder keeps the index in range even if Repeat returns the size itself.
        return items[static_cast<std::size_t>(Repeat(*index, items.size())) % items.size()];
    }
    return {};
}

Source Source::Resolved() const {
    if (!IsText()) return *this;
    // Two values that name each other would otherwise be followed forever.
    const Document::Descent descent(*this);
    const std::string_view text = json_->get_ref<const std::string&>();
    const std::size_t open = text.find('[');
    std::optional<float> index;
    if (open != text.npos) {
        // The first "]" must be the last character, so "a[0]+b[1]" is left alone, to be read as an
        // expression.
        if (text.find(']') != text.size() - 1) return *this;
        // "sizes[i+1]" gives the name "sizes" and the index expression "i+1".
        index = Evaluate(text.substr(open + 1, text.size() - open - 2));
    }
    const Source value = Lookup(text.substr(0, open), index);
    // An unknown name is no error here: the text may be an expression, a colour or plain words.
    return value ? value.Resolved() : *this;
}

float Source::Evaluate(std::string_view expression) const {
    const Document::Descent descent(*this);
    try {
        // A named value is read by Number in its own scope, so it may be an expression that uses
        // further names.
        const float result = EvaluateExpression(expression, [&](auto name, auto index) {
            const Source value = Lookup(name, index);
            if (!value) Fail(fmt::format("there is no value \"{}\"", name));
            return value.Number();
        });
        // Written as a negation so that NaN, for which every comparison is false, fails as well.
        if (!(std::abs(result) <= kMaxMagnitude)) Fail("the result is out of range");
        return result;
    } catch (const ExpressionError& error) {
        Fail(error.what());
    }
}

float Source::Number() const {
    if (IsText()) return Evaluate(json_->get_ref<const std::string&>());
    // True is 1 and false is 0, which lets Flag accept both booleans and expressions.
    if (Raw().is_boolean()) return json_->get<bool>();
    if (!json_->is_number()) Fail("expected a number");
    // Compared as a double, since a huge number might not fit a float.
    if (std::abs(json_->get<double>()) > kMaxMagnitude) Fail("is out of range");
    return json_->get<float>();
}

float Source::Positive() const {
    const float number = Number();
    if (number <= 0) Fail("must be above zero");
    return number;
}

int Source::Integer(int min, int max) const {
    // Rounds before the range check, so 2.6 counts as 3. The check then makes the cast below well
    // defined.
    const float number = std::round(Number());
    if (number < min || number > max) Fail(fmt::format("must be from {} to {}", min, max));
    return static_cast<int>(number);
}

bool Source::Flag(bool fallback) const {
    return Number(fallback) > 0;
}

std::vector<float> Source::Numbers() const {
    std::vector<float> numbers;
    for (const Source& item : Items()) numbers.push_back(item.Number());
    if (numbers.empty()) Fail("expected at least one number");
    return numbers;
}

Vector3 Source::Vector() const {
    if (!json_) Fail("is missing");
    return Vector({});
}

Vector3 Source::Vector(const Vector3& fallback) const {
    if (!json_) return fallback;
    const std::vector<float> numbers = Numbers();
    if (numbers.size() > 3) Fail("expected at most three numbers");
    // [2] becomes (2, 2, 2), whereas [2, 3] takes its z from the fallback.
    if (numbers.size() == 1) return Vector3(numbers[0]);
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : fallback.z};
}

Vector3 Source::Size() const {
    // Two numbers leave z at 0 and so fail: a size takes one number or three.
    const Vector3 size = Vector();
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) Fail("expected three sizes above zero");
    return size;
}

std::string Source::Text() const {
    if (!Raw().is_string()) Fail("expected a text");
    const Document::Descent descent(*this);
    std::string text = json_->get<std::string>();
    // Neither kind of replacement contains a "{", so each round removes one and the loop ends.
    for (std::size_t open; (open = text.find('{')) != text.npos;) {
        const std::size_t close = text.find('}', open);
        if (close == text.npos) Fail("a \"{\" is not closed");
        const std::string inner = text.substr(open + 1, close - open - 1);
        const Source value = Lookup(inner, {});
        // A text value is inserted as it reads: if it holds "2*3", that appears and not 6.
        // Anything else is evaluated.
        text.replace(open, close - open + 1,
                     value.IsText() ? value.Text() : fmt::format("{}", Evaluate(inner)));
    }
    return text;
}

int Source::Choice(std::initializer_list<std::string_view> options) const {
    if (!json_) return 0;
    const auto found = std::ranges::find(options, Text());
    if (found == options.end()) Fail(fmt::format("expected one of {}", fmt::join(options, ", ")));
    return found - options.begin();
}

Color Source::Colour() const {
    if (!IsList()) return ParseColour(Text());
    std::vector<float> channels = Numbers();
    if (channels.size() != 3 && channels.size() != 4) Fail("expected a colour");
    // Three channels get an alpha of 1.
    channels.resize(4, 1);
    return {channels[0], channels[1], channels[2], channels[3]};
}

Color Source::ParseColour(std::string_view text) const {
    const Document::Descent descent(*this);
    // Splitting at the last sign applies changes from left to right: "#808080+20@50" is lightened
    // first, then made half transparent. A "]" found last means that any sign before it belongs to
    // an index, as in "shades[i+1]".
    const std::size_t sign = text.find_last_of("+-@]");
    if (sign != text.npos && text[sign] != ']') {
        const Color color = ParseColour(Trim(text.substr(0, sign)));
        const float share = Evaluate(text.substr(sign + 1)) / 100;
        if (text[sign] == '@') return color.WithAlpha(share);
        if (text[sign] == '-') return Darkened(color, share);
        return Lerp(color, Color::White().WithAlpha(color.a), share);
    }
    // Resolved works on a Source, so the name gets a temporary node. Getting the same node back
    // means that no value has that name.
    const Json name = text;
    if (const Source value = Child(&name, path_).Resolved(); value.json_ != &name) {
        return value.Colour();
    }
    const auto color = Color::ParseHtml(text);
    if (!color) Fail(fmt::format("there is no colour \"{}\"", text));
    return *color;
}

Path Source::File() const {
    const std::string name = Text();
    // Normalized so that Load recognizes a file reached by different routes.
    return (name.starts_with("~/") ? Path(name.substr(2)) : file_->parent_path() / name)
        .lexically_normal();
}

std::string Source::FileContent() const {
    // Outside the try, so that a failure in the name itself is not wrapped in a second message.
    const Path file = File();
    try {
        return document_->read_(file);
    } catch (const Error& error) {
        Fail(error.what());
    }
}

Source Source::WithValues(const std::vector<Source>& arguments) const {
    // Sources keep pointers to scopes. A deque does not move its elements when it grows at the
    // end.
    Scope& scope = document_->scopes_.emplace_back(Scope{scope_});
    Source inside = Resolved();
    // Set before the values are read, so that they can refer to one another.
    inside.scope_ = &scope;
    for (const Source& layer : inside.Layers("values")) {
        for (const auto& [name, value] : layer.Entries()) scope.values[name] = value;
    }
    for (const Source& layer : arguments) {
        for (const auto& [name, value] : layer.Entries()) {
            // An argument can replace a declared value but not add one. It keeps the caller's
            // scope, so passing "size" as "size" means the caller's and not itself.
            if (!scope.values.contains(name)) value.Fail("the definition has no such value");
            scope.values[name] = value;
        }
    }
    return inside;
}

Source Source::WithNumber(const std::string& name, float value) const {
    Scope& scope = document_->scopes_.emplace_back(Scope{scope_});
    // A Source needs a JSON node to point to, so the number becomes a small tree owned by the
    // document.
    scope.values[name] = Child(&document_->trees_.emplace_back(value), name);
    Source inside = *this;
    inside.scope_ = &scope;
    return inside;
}

Source Source::SeenFrom(const Source& other) const {
    Source moved = *this;
    moved.scope_ = other.scope_;
    return moved;
}

Source Source::Overlaid(const Source& overlay) const {
    Source overlaid = *this;
    // There is one overlay at a time: a second call replaces the first.
    overlaid.overlay_ = std::make_shared<Source>(overlay);
    return overlaid;
}

Document::Document(const Path& file, FileReader read) : read_(std::move(read)) {
    Load(file.lexically_normal(), read_(file));
    // The outermost scope is shared by all files, so each sees the values of the others. It is
    // filled after loading, so "include" cannot use them.
    for (const auto& [name, value] : Table("values")) scopes_.front().values[name] = value;
    // Called for its effect: it marks "define" as a known key in each file.
    Table("define");
}

void Document::Load(const Path& file, std::string_view text) {
    // The file is listed before its includes are loaded, so files that include each other come to
    // an end.
    if (std::ranges::count(files_, file)) return;
    Source root;
    root.document_ = this, root.scope_ = &scopes_.front();
    root.file_ = &files_.emplace_back(file);
    try {
        root.json_ = &trees_.emplace_back(ParseJson(text));
    } catch (const JsonError& error) {
        root.Fail(error.what());
    }
    for (const Source& include : root["include"].Items()) {
        Load(include.File(), include.FileContent());
    }
    // Added after its includes, which makes the starting file the last and thus the Root.
    roots_.push_back(root);
}

std::vector<Source> Document::Sections(std::string_view key) const {
    std::vector<Source> sections;
    for (const Source& root : roots_) {
        if (const Source section = root[key]) sections.push_back(section);
    }
    return sections;
}

Source Document::Setting(std::string_view key) const {
    const std::vector<Source> sections = Sections(key);
    // If no file has the key, this gives an absent Source that still knows its file and path for
    // errors.
    return sections.empty() ? Root()[key] : sections.back();
}

const OrderedMap<std::string, Source>& Document::Table(std::string_view key) {
    const auto [table, added] = tables_.try_emplace(std::string(key));
    // Built on the first request and kept, so entries are collected once for each key.
    if (!added) return table->second;
    for (const Source& section : Sections(key)) {
        for (const auto& [name, entry] : section.Entries()) table->second[name] = entry;
    }
    return table->second;
}

Source Document::Find(std::string_view table, const Source& name) {
    const Source* entry = Table(table).Find(name.Text());
    if (!entry) name.Fail(fmt::format("\"{}\" has no \"{}\"", table, name.Text()));
    return entry->SeenFrom(name);
}

void Document::RejectUnknownKeys() const {
    for (const auto& [json, object] : opened_) {
        // An included file may serve models and pictures alike.
        if (object.path_.empty() && json != Root().json_) continue;
        for (const auto& [key, value] : json->get_ref<const Json::object_t&>()) {
            if (value.is_null() || asked_.contains(&value)) continue;
            object.Fail(fmt::format("\"{}\" means nothing here", key));
        }
    }
}

Document::Descent::Descent(const Source& into) : document_(into.Owner()) {
    // Tested before counting: when a constructor throws, its destructor does not run, and the
    // depth would stay too high.
    if (document_.depth_ >= kMaxDepth) into.Fail("refers to itself, or is nested too deeply");
    ++document_.depth_;
}

}  // namespace modeler

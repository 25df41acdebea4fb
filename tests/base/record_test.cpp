/*
 * Sends JSON text through the record reader and writer and compares the result as text. Room holds
 * the kinds of field under test: a renamed key, optionals, an enum, a list of polymorphic objects
 * and a map with number keys.
 */
#include <gmock/gmock.h>

#include "base/math_codecs.h"

namespace base {
namespace {

BOOST_DEFINE_ENUM_CLASS(Facing, North, East)

struct Shape : Object {
    int kind = 0;
    FIELDS(kind)
    static Ref<Shape> CreateForJson(const Json& json);
};

struct Circle : Shape {
    float radius = 0;
    // The fields of the base are written after the circle's own, so radius comes before kind.
    FIELDS(radius, (Shape))
};

// Chooses the type before its fields are read. Without a kind of 1 the result is a plain Shape,
// which has no radius to fill.
Ref<Shape> Shape::CreateForJson(const Json& json) {
    if (FromJson<int>(Member(json, "kind")) == 1) return New<Circle>();
    return New<Shape>();
}

struct Room {
    std::int64_t ownerId = 0;
    std::optional<std::string> title;
    bool open = false;
    Facing facing = Facing::North;
    std::optional<std::vector<Ref<Shape>>> shapes;
    std::optional<OrderedMap<int, Vector3>> spots;
    FIELDS((ownerId, "owner_id"), title, open, facing, shapes, spots)
};

// Gives back the rewritten text or the error's message, so that one table can hold both good and
// bad input.
std::string Rewritten(std::string_view text) {
    try {
        return ToJsonText(FromJsonText<Room>(text), JsonMode::OmitDefaults);
    } catch (const JsonError& error) {
        return error.what();
    }
}

TEST(RecordTest, ReadsLenientlyAndNamesThePlaceOfAFault) {
    // Defaults are left out of the output, but an optional that was set is kept even when empty.
    // In the shapes row, the second item has no kind, so its radius is dropped and {} remains.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"extra": [1], "open": null})", "{}"},
        {R"({"OWNER_ID": " 303252071463989249 "})", R"({"owner_id":303252071463989249})"},
        {R"({"owner_id": 2.5, "open": "True"})", R"({"owner_id":2,"open":true})"},
        {R"({"title": 12, "facing": "east"})", R"({"title":"12","facing":1})"},
        {R"({"title": "", "shapes": []})", R"({"title":"","shapes":[]})"},
        {R"({"shapes": [{"radius": 0.1, "kind": 1}, {"radius": 2}, null]})",
         R"({"shapes":[{"radius":0.1,"kind":1},{},null]})"},
        {R"({"spots": {"9": [1, 0, 0], "2": {"y": 1}}})",
         R"({"spots":{"9":{"x":1.0},"2":{"y":1.0}}})"},
        {R"({"shapes": [{}, {"kind": 1, "radius": "wide"}]})",
         R"(shapes[1].radius: expected a number, found "wide")"},
        {R"({"owner_id": 1e30})", "owner_id: expected a whole number, found 1e+30"},
        {"[]", "expected an object, found array"},
        {std::string(100'000, '['), "nested more than 128 deep"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Rewritten(text), expected);
    EXPECT_THAT(Rewritten("{\n  oops"), testing::HasSubstr("line 2, column 3"));
}

TEST(RecordTest, WritesNullsByDefault) {
    EXPECT_EQ(ToJsonText(Room()), R"({"owner_id":0,"title":null,"open":false,"facing":0,)"
                                  R"("shapes":null,"spots":null})");
}

TEST(RecordTest, OurOwnContentMayHaveNoUnknownKey) {
    Room room;
    // In force while it is in scope: the misspelt key now throws, where the lenient reads above
    // pass over "extra".
    StrictReadContext strict;
    EXPECT_THROW(ReadJson(ParseJson(R"({"titel": "x"})"), room, strict), JsonError);
}

}  // namespace
}  // namespace base

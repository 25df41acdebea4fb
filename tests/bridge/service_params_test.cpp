/*
 * Checks how ReadHostParams turns a JSON record from the host into a typed struct. The first test
 * feeds it values of the wrong kind and compares the refusal, the second feeds it unusual but
 * legal forms and compares the result. Both read into Order, whose nested list of Item also shows
 * how an error names the path to a field.
 */
#include "bridge/service_params.h"

#include <boost/describe/enum.hpp>

#include "base/math_codecs.h"
#include "bridge/async_service.h"
#include "support/base_test.h"

namespace diorama {
namespace {

BOOST_DEFINE_ENUM_CLASS(Mood, Calm, Glad)

struct Item {
    std::string id;
    int count = 0;
    // The pair gives the field another name in JSON, so a refusal names the path items[0].item_id
    // and not items[0].id.
    FIELDS((id, "item_id"), count)
};

struct Order {
    std::string name;
    int menuId = 0;
    // Null leaves this empty, but a value of another kind is still refused.
    std::optional<std::int64_t> stamp;
    bool gift = false;
    float scale = 1;
    Mood mood = Mood::Calm;
    Vector3 at;
    std::vector<Item> items;
    Json extra;
    FIELDS(name, menuId, stamp, gift, scale, mood, at, items, extra)
};

class ServiceParamsTest : public test::BaseTest {};

TEST_F(ServiceParamsTest, AFieldTakesOnlyAValueOfItsOwnKind) {
    for (const auto& [params, problem] : std::vector<std::pair<Json, std::string>>{
             {{{"name", 5}}, "name: expected a text, found 5"},
             {{{"name", true}}, "name: expected a text, found true"},
             {{{"menuId", 1.5}}, "menuId: expected a whole number, found 1.5"},
             {{{"menuId", "7"}}, "menuId: expected a whole number, found \"7\""},
             {{{"menuId", true}}, "menuId: expected a whole number, found true"},
             {{{"stamp", "12"}}, "stamp: expected a whole number, found \"12\""},
             {{{"gift", 1}}, "gift: expected true or false, found 1"},
             {{{"gift", "true"}}, "gift: expected true or false, found \"true\""},
             {{{"scale", "2"}}, "scale: expected a number, found \"2\""},
             {{{"items", {{{"item_id", 9}}}}}, "items[0].item_id: expected a text, found 9"},
             {{{"items", {{{"count", "2"}}}}}, "items[0].count: expected a whole number"},
             // What the reader itself cannot take is refused the same way.
             {{{"name", {{"a", 1}}}}, "name: expected a text, found object"},
             {{{"menuId", 1e300}}, "menuId: expected a whole number"},
             {Json::array({1}), "expected an object, found array"}}) {
        try {
            ReadHostParams<Order>(params);
            // Reached only when the read returns. It records the failure without throwing, so the
            // remaining rows still run.
            ADD_FAILURE() << params << " was taken";
        } catch (const ServiceException& refusal) {
            EXPECT_EQ(refusal.Err.code, ErrorCode::PaseError) << params;
            // Some rows leave off the found part, so only the start of the message is compared.
            EXPECT_THAT(refusal.Err.msg, testing::StartsWith(problem)) << params;
        }
    }
}

TEST_F(ServiceParamsTest, KeepsWhatTheReaderRightlyTakes) {
    // Keys in any case, null as nothing, whole numbers written with a point, enumerators by name,
    // a vector in its compact form and any JSON where a field holds JSON.
    const auto order = ReadHostParams<Order>({{"NAME", "tea"},
                                              {"menuId", 2.0},
                                              {"stamp", nullptr},
                                              {"gift", true},
                                              {"scale", 2},
                                              {"mood", "glad"},
                                              {"at", {1, 2, 3}},
                                              {"items", {{{"item_id", "a"}, {"count", 3}}}},
                                              {"extra", {1, "x"}},
                                              {"unknown", 5}});
    EXPECT_EQ(order.name, "tea");
    // 2.0 has no fraction and becomes 2, where 1.5 is refused in the test above.
    EXPECT_EQ(order.menuId, 2);
    EXPECT_FALSE(order.stamp);
    EXPECT_EQ(order.mood, Mood::Glad);
    EXPECT_EQ(order.at, Vector3(1, 2, 3));
    EXPECT_EQ(order.items.at(0).count, 3);
    // The array arrives as it was sent. The key "unknown" matches no field and only has to pass
    // without a throw.
    EXPECT_EQ(order.extra, Json({1, "x"}));
}

}  // namespace
}  // namespace diorama

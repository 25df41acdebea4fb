#include "features/home/states/builder.h"

#include <gtest/gtest.h>

#include "features/home/components.h"
#include "features/home/layouts/fold_view.h"
#include "features/home/layouts/home_view.h"
#include "features/home/layouts/main_view.h"
#include "features/home/layouts/unfold_view.h"
#include "features/home/match/match_ability.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/stage/load_view.h"
#include "support/home/home_app_test.h"
#include "support/parts.h"

namespace diorama {
namespace {

// clang-format off
/// The views that the home's builder adds.
#define DIORAMA_HOME_VIEWS(X)            \
    X(GetView, HomeMatchMainView)        \
    X(GetView, HomeMatchLoadView)        \
    X(GetView, HomeMatchStateHomeView)   \
    X(GetView, HomeMatchStateFoldView)   \
    X(GetView, HomeMatchStateUnfoldView)
// clang-format on

class HomeBuilderTest : public test::HomeAppTest {};

// Each property fetches its part the way the builder adds it; a part fetched by a wrong type, or a
// data component asked for as an ability, shows as a null.
TEST_F(HomeBuilderTest, TheHomeCarriesEveryPartOfItsKind) {
    Boot();
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    const auto cso = Home();
    ASSERT_TRUE(cso);
    const auto parts = FastHome(cso);
    DIORAMA_HOME_PARTS(DIORAMA_EXPECT_PART)
    DIORAMA_HOME_VIEWS(DIORAMA_EXPECT_HAS)
}

}  // namespace
}  // namespace diorama

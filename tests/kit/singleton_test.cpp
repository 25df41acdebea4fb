#include "kit/singleton.h"

#include "support/base_test.h"

namespace diorama {
namespace {

class Registry : public Singleton<Registry> {
public:
    int inits = 0;
    bool foundItself = false;

private:
    friend Singleton;
    Registry() = default;

    void InitInstance() override {
        ++inits;
        foundItself = Instance() == this;
    }
};

using SingletonTest = test::BaseTest;

TEST_F(SingletonTest, IsStoredBeforeItsOneInitAndEndsWithTheRun) {
    EXPECT_FALSE(Registry::Peek());
    const Ref<Registry> first = Registry::Instance();
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_TRUE(first->foundItself);

    ResetGlobals();
    EXPECT_FALSE(first);
    EXPECT_NE(Registry::Instance(), first);
}

}  // namespace
}  // namespace diorama

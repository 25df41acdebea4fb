/*
 * Calls Java objects and classes through the `AndroidCaller` functions on a simulated phone and
 * counts the handles left alive. Calls that take a package and class name create an object, use it
 * and dispose of it, even if the call throws. Calls that take a handle leave its lifetime to the
 * caller, who decides with a flag. Failures inside the phone reach the caller as exceptions and
 * are also journalled.
 */
#include "services/quality/android_caller.h"

#include "support/phone/phone_test.h"

namespace diorama {
namespace {

using namespace AndroidCaller;
using engine::HostValue;

class AndroidCallerTest : public test::PhoneTest {};

TEST_F(AndroidCallerTest, NamesJoinWithADot) {
    EXPECT_EQ(FullName("a.b", "C"), "a.b.C");
}

TEST_F(AndroidCallerTest, FreshObjectsAnswerAndAreDisposed) {
    const std::array five{HostValue(5)};
    EXPECT_EQ(JavaObject_CallBack<int>("diorama.sample", "Counter", "add", five), 5);
    // A shared counter would answer 10 the second time.
    EXPECT_EQ(JavaObject_CallBack<int>("diorama.sample", "Counter", "add", five), 5)
        << "each call has an object of its own";
    EXPECT_EQ(JavaClass_CallStaticBack<std::int64_t>("diorama.sample", "Counter", "twice", five),
              10);
    JavaObject_Call("diorama.sample", "Counter", "describe");
    EXPECT_EQ(phone.nativeObjects.LiveHandles(), 0u);
}

TEST_F(AndroidCallerTest, HandlesTheCallerOwnsKeepTheirObject) {
    const NativeHandle counter = NewObject(FullName("diorama.sample", "Counter"));
    const std::array two{HostValue(2)};
    // The `false` keeps the handle alive after the call, so the next call finds the same object at
    // 2. Passing `true` there disposes of it, leaving no live handle.
    JavaObject_Call(counter, "add", false, two);
    EXPECT_EQ(JavaObject_CallBack<std::string>(counter, "describe", true), "counter at 2");
    EXPECT_EQ(phone.nativeObjects.LiveHandles(), 0u) << "disposed after the call";

    const NativeHandle activity = CurrentActivity();
    EXPECT_EQ(JavaObject_CallBack<std::string>(activity, "getPackageName", false), "diorama.host");
    // With `false` the activity's handle outlives the call and remains the test's to dispose of.
    EXPECT_EQ(phone.nativeObjects.LiveHandles(), 1u);
    Dispose(activity);
}

TEST_F(AndroidCallerTest, AMissingMethodReachesTheCallerAndTheFreshHandleGoes) {
    EXPECT_ANY_THROW(JavaObject_CallBack<int>("diorama.sample", "Counter", "subtract"));
    EXPECT_EQ(phone.nativeObjects.LiveHandles(), 0u);
    EXPECT_ANY_THROW(JavaClass_Call("diorama.sample", "Missing", "twice"));
    const NativeHandle counter = NewObject("diorama.sample.Counter");
    // The method exists and runs, but its text cannot become a `bool`. That is a cast error on the
    // caller's side, so the journal below lists just the missing method and the missing class.
    EXPECT_THROW((void)JavaObject_CallBack<bool>(counter, "describe", false), InvalidCastError);
    EXPECT_THAT(
        phone.journal.TakeErrors(),
        testing::ElementsAre(testing::HasSubstr("no method diorama.sample.Counter.subtract"),
                             testing::HasSubstr("no class diorama.sample.Missing")));
}

}  // namespace
}  // namespace diorama

/*
 * Tests two kinds of singleton: a plain object made on first use, and a behaviour that may be made
 * on demand or brought by a scene. Both count their initialisations, so a second one would show.
 * The tests follow them through scene loads, destruction and a restart of the run.
 */
#include "kit/singleton.h"

#include "kit/singleton_behaviour.h"
#include "support/engine_test.h"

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
        // Asks for the instance while it is still being initialised, which works because it is
        // stored first.
        foundItself = Instance() == this;
    }
};

struct Lamp : SingletonBehaviour<Lamp> {
    void InitInstance() override { ++inits; }
    int inits = 0;
};

/// Loads a scene that brings that many lamps.
Ref<engine::Scene> LoadLamps(int count) {
    const auto source = engine::Node::CreateTemplate();
    while (count-- > 0) engine::Node::Create("lamp", source)->AddComponent<Lamp>();
    return engine::Scene::Load("lamps", source);
}

using SingletonTest = test::EngineTest;

TEST_F(SingletonTest, IsStoredBeforeItsOneInitAndEndsWithTheRun) {
    // Peek does not create the object, unlike Instance.
    EXPECT_FALSE(Registry::Peek());
    const Ref<Registry> first = Registry::Instance();
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_TRUE(first->foundItself);

    Restart();
    // The old reference turns false by itself when the run ends, though the variable is still
    // there.
    EXPECT_FALSE(first);
    EXPECT_NE(Registry::Instance(), first);
}

TEST_F(SingletonTest, ABehaviourIsMadeOnceOutlivesScenesAndNeverComesBack) {
    const Ref<Lamp> lamp = Lamp::Instance();
    EXPECT_EQ(lamp->Name(), "(singleton) " + TypeOf<Lamp>().FullName());

    const auto scene = LoadLamps(1);
    RunFrames();
    // The scene's lamp came second, so its whole node is removed and the earlier one stays.
    EXPECT_TRUE(scene->Roots().empty());
    EXPECT_EQ(Lamp::Instance(), lamp);
    EXPECT_EQ(lamp->inits, 1);

    lamp->GetNode()->DestroyNow();
    LoadLamps(1);
    // Once destroyed, the singleton stays null, even when a new scene brings a lamp.
    EXPECT_EQ(Lamp::Instance().get(), nullptr);
}

TEST_F(SingletonTest, OfTheBehavioursThatASceneBringsOneSurvives) {
    LoadLamps(2);
    RunFrames();
    EXPECT_THAT(engine::FindComponents<Lamp>(), testing::ElementsAre(Lamp::Instance()));
    EXPECT_EQ(Lamp::Instance()->Name(), "lamp");
    EXPECT_EQ(Lamp::Instance()->inits, 1);
}

}  // namespace
}  // namespace diorama

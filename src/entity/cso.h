#pragma once

#include <string>

#include "entity/builder.h"

namespace diorama {

/// The root of the entity framework: it creates entities, and updates the active trees once a
/// frame. The entities that are left when the library stops are destroyed then.
class CSO {
public:
    /// Makes the framework's scene nodes, once. Creating an entity does so too.
    static void Init();

    /// A root, which does nothing until it is activated.
    static Ref<CObject> Create(std::string name);

    template <std::derived_from<ICSOBuilder> Builder>
    static Ref<CObject> Create(std::string name, const Args& args = {}) {
        return CreateRoot(std::move(name), New<Builder>(), args);
    }

    /// A child, active if its parent is. Throws if the parent is destroyed; and if one of the
    /// child's keys is taken, though the child is part of the tree by then.
    static Ref<CObject> CreateWithParent(Ref<CObject> parent, std::string name);

    template <std::derived_from<ICSOBuilder> Builder>
    static Ref<CObject> CreateWithParent(Ref<CObject> parent, std::string name,
                                         const Args& args = {}) {
        return CreateChild(parent, std::move(name), New<Builder>(), args);
    }

    /// One frame: the update and then the dirty pass of each active root, newest first, and then
    /// the registered callbacks. The engine calls it.
    static void Update();

    static void RegisterUpdate(Action<> callback);
    static void UnRegisterUpdate(const Action<>& callback);

    /// Raised with the message and the stack trace of each failed build or lifecycle hook.
    static Event<const std::string&, const std::string&>& OnException();
    static void TriggerException(const std::string& msg, const std::string& stackTrace);

    /// Whether this is the thread that ran Init; throws before that.
    static bool IsMainThread();

private:
    friend class CObject;

    static Ref<CObject> CreateRoot(std::string name, const Ref<ICSOBuilder>& builder,
                                   const Args& args);
    static Ref<CObject> CreateChild(const Ref<CObject>& parent, std::string name,
                                    const Ref<ICSOBuilder>& builder, const Args& args);
    static Ref<CObject> NewEntity(std::string name, const Ref<CObject>& parent);
    static void Build(const Ref<CObject>& cso, ICSOBuilder& builder, const Args& args);

    static void Remove(const Ref<CObject>& root);

    /// Has what is being added to a destroyed entity removed at the end of the frame.
    static void SweepLater(Ref<CObject> destroyed);
    static void Sweep();
    static void Shutdown();
};

}  // namespace diorama

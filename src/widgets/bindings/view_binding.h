#pragma once

#include <memory>

#include "engine/canvas/rect_transform.h"
#include "entity/ui/prefab_reference.h"

/// Declares a field of a binding: the widget's class, the field's name and, if the template spells
/// that otherwise, its name there.
#define WIDGET(Kind, Field, ...) \
    Ref<Kind> Field = Declare(&Field, #Field __VA_OPT__(, ) __VA_ARGS__)

namespace diorama {

/// The widgets of one template as typed fields, each declared by WIDGET and looked up once. A
/// registered binding is also what the template key "binding" expands and what the packer checks.
class ViewBinding : public Object, public IPrefabRef {
public:
    struct Widget {
        std::string_view name;  ///< In the template.
        const TypeInfo* kind;
        void* field;
        void (*assign)(void* field, const Ref<engine::EngineObject>& part);
    };

    /// A new binding of the registered class of that name, or null.
    static Ref<ViewBinding> Create(std::string_view className);

    /// A new `T`, bound to the PrefabReference on `root`. Throws if there is none.
    template <std::derived_from<ViewBinding> T>
    static Ref<T> To(const Ref<engine::Node>& root) {
        const Ref<T> binding = New<T>();
        binding->Bind(root->GetComponent<PrefabReference>());
        return binding;
    }

    Ref<PrefabReference> Prefab;

    /// A widget that is missing or of another kind leaves its field empty.
    void Bind(const Ref<PrefabReference>& rc) final;

    /// Unbinds the view model, if one was asked for. Throws Error the second time.
    void Dispose();

    std::span<const Widget> Widgets() const { return widgets_; }

protected:
    template <class T>
    Ref<T> Declare(Ref<T>* field, std::string_view fieldName, std::string_view name = {}) {
        widgets_.push_back({name.empty() ? fieldName : name, &TypeOf<T>(), field, &Assign<T>});
        return nullptr;
    }

    std::unique_ptr<IBindViewModel> bindViewModel_;

private:
    template <class T>
    static void Assign(void* field, const Ref<engine::EngineObject>& part) {
        *static_cast<Ref<T>*>(field) = part.As<T>();
    }

    std::vector<Widget> widgets_;
};

/// The view model of the binding `Owner`. A subclass adds properties that mirror widgets.
template <class Owner>
class BindViewModelOf : public IBindViewModel {
public:
    void BindModel(IPrefabRef& viewRef) final {
        if (viewRef_) throw Error("Repeat bind exception");
        viewRef_ = dynamic_cast<Owner*>(&viewRef);
        if (viewRef_) Connect();
    }

    void UnBindModel() final {
        if (!viewRef_) throw Error("Repeat unbind exception");
        Disconnect();
        viewRef_ = nullptr;
    }

    void ReInitBind() override {}

protected:
    Weak<Owner> viewRef_;

private:
    virtual void Connect() {}
    virtual void Disconnect() {}
};

/// A binding that has a view model: `Self::BindViewModel`, by default one with no properties.
template <class Self>
class ModelBinding : public ViewBinding {
public:
    using BindViewModel = BindViewModelOf<Self>;

    /// Made on the first request, and kept even after Dispose.
    auto& GetBindViewModel() {
        using Model = Self::BindViewModel;
        if (!bindViewModel_) {
            bindViewModel_ = std::make_unique<Model>();
            bindViewModel_->BindModel(*this);
            bindViewModel_->ReInitBind();
        }
        return static_cast<Model&>(*bindViewModel_);
    }
};

/// Throws Error, naming every widget at fault, unless the template has all that its binding wants.
/// That is the one its PrefabReference names, or else the one named after the template.
void CheckAgainstBinding(const Ref<engine::Node>& root);

}  // namespace diorama

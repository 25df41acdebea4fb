#pragma once

#include "catalog/forward.h"
#include "catalog/furniture_size.h"
#include "catalog/stack_type.h"
#include "entity/dirty_component.h"

namespace diorama {

/// An element's catalogue row, and what the grids and the interaction rules ask of it. What the row
/// lacks, or without a row everything, reads as zero or false. The virtual queries are those for
/// which an avatar can stand in.
class PropConfComponent : public CSODirtyComponent<> {
public:
    const ::Asset::Prop* Conf() const { return conf_; }
    /// The row must outlive this, as those of the catalogue do. Announces nothing.
    void SetValue(const ::Asset::Prop* conf) { conf_ = conf; }

    virtual StackType GetStackType() const;
    virtual Vector3Int GetSize() const;
    virtual bool IsZeroThick() const;
    virtual bool CanRotation() const;
    virtual FurnitureSize GetAllSize() const { return {GetSize(), {}, {}}; }
    /// The ::Asset::FurnitureInteractionType of a furniture; 0 for any other prop.
    virtual int GetPropType() const;
    virtual bool GetRootAtFoot() const;
    virtual bool IsCube() const;
    virtual bool IsCloth() const;
    /// Whether it is a seat.
    virtual bool CanInteraction() const;
    virtual bool IsSupperChangeColor() const;

    /// The faces against which it may be placed.
    ::Asset::FaceDirection GetDirection() const;
    bool IsHold() const;
    bool IsNote() const;
    /// As IsSupperChangeColor, but also true of a note whose row has no common info.
    bool IsSupportChangeColor() const;

private:
    const ::Asset::Prop& Row() const;

    const ::Asset::Prop* conf_ = nullptr;
};

/// `None` for an element that is no prop, such as an avatar.
StackType StackTypeOf(const Ref<CObject>& element);

}  // namespace diorama

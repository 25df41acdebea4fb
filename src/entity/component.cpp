/*
 * Takes a component through adding, starting, activation and removal, running the matching hook at
 * each step and keeping the state in its books. Each step changes its flag before it calls the
 * hook, so a hook that calls back into the lifecycle meets the new state.
 */
#include "entity/component.h"

#include "entity/hook_guard.h"

namespace diorama {

CSOBaseComponent::CSOBaseComponent() : cso(*new Bookkeeping) {}

CSOBaseComponent::~CSOBaseComponent() {
    delete &Books();
}

CSOBaseComponent::Bookkeeping& CSOBaseComponent::Books() const {
    // The downcast holds because the constructor binds `cso` to the base of a Bookkeeping, and a
    // reference can't be bound again.
    return static_cast<Bookkeeping&>(cso);
}

bool CSOBaseComponent::IsCanceled() const {
    if (const auto& cts = Books().cts) return cts->IsCancellationRequested();
    Log::Error("未调用AttachTaskToComp生成令牌,默认为未取消");
    return false;
}

const CancellationSource& CSOBaseComponent::CancelTokenResource() {
    auto& cts = Books().cts;
    if (!cts || cts->IsCancellationRequested()) cts = std::make_unique<CancellationSource>();
    return *cts;
}

void CSOBaseComponent::Add() {
    Bookkeeping& books = Books();
    books.added = true;
    books.startPending = true;
    ReportingFailure(*this, "OnAdd", [this] { OnAdd(); });
}

void CSOBaseComponent::Start() {
    if (!std::exchange(Books().startPending, false)) return;
    ReportingFailure(*this, "OnStart", [this] { OnStart(); });
}

void CSOBaseComponent::Active(bool value) {
    Bookkeeping& books = Books();
    // Turning off needs only an active component; turning on also needs one that is added and not
    // on its way out.
    if (value == books.actived || (value && (!books.added || books.removing))) return;
    books.actived = value;
    ReportingFailure(*this, "OnActive", [&] { OnActive(value); });
}

void CSOBaseComponent::Remove() {
    Bookkeeping& books = Books();
    if (!books.added || books.removing) return;
    // Set first, it stops a nested Remove and any reactivation by the hooks. OnActive(false) still
    // sees the component as added, OnRemove no longer does.
    books.removing = true;
    Active(false);
    books.added = false;
    books.startPending = false;
    ReportingFailure(*this, "OnRemove", [this] { OnRemove(); });
    books.removing = false;
    // A copy, which shares the state: a waiter that resumes may ask for a fresh source.
    if (books.cts) CancellationSource(*books.cts).Cancel();
}

}  // namespace diorama

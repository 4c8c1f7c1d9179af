/*
 * Gives components their shorthand for the object they sit on and passes routines, timed calls and
 * destruction to the World. The component itself goes along as the key, so stopping or cancelling
 * reaches only its own entries.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::enabled(bool on) {
    // Setting the same value again must not notify the World; on a real change the new value is
    // stored before the World is told.
    if (enabled_ == on) return;
    enabled_ = on;
    World::Get().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // The pointer is tested before it is used, so a component without an object counts as
    // inactive.
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const {
    // typeid on a polymorphic object names the derived class, not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    // The demangler allocates its result with malloc, so it is freed here once copied; freeing
    // null after a failure is harmless.
    std::free(d);
    return out;
}

RoutineId Component::StartCoroutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { World::Get().StopRoutine(this, id); }
void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The -1 sits where InvokeRepeating passes its rate: this call has no repeat interval.
    World::Get().AddInvoke(this, name, delay, -1.0f, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    World::Get().AddInvoke(this, name, delay, rate, std::move(call));
}
// A null name means every pending call of this component; the overload below passes one name.
void Component::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
bool Component::IsInvoking() const { return World::Get().IsInvoking(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
    return World::Get().IsInvoking(this, &name);
}

void Destroy(GameObject* object) {
    if (object) World::Get().RequestDestroy(object);
}
void Destroy(Component* component) {
    if (component) World::Get().RequestDestroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root survives a load; a child is moved to the roots first.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    object->persistent_ = true;
}

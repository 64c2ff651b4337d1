/*
 * Makes readable type names for messages and queues objects for destruction. Destroy only flags
 * the object and hands it to the runtime.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Messages name the type by its own name, without namespaces.
    if (name.find('<') == std::string::npos) {
        // In "a::Box<b::Item>" the last "::" is inside the argument, and cutting there would leave
        // "Item>".
        const auto last = name.rfind("::");
        if (last != std::string::npos) name.erase(0, last + 2);
    }
    return name;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyed_ || object->destroyScheduled_) return;
    object->destroyScheduled_ = true;
    Runtime::Current().ScheduleDestroy(object);
}

}  // namespace engine

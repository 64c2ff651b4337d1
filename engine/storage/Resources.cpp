/*
 * Keeps named texts in one process-wide map, filled by Register or by constructing
 * BuiltInResourceRegistration objects; LoadText returns copies.
 */
#include "engine/storage/Resources.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, std::string, std::less<>>& Table() {
    // Built on first use, so registrations made during static initialization in other source files
    // find the map ready, whatever their order.
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

void Resources::Register(std::string name, std::string text) { Table()[std::move(name)] = std::move(text); }

void Resources::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

BuiltInResourceRegistration::BuiltInResourceRegistration(const char* name, const char* data, std::size_t size) {
    Resources::Register(name, std::string(data, size));
}

}  // namespace engine

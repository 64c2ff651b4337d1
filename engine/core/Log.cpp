/*
 * Sends each line to every installed sink in the order they were added, or to stderr while there
 * is none. The sinks live in a function-local static, built on first use, so logging also works
 * during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

Sinks& State() {
    static Sinks state;
    return state;
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    if (state.sinks.empty()) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        return;
    }
    // A sink may add or remove sinks while it runs, so walk a copy.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    // Ids only grow, so a removed id is not handed out again and map order equals order of adding.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace engine

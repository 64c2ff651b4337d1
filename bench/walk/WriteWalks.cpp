// Walks the real scenes headless and writes each walk as an input script for the window, with
// the preferences the modes walk starts from (see bench/window_frames.py):
//   fendra_walks DIR  ->  DIR/first-launch.jsonl, DIR/modes.jsonl, DIR/modes-prefs.json
#define FENDRA_TEST_SCREENSHOT_DIR "bench-screenshots"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "SceneWalk.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("Cannot write " + file.string());
}

void Report(const char* walk, const Walk::SceneWalk& done) {
    for (const auto& [part, seconds] : done.longestFrames())
        std::cout << walk << ": " << part << ": longest frame " << seconds * 1000 << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: fendra_walks DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        {
            Walk::SceneWalk walk;
            walk.FirstLaunch();
            Write(folder / "first-launch.jsonl", walk.ScriptText());
            Report("first launch", walk);
        }
        const std::string preferences = Walk::PreferencesWithOpenCards();
        Walk::SceneWalk walk(preferences);
        walk.Modes();
        Write(folder / "modes.jsonl", walk.ScriptText());
        Write(folder / "modes-prefs.json", preferences);
        Report("modes", walk);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "fendra_walks: " << e.what() << '\n';
        return 1;
    }
}

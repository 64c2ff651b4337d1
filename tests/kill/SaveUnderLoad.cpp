// The game's save path under load, for the kill test: a save system on the data folder given,
// a large document (a big board and word list in every mode) whose coins count every change,
// autosaves and flushes one after another. After each flush it prints the count it wrote, so the
// test knows the last write that completed when it kills the process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int BoardSize = 30;

void Load(PlayerSaveData::GameplayLevelInfo& info, int count) {
    engine::Array2D<FieldSave::FieldLetterSaveData> cells(BoardSize, BoardSize);
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            cells(row, column) = {static_cast<char16_t>(u'а' + (row + column + count) % 32), count % 2 == 0,
                                  row % 3 == 0, column % 5 == 0};
    info.fieldSave = FieldSave(std::move(cells), std::vector<FieldSave::FieldSelectionSaveData>(40, {count, {1, 2}, {3, 4}}),
                               std::make_shared<std::vector<int>>(std::vector<int>{2, 0, 1}), count);
    info.words = std::make_shared<std::vector<Word>>(
        60, Word{u"словарь", std::vector<engine::Vector2Int>(7, {count % BoardSize, 3}), count % 3 == 0});
    info.levelId = count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "%s%.*s\n", engine::Log::Prefix(level), static_cast<int>(text.size()), text.data());
    });
    engine::Runtime runtime(engine::RuntimeOptions{.dataFolder = argv[1], .assetsFolder = {}, .seed = 1});
    auto* saveSystem = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    // Counting on from what the last run left.
    for (int count = SaveSystem::SaveData().Money() + 1;; ++count) {
        auto& data = SaveSystem::SaveData();
        data.SetMoney(count);
        for (auto type : {GameplayType::Classic, GameplayType::Quiz, GameplayType::Blitz})
            Load(data.GetGameplayLevelInfo(type), count);
        // The autosave sends this count to the disk in the background...
        runtime.Step(2.0);
        // ...and a flush writes it at once, as a pause or a lost focus does.
        saveSystem->SaveToDisk();
        std::printf("%d\n", count);
        std::fflush(stdout);
    }
}

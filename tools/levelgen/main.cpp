// levelgen [WORDS_FOLDER [ASSETS_FOLDER]]
// Makes the shipped levels, level lists, tutorial level and quiz questions from the word lists.
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelBuilder.h"
#include "Output.h"
#include "QuizCheck.h"
#include "Schedule.h"
#include "WordLists.h"
#include "engine/text/Culture.h"

namespace {

namespace fs = std::filesystem;

// A theme's words, each handed out once, so no two levels share a word.
class WordPool {
public:
    // The pool keeps a pointer to the theme, not a copy, so the theme must outlive it. The marks
    // in used_ run parallel to the theme's entries.
    explicit WordPool(const Theme& theme) : theme_(&theme), used_(theme.entries.size(), false) {}

    const Theme& theme() const { return *theme_; }

    // The first unused entries, in list order, of a fitting length that can share a level.
    std::vector<WordEntry> Take(int count, int minLength, int maxLength, const std::string& forWhat) {
        std::vector<WordEntry> taken;
        for (std::size_t i = 0; i < used_.size() && static_cast<int>(taken.size()) < count; ++i) {
            const WordEntry& entry = theme_->entries[i];
            const int length = static_cast<int>(entry.word.size());
            // A word skipped for its length or a clash stays unused and can serve a later level.
            // Clashes are tested only against words already taken, so list order decides which of
            // two clashing words goes in.
            if (used_[i] || length < minLength || length > maxLength || ClashesWith(entry, taken)) continue;
            used_[i] = true;
            taken.push_back(entry);
        }
        if (static_cast<int>(taken.size()) < count)
            throw std::runtime_error(theme_->source + ": too few words left for " + forWhat);
        return taken;
    }

private:
    static bool ClashesWith(const WordEntry& entry, const std::vector<WordEntry>& taken) {
        for (const WordEntry& other : taken)
            if (ReadsInside(entry.word, other.word)) return true;
        return false;
    }

    const Theme* theme_;
    std::vector<bool> used_;
};

struct MadeLevel {
    std::vector<WordEntry> entries;
    std::vector<Placement> placements;
};

std::vector<std::u16string> WordsOf(const std::vector<WordEntry>& entries) {
    std::vector<std::u16string> words;
    for (const WordEntry& entry : entries) words.push_back(entry.word);
    return words;
}

std::string LevelAddress(const std::string& mode, int number) {
    // Sixteen chars hold the ten digits of the largest 32-bit int, ".json" and the terminator.
    // Blitz level 7 gives Levels/Blitz/007.json.
    char file[16];
    std::snprintf(file, sizeof file, "%03d.json", number);
    return "Levels/" + mode + "/" + file;
}

// Level n takes its words from theme (n - 1) modulo the number of themes, so themes take turns.
std::vector<MadeLevel> MakeMode(const ModeSchedule& schedule, std::vector<WordPool>& pools,
                                const std::vector<std::u16string>& blocklist, const fs::path& assets) {
    std::vector<MadeLevel> made;
    std::vector<std::string> addresses;
    for (int number = 1; number <= schedule.levelCount; ++number) {
        const Tier& tier = schedule.TierOf(number);
        // The pools come by reference and keep their used marks between calls. With 10 pools,
        // levels 1, 11 and 21 draw on the first one, so its theme needs enough words for the
        // length ranges of all those levels.
        WordPool& pool = pools[(number - 1) % pools.size()];
        auto entries = pool.Take(tier.wordCount, tier.minWordLength, tier.maxWordLength,
                                 schedule.name + " level " + std::to_string(number));
        const LevelSpec spec{
            .number = number,
            .name = pool.theme().name,
            .rows = tier.rows,
            .columns = tier.columns,
            .words = WordsOf(entries),
            .rules = {std::vector<DirectionWeights>(entries.size(), tier.directions), tier.shareLetters},
            .seed = LevelSeed(schedule.name, number),
        };
        BuiltLevel level = BuildLevel(spec, blocklist);
        addresses.push_back(LevelAddress(schedule.name, number));
        WriteTextFile(assets / addresses.back(), level.text);
        made.push_back({std::move(entries), std::move(level.placements)});
    }
    // The list is written after its levels, so a level that cannot be built stops the run before a
    // new list is written.
    WriteTextFile(assets / "Levels" / (schedule.name + "Levels.json"),
                  LevelListText(addresses, schedule.repeatLevelOffset));
    return made;
}

void MakeTutorial(const Theme& theme, const std::vector<std::u16string>& blocklist, const fs::path& assets) {
    const int count = static_cast<int>(theme.entries.size());
    if (count < 3 || count > 4) throw std::runtime_error(theme.source + ": the tutorial takes 3 or 4 words");
    WordPool pool(theme);
    // Asking for every entry makes Take throw when a word is longer than the 6-cell grid side or
    // reads inside another, so none is dropped silently.
    const auto entries = pool.Take(count, 1, TutorialSize, "the tutorial");
    PlacementRules rules{.directions = {}, .shareLetters = false};
    for (int i = 0; i < count; ++i) {
        // A single non-zero weight leaves PlaceWords one direction to draw from. The index wraps,
        // so a fourth word, at i = 3, goes right again.
        DirectionWeights only{};
        only[TutorialDirections[i % std::size(TutorialDirections)]] = 1;
        rules.directions.push_back(only);
    }
    const LevelSpec spec{.number = 0,
                         .name = theme.name,
                         .rows = TutorialSize,
                         .columns = TutorialSize,
                         .words = WordsOf(entries),
                         .rules = rules,
                         .seed = LevelSeed("Tutorial", 0)};
    WriteTextFile(assets / "Levels" / "Tutorial.json", BuildLevel(spec, blocklist).text);
}

// One row per word, in each level's word order.
std::vector<QuestionRow> QuestionRows(const std::vector<MadeLevel>& quiz) {
    // The rows follow the word order of the level files, since both come from the same entries;
    // CheckLevel later compares them by position.
    std::vector<QuestionRow> rows;
    for (std::size_t level = 0; level < quiz.size(); ++level)
        for (const WordEntry& entry : quiz[level].entries)
            rows.push_back({static_cast<int>(level) + 1, entry.question, entry.word});
    return rows;
}

std::array<int, DirectionCount> CountDirections(const std::vector<MadeLevel>& levels) {
    std::array<int, DirectionCount> counts{};
    for (const MadeLevel& level : levels)
        for (const Placement& placement : level.placements) ++counts[placement.direction];
    return counts;
}

void Report(const std::string& mode, const std::vector<MadeLevel>& levels) {
    // The names must follow the numeric order of Direction, because d indexes both this array and
    // the counts.
    static constexpr const char* Names[] = {"right",      "left",     "down",      "up",
                                            "down-right", "up-right", "down-left", "up-left"};
    const auto counts = CountDirections(levels);
    std::printf("%s: %zu levels; words by direction:", mode.c_str(), levels.size());
    for (int d = 0; d < DirectionCount; ++d) std::printf(" %s %d", Names[d], counts[d]);
    std::printf("\n");
}

std::vector<WordPool> PoolsOf(const std::vector<Theme>& themes) {
    // Each pool points into themes, so the caller's vector must stay alive and unchanged while the
    // pools are in use.
    return {themes.begin(), themes.end()};
}

void Generate(const fs::path& words, const fs::path& assets) {
    // Set first, because upper-casing in LevelText, the locator check and the quiz check all
    // depend on the current culture.
    engine::Culture::SetCurrent("ru_RU");
    const auto blocklist = ReadBlocklist(words / "blocklist.txt");
    const auto themes = ReadThemes(words / "themes", ListKind::Words);
    const auto quizThemes = ReadThemes(words / "quiz", ListKind::Questions);
    const auto tutorial = ReadTheme(words / "tutorial.txt", ListKind::Words);
    // Each call compares only the themes it is given, so a word may stand in both a quiz theme and
    // an ordinary one.
    CheckThemes(themes, blocklist);
    CheckThemes(quizThemes, blocklist);
    CheckThemes({tutorial}, blocklist);

    // Blitz draws from what Classic leaves, so the two modes never share a word.
    auto pools = PoolsOf(themes);
    // Swapping this call with the next would change the words of both modes, since they mark words
    // in the same pools.
    const auto classic = MakeMode(ClassicSchedule(), pools, blocklist, assets);
    const auto blitz = MakeMode(BlitzSchedule(), pools, blocklist, assets);
    auto quizPools = PoolsOf(quizThemes);
    const auto quiz = MakeMode(QuizSchedule(), quizPools, blocklist, assets);
    WriteTextFile(assets / "Resources" / "Questions.csv", QuestionsText(QuestionRows(quiz)));
    // Reads the files back from disk, so it has to follow the writing of both the Quiz levels and
    // the question table.
    CheckQuizContent(assets);
    MakeTutorial(tutorial, blocklist, assets);

    // By now all the files are written; a direction without a single Classic word still makes the
    // run end in an error.
    const auto classicDirections = CountDirections(classic);
    for (int count : classicDirections)
        if (count == 0) throw std::runtime_error("Classic leaves a direction unused");
    Report("Classic", classic);
    Report("Blitz", blitz);
    Report("Quiz", quiz);
}

}  // namespace

// Returns 0 on success, 1 when generation throws and 2 for too many arguments. A missing folder
// argument falls back to its macro, and since arguments go by position, the assets folder can only
// be given together with the words folder.
int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: levelgen [WORDS_FOLDER [ASSETS_FOLDER]]\n");
        return 2;
    }
    try {
        Generate(argc > 1 ? argv[1] : LEVELGEN_WORDS_DIR, argc > 2 ? argv[2] : FENDRA_ASSETS_DIR);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelgen: %s\n", error.what());
        return 1;
    }
    return 0;
}

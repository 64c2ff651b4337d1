/*
 * Turns word lists into the game's level files and question table. ReadCheckedLists loads the
 * lists and throws if they break a rule, before anything is written. Generate then goes through
 * each mode's levels in number order: a level takes words from its theme's pool, BuildLevel places
 * them, and the result goes to disk. Pools remember what was taken, so the order of modes and
 * levels decides which words a level gets. A failure during generation also throws, and the files
 * written up to then stay where they are.
 */
#include "Generator.h"

#include <array>
#include <cstdio>
#include <stdexcept>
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
    explicit WordPool(const Theme& theme) : theme_(&theme), used_(theme.entries.size(), false) {}

    const Theme& theme() const { return *theme_; }

    // The first unused entries, in list order, of a fitting length that can share a level.
    std::vector<WordEntry> Take(int count, int minLength, int maxLength, const std::string& forWhat) {
        // The choice is greedy and never goes back, so reordering a list can change the words of
        // later levels or make the pool run short.
        std::vector<WordEntry> taken;
        // Each call scans from the start of the list, so an entry skipped for its length or a
        // clash stays free for a later level that it fits.
        for (std::size_t i = 0; i < used_.size() && static_cast<int>(taken.size()) < count; ++i) {
            const WordEntry& entry = theme_->entries[i];
            // The word is UTF-16, so its size is its number of letters: 3 for "кот", where UTF-8
            // would give 6.
            const int length = static_cast<int>(entry.word.size());
            // Clashes are looked for only among the words of this one level; words given to other
            // levels do not matter.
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

    // Points into the caller's theme, which must outlive the pool and stay at the same address.
    const Theme* theme_;
    std::vector<bool> used_;
};

// What is needed of a level after its file is written: the entries give the question rows, the
// placements the direction counts.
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
    // Room for the longest positive int: ten digits, ".json" and the closing null. Numbers are
    // padded to three digits, so 7 gives "007.json" and 1000 gives "1000.json".
    char file[16];
    std::snprintf(file, sizeof file, "%03d.json", number);
    return "Levels/" + mode + "/" + file;
}

// Level n takes its words from theme (n - 1) modulo the number of themes, so themes take turns.
std::size_t ThemeOf(int levelNumber, std::size_t themeCount) {
    // With 5 themes, levels 1 to 5 use indices 0 to 4 and level 6 is back at 0. There must be at
    // least one theme, as the count is the divisor.
    return static_cast<std::size_t>(levelNumber - 1) % themeCount;
}

// A player meets the same theme twice running nowhere: not from one Classic level to the next, nor
// from the last to the repeat point, nor from the tutorial to level 1.
void CheckThemeOrder(const ModeSchedule& classic, const std::vector<Theme>& themes, const Theme& tutorial) {
    const auto nameOf = [&](int number) -> const std::string& {
        return themes[ThemeOf(number, themes.size())].name;
    };
    if (tutorial.name == nameOf(1))
        throw std::runtime_error(tutorial.source + ": the tutorial has the theme of Classic level 1, " +
                                 tutorial.name);
    for (int number = 1; number <= classic.levelCount; ++number) {
        const int next = number < classic.levelCount ? number + 1 : classic.repeatLevelOffset;
        // Names are compared, not indices, so two files with the same theme name clash as well. A
        // single theme fails at once, since level 1 and its successor share it.
        if (nameOf(number) == nameOf(next))
            throw std::runtime_error("Classic levels " + std::to_string(number) + " and " +
                                     std::to_string(next) + ", played one after the other, share the theme " +
                                     nameOf(number));
    }
}

// The pools are changed in place, and what one mode takes stays taken for the next mode given the
// same pools.
std::vector<MadeLevel> MakeMode(const ModeSchedule& schedule, std::vector<WordPool>& pools,
                                const std::vector<std::u16string>& blocklist, const fs::path& assets) {
    std::vector<MadeLevel> made;
    std::vector<std::string> addresses;
    for (int number = 1; number <= schedule.levelCount; ++number) {
        const Tier& tier = schedule.TierOf(number);
        WordPool& pool = pools[ThemeOf(number, pools.size())];
        auto entries = pool.Take(tier.wordCount, tier.minWordLength, tier.maxWordLength,
                                 schedule.name + " level " + std::to_string(number));
        // The seed is derived from the mode and the level number alone, so an unchanged level
        // comes out the same on each run. The test that compares the output with the shipped files
        // relies on this.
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
        // The spec holds its own copy of the words and the text is already written, so both parts
        // can be moved out.
        made.push_back({std::move(entries), std::move(level.placements)});
    }
    // Written after the last level, so a mode that fails midway does not get a new list naming
    // levels that were never made.
    WriteTextFile(assets / "Levels" / (schedule.name + "Levels.json"),
                  LevelListText(addresses, schedule.repeatLevelOffset));
    return made;
}

void MakeTutorial(const Theme& theme, const std::vector<std::u16string>& blocklist, const fs::path& assets) {
    const int count = static_cast<int>(theme.entries.size());
    if (count < 3 || count > 4) throw std::runtime_error(theme.source + ": the tutorial takes 3 or 4 words");
    WordPool pool(theme);
    // The count is the whole list, so a single word that is longer than the board or clashes with
    // another makes this throw.
    const auto entries = pool.Take(count, 1, TutorialSize, "the tutorial");
    PlacementRules rules{.directions = {}, .shareLetters = false};
    for (int i = 0; i < count; ++i) {
        DirectionWeights only{};
        // Each word has weight in one direction only, taken in turn. The remainder starts the
        // directions over when there are more words than directions.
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
    // Levels are numbered from 1 and the vector from 0, hence the added one. The row order
    // matters, because CheckQuizContent matches questions to words in sequence.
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
    // Indexed by direction number, so the order and length must follow the direction numbering.
    static constexpr const char* Names[] = {"right",      "left",     "down",      "up",
                                            "down-right", "up-right", "down-left", "up-left"};
    const auto counts = CountDirections(levels);
    std::printf("%s: %zu levels; words by direction:", mode.c_str(), levels.size());
    for (int d = 0; d < DirectionCount; ++d) std::printf(" %s %d", Names[d], counts[d]);
    std::printf("\n");
}

std::vector<WordPool> PoolsOf(const std::vector<Theme>& themes) {
    // Builds one pool per theme, in theme order, so ThemeOf gives the same index for both. The
    // pools point into `themes`, so a temporary must not be passed.
    return {themes.begin(), themes.end()};
}

}  // namespace

CheckedLists ReadCheckedLists(const fs::path& words, const DictionaryFiles& dictionaryFiles) {
    CheckedLists lists{.blocklist = ReadBlocklist(words / "blocklist.txt"),
                       .themes = ReadThemes(words / "themes", ListKind::Words),
                       .quizThemes = ReadThemes(words / "quiz", ListKind::Questions),
                       .tutorial = ReadTheme(words / "tutorial.txt", ListKind::Words)};
    // The tutorial is a level too, so it shares no word with the themes.
    std::vector<Theme> levelThemes = lists.themes;
    levelThemes.push_back(lists.tutorial);
    CheckThemes(levelThemes, lists.blocklist);
    // Checked apart from the other themes, so a Quiz answer may also be a word of a Classic theme
    // or the tutorial.
    CheckThemes(lists.quizThemes, lists.blocklist);
    // All lists go through one spelling check, so a single message can name the refused words of
    // every file.
    std::vector<Theme> everyList = std::move(levelThemes);
    everyList.insert(everyList.end(), lists.quizThemes.begin(), lists.quizThemes.end());
    Dictionary dictionary(dictionaryFiles);
    CheckSpelling(everyList, dictionary);
    CheckThemeOrder(ClassicSchedule(), lists.themes, lists.tutorial);
    return lists;
}

void Generate(const CheckedLists& lists, const fs::path& assets) {
    engine::Culture::SetCurrent("ru_RU");
    // Blitz draws from what Classic leaves, so the two modes never share a word.
    auto pools = PoolsOf(lists.themes);
    const auto classic = MakeMode(ClassicSchedule(), pools, lists.blocklist, assets);
    const auto blitz = MakeMode(BlitzSchedule(), pools, lists.blocklist, assets);
    // Quiz has pools of its own, so the order of this call and the two before it does not affect
    // its words.
    auto quizPools = PoolsOf(lists.quizThemes);
    const auto quiz = MakeMode(QuizSchedule(), quizPools, lists.blocklist, assets);
    WriteTextFile(assets / "Resources" / "Questions.csv", QuestionsText(QuestionRows(quiz)));
    // Reads the content back from disk, so it has to come after both the Quiz levels and the
    // question table are written.
    CheckQuizContent(assets);
    MakeTutorial(lists.tutorial, lists.blocklist, assets);

    const auto classicDirections = CountDirections(classic);
    // Only Classic must use every direction. The check comes after the writing, so when it throws
    // the new files are already in place.
    for (int count : classicDirections)
        if (count == 0) throw std::runtime_error("Classic leaves a direction unused");
    Report("Classic", classic);
    Report("Blitz", blitz);
    Report("Quiz", quiz);
}

// The generator over the shipped word lists: the lists pass every check, and what it writes is
// exactly what assets/ holds, so the shipped content is never out of step with its lists.
#include "Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path ShippedWords = LEVELGEN_WORDS_DIR;
const fs::path ShippedAssets = FENDRA_ASSETS_DIR;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(GeneratorTest, TheShippedListsGiveTheShippedContent) {
    const TempFolder written;
    Generate(ReadCheckedLists(ShippedWords, RussianDictionary()), written.path());

    for (const auto& entry : fs::recursive_directory_iterator(written.path())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), written.path());
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(ShippedAssets / relative))
            << relative << " is not what the lists give: run the generator";
    }
    // A level left over from longer lists would still be shipped.
    for (const auto& entry : fs::recursive_directory_iterator(ShippedAssets / "Levels")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(fs::exists(written.path() / fs::relative(entry.path(), ShippedAssets)))
            << entry.path() << " is not made from the lists";
    }
}

TEST(GeneratorTest, AWordPlantedInTheShippedListsIsTheOneTheDictionaryRefuses) {
    const TempFolder copy;
    fs::copy(ShippedWords, copy.path(), fs::copy_options::recursive);
    const fs::path theme = copy.path() / "themes" / "01-fruits.txt";
    const int lines = static_cast<int>(std::ranges::count(ReadFile(theme), '\n'));
    std::ofstream(theme, std::ios::app) << "зуброкот\n";

    try {
        ReadCheckedLists(copy.path(), RussianDictionary());
        FAIL() << "the planted word passed";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        const std::string refused = "themes/01-fruits.txt:" + std::to_string(lines + 1) + ": \"зуброкот\"";
        EXPECT_NE(message.find(refused), std::string::npos) << message;
        EXPECT_EQ(std::ranges::count(message, '\n'), 1) << "only the planted word is refused: " << message;
    }
}

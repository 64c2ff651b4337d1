// The read-back check of the written Quiz content: levels and question table as the game reads them.
#include "QuizCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/Culture.h"
#include "support/TempFolder.h"

namespace {

// One Quiz level with the words given, on a board where КОТ and ДОМ read right.
void WriteQuiz(const TempFolder& folder, const std::string& words, const std::string& questions) {
    folder.Write("Levels/QuizLevels.json", R"({"levels": ["Levels/Quiz/001.json"], "repeatLevelOffset": 1})");
    folder.Write("Levels/Quiz/001.json",
                 R"({"level": 1, "name": "Дом", "result": [["К", "О", "Т"], ["Д", "О", "М"]],)"
                 R"( "words": [)" +
                     words + "]}");
    folder.Write("Resources/Questions.csv", questions);
}

// The game reads the content under the player's culture; the generator writes it under Russian.
class QuizCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Culture::SetCurrent("ru_RU"); }
};

}  // namespace

TEST_F(QuizCheckTest, PassesOneQuestionPerWordInWordOrder) {
    const TempFolder folder;
    WriteQuiz(folder, R"("кот", "дом")", "1,Мурлычет на диване,кот\n1,\"Где живут, там и ...\",дом\n");
    EXPECT_NO_THROW(CheckQuizContent(folder.path()));
}

TEST_F(QuizCheckTest, StopsAtEveryMismatchOfLevelsAndQuestions) {
    struct Case {
        const char* what;
        const char* words;
        const char* questions;
        const char* named;
    };
    const Case cases[] = {
        {"an answer asked twice", R"("кот", "кот")", "1,Мурлычет,кот\n1,Ловит мышей,кот\n",
         "\"кот\" answers questions 1 and 2"},
        {"questions out of word order", R"("кот", "дом")", "1,Где мы живём,дом\n1,Мурлычет,кот\n",
         "question 1: answered by \"дом\""},
        {"a question that names its answer", R"("кот", "дом")", "1,Мурлычет,кот\n1,Наш ДОМ,дом\n",
         "question 2: names its own answer"},
        {"a word without its question", R"("кот", "дом")", "1,Мурлычет,кот\n", "2 words and 1 questions"},
        {"a question for a level the list lacks", R"("кот", "дом")",
         "1,Мурлычет,кот\n1,Где мы живём,дом\n2,Лишний,кот\n", "Quiz level 2, which the list lacks"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        WriteQuiz(folder, c.words, c.questions);
        try {
            CheckQuizContent(folder.path());
            ADD_FAILURE() << c.what << " passed";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

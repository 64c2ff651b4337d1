/*
 * Checks how the question table is built from the comma-separated "Questions" resource. Each test
 * registers its text first and then asks for the table, because the first request reads the
 * resource and later ones return the same result. The fixture puts the earlier resource back
 * afterwards and owns a Runtime for each test, so a table does not carry over.
 */
#include <gtest/gtest.h>

#include "Levels/QuestionDataBase.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "support/LogCapture.h"

namespace {

// Puts a text in place of the shipped "Questions" resource for one test.
class QuestionDataBaseTest : public ::testing::Test {
protected:
    void SetUp() override { shipped = engine::Resources::LoadText("Questions"); }
    void TearDown() override {
        // Absence is restored too: when nothing was registered before the test, the replacement is
        // removed.
        if (shipped)
            engine::Resources::Register("Questions", *shipped);
        else
            engine::Resources::Unregister("Questions");
    }
    static void Use(const std::string& text) { engine::Resources::Register("Questions", text); }
    static std::vector<std::string> QuestionsOf(int key) {
        std::vector<std::string> texts;
        for (const auto& q : QuestionDataBase::Questions().at(key).questions) texts.push_back(q.QuestionText);
        return texts;
    }

    std::optional<std::string> shipped;
    engine::Runtime runtime;
};

}  // namespace

TEST_F(QuestionDataBaseTest, RowsGoToTheirLevelInFileOrder) {
    Use("2,Второй уровень,слово\r\n"
        "1,\"Кто мяукает, а не лает?\",кот\r\n"
        "1,Лает во дворе,собака\r\n"
        "2,Ещё один,ответ");  // no final line break: the appended one delivers it
    auto& table = QuestionDataBase::Questions();
    ASSERT_EQ(table.size(), 2u);
    // Level numbers in the text start at 1 and table keys at 0, so rows marked 1 land under key 0.
    // The quoted comma stays inside the question.
    EXPECT_EQ(QuestionsOf(0), (std::vector<std::string>{"Кто мяукает, а не лает?", "Лает во дворе"}));
    EXPECT_EQ(QuestionsOf(1), (std::vector<std::string>{"Второй уровень", "Ещё один"}));
    EXPECT_EQ(table.at(0).questions[0].AnswerText, "кот");
}

TEST_F(QuestionDataBaseTest, RowsThatAreNotQuestionsAreSkippedWithALogLine) {
    LogCapture log;
    Use("1,Первый,один\n"
        "два,Не число,x\n"
        "1,Только два\n"
        "\n"
        " +1 ,Пробелы и знак,три\n"
        "1,Последний,четыре\n");
    // The fifth row counts because spaces and a plus sign around the number are accepted.
    EXPECT_EQ(QuestionsOf(0), (std::vector<std::string>{"Первый", "Пробелы и знак", "Последний"}));
    EXPECT_TRUE(log.Contains("row 2 skipped") && log.Contains("\"два\""));
    EXPECT_TRUE(log.Contains("row 3 skipped"));
    EXPECT_TRUE(log.Contains("row 4 skipped"));
    EXPECT_TRUE(log.Contains("row 7 skipped")) << "the empty row the final line break leaves";
}

TEST_F(QuestionDataBaseTest, TableIsReadOnceAndKeptEvenWhenTheResourceChanges) {
    Use("1,Один,а\n");
    // Keeping the address shows that the second call returns the same table and not an equal
    // rebuilt one.
    auto* first = &QuestionDataBase::Questions();
    Use("1,Другой,б\n");
    EXPECT_EQ(&QuestionDataBase::Questions(), first);
    EXPECT_EQ(QuestionsOf(0), (std::vector<std::string>{"Один"}));
}

TEST_F(QuestionDataBaseTest, MissingResourceFailsOnceAndLeavesAnEmptyTable) {
    engine::Resources::Unregister("Questions");
    // Only the first request throws.
    EXPECT_THROW(QuestionDataBase::Questions(), engine::NullReferenceError);
    EXPECT_TRUE(QuestionDataBase::Questions().empty()) << "a failed read is not retried";
}

TEST_F(QuestionDataBaseTest, EmptyResourceGivesAnEmptyTable) {
    Use("");
    EXPECT_TRUE(QuestionDataBase::Questions().empty());
}

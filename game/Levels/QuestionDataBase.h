#pragma once
// The quiz questions, read on first use from the built-in CSV resource "Questions": rows of Quiz
// level number (from 1), question and answer.
#include <map>
#include <string>
#include <vector>


struct LevelQuestions {
    struct Question {
        std::string QuestionText;
        std::string AnswerText;
    };
    // In the order the level's rows appear in the file.
    std::vector<Question> questions;
};

class QuestionDataBase {
public:
    // The table by Quiz level index (the file's level number minus 1). The first use stores an
    // empty table and fills it; whatever a failing read added stays, and it is not read again.
    // Throws engine::NullReferenceError when the resource is missing.
    static std::map<int, LevelQuestions>& Questions();

private:
    static void ParseQuestions();
    static void QuestionReader(int line_index, std::vector<std::string>& line);
};

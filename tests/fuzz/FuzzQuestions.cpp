// The quiz question table from its CSV text: every row is either a question of its level or
// skipped, and the text is read once.
#include "FuzzSupport.h"
#include "Levels/QuestionDataBase.h"
#include "Utils/zqCSVReader.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/text/Culture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::Culture::SetCurrent("ru_RU");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    std::size_t rows = 0, questionRows = 0;
    zqCSVReader::LoadFromString(text + "\n", [&](int index, std::vector<std::string>& line) {
        fuzz::Require(index == static_cast<int>(rows), "rows come in order");
        fuzz::Require(!line.empty(), "a row has at least one item");
        ++rows;
        questionRows += line.size() >= 3;
    });

    engine::Runtime runtime;
    engine::Resources::Register("Questions", text);
    std::size_t questions = 0;
    for (const auto& [level, entry] : QuestionDataBase::Questions()) questions += entry.questions.size();
    fuzz::Require(questions <= questionRows, "only rows of three items become questions");
    engine::Resources::Unregister("Questions");
    return 0;
}

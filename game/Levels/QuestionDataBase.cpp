#include "Levels/QuestionDataBase.h"

#include <limits>

#include "Utils/zqCSVReader.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PerRuntime.h"
#include "engine/storage/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {
// The table is made once a run, at its first use.
struct Table {
    bool made = false;
    std::map<int, LevelQuestions> questions;
};
engine::PerRuntime<Table> questions;
}  // namespace

std::map<int, LevelQuestions>& QuestionDataBase::Questions() {
    auto& table = questions.Get();
    if (!table.made) {
        table.made = true;
        ParseQuestions();
    }
    return table.questions;
}

void QuestionDataBase::ParseQuestions() {
    auto text = engine::Resources::LoadText("Questions");
    if (!text) throw engine::NullReferenceError("The built-in text resource \"Questions\" is missing");
    zqCSVReader::LoadFromString(*text + "\n", QuestionReader);
}

void QuestionDataBase::QuestionReader(int line_index, std::vector<std::string>& line) {
    // Rows that are not question rows (above all the empty row a final line break leaves) are
    // skipped with a note, so every well-formed row still reaches the table.
    const int row = line_index + 1;
    if (line.size() == 1 && line[0].empty()) {
        engine::Log::Info(engine::Format("Questions: row {0} skipped: it is empty", row));
        return;
    }
    if (line.size() < 3) {
        engine::Log::Warning(engine::Format("Questions: row {0} skipped: it has fewer than three items", row));
        return;
    }
    const std::string& question = line[1];
    const std::string& answer = line[2];
    std::optional<int> level;
    try {
        level = engine::Culture::Current().ParseInt(engine::ToUtf16(line[0]));
    } catch (const std::invalid_argument&) {
        level.reset();
    }
    // The lowest integer has no level before it.
    if (!level || *level == std::numeric_limits<int>::min()) {
        engine::Log::Warning(
            engine::Format("Questions: row {0} skipped: \"{1}\" is not a level number", row, line[0]));
        return;
    }
    questions->questions[*level - 1].questions.push_back({question, answer});
}

/*
 * Checks how a script of JSON lines becomes a list of actions, and how a player feeds those
 * actions to the game frame by frame. The first tests go through Parse and Load, where bad input
 * ends in an exception whose message names the source. The player tests build their scripts in
 * code and share a fixture that holds a runtime and a half-size screen. In them BeginFrame comes
 * first, to queue input and hand over screenshot names, and Frame then steps the runtime and reads
 * back what the game saw.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "support/TempFolder.h"

using engine::Input;
using engine::InputScript;
using engine::InputScriptError;
using engine::InputScriptPlayer;
using engine::Vector2;
using Kind = InputScript::Action::Kind;

TEST(InputScriptTest, ReadsEveryActionAndSkipsBlankAndCommentLines) {
    // Eight lines give six actions: the comment and the empty line add nothing, and neither the
    // leading spaces nor the carriage return spoils the move.
    const auto script = InputScript::Parse(
        "# open the first level\n"
        "{\"down\": [540, 700.5]}\n"
        "\n"
        "  {\"move\": [600, 700]}\r\n"
        "{\"up\": [620, 700]}\n"
        "{\"key\": \"back\"}\n"
        "{\"wait\": 30}\n"
        "{\"screenshot\": \"shots/mid level.png\"}\n");
    const auto& actions = script.actions();
    // An assertion rather than an expectation, because the lines below index up to 5 and would
    // read past a shorter list.
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].kind, Kind::Down);
    EXPECT_EQ(actions[0].point, (Vector2{540, 700.5f}));
    EXPECT_EQ(actions[1].kind, Kind::Move);
    EXPECT_EQ(actions[2].kind, Kind::Up);
    EXPECT_EQ(actions[2].point, (Vector2{620, 700}));
    EXPECT_EQ(actions[3].kind, Kind::BackKey);
    EXPECT_EQ(actions[4].kind, Kind::Wait);
    EXPECT_EQ(actions[4].frames, 30);
    EXPECT_EQ(actions[5].kind, Kind::Screenshot);
    EXPECT_EQ(actions[5].screenshot, "shots/mid level.png");
}

TEST(InputScriptTest, ALineThatCannotBeReadIsAnErrorNamingTheScriptAndTheLine) {
    const struct {
        std::string line;
        // Only a part of the message, so the rest of its wording can change without touching the
        // table.
        std::string explanation;
    } cases[] = {
        {"{\"down\": [540, 700]", "not JSON"},
        {"[540, 700]", "one action"},
        {"{\"down\": [1, 2], \"up\": [1, 2]}", "one action"},
        {"{\"tap\": [1, 2]}", "unknown action \"tap\""},
        {"{\"down\": [1]}", "canvas point"},
        {"{\"move\": [\"1\", 2]}", "canvas point"},
        {"{\"up\": {\"x\": 1, \"y\": 2}}", "canvas point"},
        // Beyond any canvas: a float would overflow on the board (or be infinite already).
        {"{\"move\": [1e300, 700]}", "from -100000 to 100000"},
        {"{\"down\": [540, 1e30]}", "from -100000 to 100000"},
        {"{\"up\": [-100000.5, 0]}", "from -100000 to 100000"},
        {"{\"move\": [1e400, 0]}", "not JSON"},
        {"{\"key\": \"home\"}", "\"back\""},
        {"{\"wait\": 0}", "whole number of frames"},
        {"{\"wait\": 1.5}", "whole number of frames"},
        {"{\"wait\": \"10\"}", "whole number of frames"},
        {"{\"screenshot\": \"\"}", "file name"},
        {"{\"screenshot\": 3}", "file name"},
        {"{\"screenshot\": \"/tmp/x.png\"}", "relative"},
        {"{\"screenshot\": \"../x.png\"}", "\"..\""},
        {"{\"screenshot\": \"a/../../x.png\"}", "\"..\""},
        {"{\"screenshot\": \"x.png\\u0000.png\"}", "NUL"},
    };
    for (const auto& c : cases) {
        const std::string text = "{\"wait\": 1}\n# a comment\n" + c.line + "\n{\"wait\": 1}\n";
        try {
            InputScript::Parse(text, "replay.jsonl");
            // Reached only when Parse returns normally. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << c.line << " was read";
        } catch (const InputScriptError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("replay.jsonl, line 3: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.explanation), std::string::npos) << message;
        }
    }
}

TEST(InputScriptTest, PointsToTheEdgeOfTheRangeAreRead) {
    // The limits themselves belong to the range, while -100000.5 in the table above is refused.
    // The tiny 1e-30 shows that a small size is no reason to refuse a number.
    const auto script = InputScript::Parse("{\"down\": [100000, -100000]}\n{\"up\": [-0.5, 1e-30]}\n");
    EXPECT_EQ(script.actions()[0].point, (Vector2{100000, -100000}));
    EXPECT_EQ(script.actions()[1].point, (Vector2{-0.5f, 1e-30f}));
}

// Only a regular file of a sane size is read: a folder would give an empty script, a device or a
// pipe might never end.
TEST(InputScriptTest, AFileThatCannotBeAScriptIsAnErrorNamingIt) {
    TempFolder folder;
    const auto huge = folder.path() / "huge.jsonl";
    // The empty file is stretched to one byte over the limit, the smallest size that must be
    // refused.
    std::filesystem::resize_file(folder.Write("huge.jsonl", ""), InputScript::MaxFileSize + 1);
    const auto pipe = folder.path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. A Load
    // that opened the file before looking at its kind would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::string explanation;
    } cases[] = {
        {"/nonexistent/replay.jsonl", "No such file"},
        {folder.path(), "folder"},
        {"/dev/zero", "not a regular file"},
        {pipe, "not a regular file"},
        {huge, "longer than"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Load(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const InputScriptError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.explanation), std::string::npos) << message;
        }
    }
    // The counterpart to the refusals: an ordinary small file in the same folder loads.
    folder.Write("play.jsonl", "{\"wait\": 2}\n");
    EXPECT_EQ(InputScript::Load(folder.path() / "play.jsonl").actions().size(), 1u);
}

namespace {

// A half-size 9:16 screen: canvas units are two screen pixels each.
class InputScriptPlayerTest : public ::testing::Test {
protected:
    // The runtime is a member, so it is already built when this body installs the UI on it.
    InputScriptPlayerTest() { engine::UI::Install(runtime, {540, 960}); }

    // Runs the frame the player prepared; what the game saw in it.
    struct Seen {
        // Copies of the touches, so a test can still look at one frame after later ones have run.
        std::vector<engine::Touch> touches;
        bool back = false;
    };
    Seen Frame() {
        runtime.Step(1.0 / 60);
        Seen seen;
        for (int i = 0; i < Input::touchCount(); ++i) seen.touches.push_back(Input::GetTouch(i));
        seen.back = Input::GetKeyDown(engine::KeyCode::Back);
        return seen;
    }

    engine::Runtime runtime;
};

}  // namespace

TEST_F(InputScriptPlayerTest, EveryInputTakesAFrameOfItsOwnAtScreenPixels) {
    // Four inputs take four BeginFrame and Frame pairs; the fifth BeginFrame finds nothing left
    // and reports the end.
    InputScriptPlayer player(InputScript().Down({540, 700}).Move({600, 700}).Up({620, 800}).BackKey());

    EXPECT_FALSE(player.BeginFrame().ended);
    auto seen = Frame();
    ASSERT_EQ(seen.touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen.touches[0].position, (Vector2{270, 350})) << "canvas units times the scale factor 0.5";

    player.BeginFrame();
    seen = Frame();
    EXPECT_EQ(seen.touches[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(seen.touches[0].position, (Vector2{300, 350}));

    player.BeginFrame();
    seen = Frame();
    EXPECT_EQ(seen.touches[0].phase, engine::TouchPhase::Ended);
    // 620 × 0.5 = 310 and 800 × 0.5 = 400. The release carries its own point, not the 300, 350 of
    // the move before it.
    EXPECT_EQ(seen.touches[0].position, (Vector2{310, 400}));
    EXPECT_FALSE(seen.back);

    player.BeginFrame();
    seen = Frame();
    // The touch that ended in the previous frame is gone, and the back key arrives without one.
    EXPECT_TRUE(seen.touches.empty());
    EXPECT_TRUE(seen.back);

    EXPECT_TRUE(player.BeginFrame().ended);
    EXPECT_FALSE(Frame().back) << "an ended script feeds nothing";
}

TEST_F(InputScriptPlayerTest, WaitsLastTheirFramesAndScreenshotsComeBeforeTheNextFrame) {
    // Traced by BeginFrame calls: the first gives start.png and begins the wait, the second and
    // third go on waiting, the fourth gives a.png and b.png and presses the key, and the fifth
    // gives end.png and the end.
    InputScriptPlayer player(InputScript()
                                 .Screenshot("start.png")
                                 .Wait(3)
                                 .Screenshot("a.png")
                                 .Screenshot("b.png")
                                 .BackKey()
                                 .Screenshot("end.png"));

    auto frame = player.BeginFrame();
    EXPECT_EQ(frame.screenshots, std::vector<std::string>{"start.png"})
        << "a picture of the frame drawn before";
    EXPECT_FALSE(frame.ended);
    for (int waited = 0; waited < 3; ++waited) {
        // The call that returned start.png has already begun the first waited frame, so Wait(3)
        // needs only two more calls here. Calling BeginFrame on the first pass too would put the
        // loop one frame ahead of the script.
        if (waited > 0) {
            frame = player.BeginFrame();
            EXPECT_TRUE(frame.screenshots.empty());
            EXPECT_FALSE(frame.ended);
        }
        EXPECT_FALSE(Frame().back) << "frame " << waited << " of the wait";
    }

    frame = player.BeginFrame();
    EXPECT_EQ(frame.screenshots, (std::vector<std::string>{"a.png", "b.png"}))
        << "after the third waited frame";
    EXPECT_TRUE(Frame().back) << "the key goes into the frame right after the pictures";

    frame = player.BeginFrame();
    EXPECT_EQ(frame.screenshots, std::vector<std::string>{"end.png"});
    EXPECT_TRUE(frame.ended) << "the last picture comes with the end";
}

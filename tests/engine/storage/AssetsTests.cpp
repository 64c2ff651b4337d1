/*
 * Checks reading asset files through tasks and looking up built-in texts by name. LoadTextAsync
 * starts a read on a worker thread and its task completes on a later frame, so a test has to step
 * the runtime before it takes the result: Finish steps until the task is done, while one test
 * waits for the reads and steps once. A failed load also completes its task, and the error comes
 * out of Result. Built-in texts need neither a frame nor a runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Assets.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"

using engine::Assets;
using engine::TextAssetPtr;

namespace {

// The folder comes before the runtime because the runtime's options take its path.
class AssetsTest : public ::testing::Test {
protected:
    // Steps frames until the task is done (the read runs on a worker thread).
    template <class T>
    void Finish(engine::Task<T>& task) {
        // Up to 1000 frames with a pause of at least 200 microseconds after each, so the worker
        // has about 0.2 seconds or more to read the file. The loop ends at the first frame that
        // finds the task complete.
        for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
            runtime.Step(0.016);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Fatal gtest checks need a function that returns void, so callers take the result from
        // the task themselves.
        ASSERT_TRUE(task.IsCompleted());
    }
    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = {}, .assetsFolder = folder.path(), .seed = 1}};
};

}  // namespace

TEST_F(AssetsTest, LoadCompletesOnALaterFrameWithTheFileText) {
    folder.Write("Levels/one.json", "{\"name\":\"Кухня\"}");
    auto task = Assets::LoadTextAsync("Levels/one.json");
    EXPECT_FALSE(task.IsCompleted()) << "never within the call";
    Finish(task);
    const TextAssetPtr& asset = task.Result();
    EXPECT_EQ(asset->name, "Levels/one.json");
    EXPECT_EQ(asset->text, "{\"name\":\"Кухня\"}");
}

// Headless runs wait for the pending reads before each frame so that they replay exactly: the
// frame after the wait must find every read done, however the worker threads are scheduled.
TEST_F(AssetsTest, AFrameAfterWaitingForThePendingReadsFindsThemAllDone) {
    folder.Write("Levels/one.json", "{}");
    // Repeated because a race between the worker and the frame would show only now and then; one
    // pass would prove little.
    for (int attempt = 0; attempt < 300; ++attempt) {
        auto task = Assets::LoadTextAsync("Levels/one.json");
        Assets::WaitForPendingReads();
        runtime.Step(0.016);
        ASSERT_TRUE(task.IsCompleted()) << "attempt " << attempt;
    }
}

TEST_F(AssetsTest, FailuresNameTheAddress) {
    folder.Write("inside.txt", "x");
    struct Case {
        std::string address;
        std::string reason;
    };
    // Bad addresses fail the same way as a missing file: the call itself does not throw, the task
    // completes, and Result throws.
    for (const Case& c :
         {Case{"Levels/missing.json", "cannot open"}, Case{"../outside.txt", "leaves the assets folder"},
          Case{"/etc/passwd", "not a relative address"}, Case{"", "not a relative address"}}) {
        auto task = Assets::LoadTextAsync(c.address);
        Finish(task);
        try {
            task.Result();
            ADD_FAILURE() << c.address << " loaded";
        } catch (const engine::AssetLoadError& e) {
            // The address is looked for with its quotes, so even the empty one has something to
            // match: two quotes side by side.
            EXPECT_NE(std::string(e.what()).find("\"" + c.address + "\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(ResourcesTest, BuiltInTextsByName) {
    EXPECT_FALSE(engine::Resources::LoadText("NoSuchResource"));
    engine::Resources::Register("Greeting", "привет");
    EXPECT_EQ(engine::Resources::LoadText("Greeting"), "привет");
    // The test has no runtime whose end could drop the entry, so it is taken out by hand.
    engine::Resources::Unregister("Greeting");
    EXPECT_FALSE(engine::Resources::LoadText("Greeting"));
}

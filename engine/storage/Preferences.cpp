/*
 * Keeps typed values in a map, loads them from a JSON file at construction and writes them back on
 * request, on the caller's thread or on one worker. A setter that alters the map raises a change
 * count, and a save pairs the serialized text with that count, so the worker never reads the map.
 * Both kinds of save take turns through Background and record their result in Outcomes, whose
 * lines are logged later by a calling thread. The map and the count have no lock of their own.
 */
#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Syncing a file does not cover its entry in the folder; this makes the rename itself survive a
// power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

// What the writes came to, from whichever thread wrote, for the log of the thread that asks (the
// log is not thread-safe). A save that keeps failing (a full disk) is tried every autosave; its
// failure is said once, not every time, and so is the write that finally succeeds.
struct Preferences::Outcomes {
    std::mutex mutex;
    // The change count of the newest text written with success. It starts at 0 like changes_, so a
    // store just loaded has nothing unsaved.
    std::uint64_t savedChanges = 0;
    int failedInARow = 0;
    std::string lastFailure;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)), outcomes_(std::make_unique<Outcomes>()) {
    RemoveTemporaryFiles();
    Load();
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(defaultValue);
    return std::get<std::string>(it->second);
}

void Preferences::SetString(std::string_view key, std::string value) {
    const auto it = values_.find(key);
    // The variants compare type as well as value: storing "5" over the integer 5 counts as a
    // change, storing an equal string again does not.
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    Changed();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void Preferences::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(std::string(key), value);
    Changed();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        Changed();
    }
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void Preferences::Load() {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (status.type() == std::filesystem::file_type::not_found) return;
    std::string reason;
    const auto text = ReadRegularFile(file_, reason);
    if (!text) return KeepAside("cannot be read: " + reason);
    try {
        const Json root = json::RequireObject(json::Parse(*text));
        // Either section may be absent. A key found in both ends as the integer, since the ints
        // are read later and replace it.
        if (const auto strings = root.find("strings"); strings != root.end())
            for (const auto& [key, value] : json::RequireObject(*strings).items())
                values_.insert_or_assign(key, json::ReadString(value));
        if (const auto ints = root.find("ints"); ints != root.end())
            for (const auto& [key, value] : json::RequireObject(*ints).items())
                values_.insert_or_assign(key, json::ReadInt(value));
    } catch (const std::exception& e) {
        // The error may come after some values were stored; they are dropped, so the store holds
        // the whole file or nothing of it.
        values_.clear();
        KeepAside(std::string("cannot be parsed: ") + e.what());
    }
}

std::string Preferences::TemporaryPattern() const {
    return file_.filename().string() + ".tmp-XXXXXX";
}

// A write that was cut short (a kill, a power cut) leaves its temporary file behind; the file it
// was to replace is still whole, so the leftover holds nothing the store needs.
void Preferences::RemoveTemporaryFiles() const {
    if (file_.empty()) return;
    const std::string pattern = TemporaryPattern();
    // The six X are the part mkostemp replaces. For "prefs.json" the pattern has 21 characters and
    // the stem 15, so "prefs.json.tmp-a1B2c3" matches and "prefs.json.tmp-old" does not.
    const std::size_t stem = pattern.size() - 6;
    const auto isOurs = [&](const std::string& name) {
        return name.size() == pattern.size() && name.compare(0, stem, pattern, 0, stem) == 0 &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0; });
    };
    std::error_code error;
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isOurs(name) || !it->is_regular_file(error)) continue;
        if (std::filesystem::remove(it->path(), error))
            Log::Info("Removed " + it->path().string() + ", left by a save that did not finish");
        else
            Log::Warning("Cannot remove " + it->path().string() + ", left by a save that did not finish: " +
                         error.message());
        // The loop ends on a set error, so one file that cannot be removed must not stop the
        // others from being tried.
        error.clear();
    }
}

void Preferences::KeepAside(const std::string& reason) const {
    std::error_code error;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as a name in use.
        // With corrupt-1 and corrupt-2 present, the name becomes corrupt-3.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) break;
    }
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error("Preferences " + file_.string() + " " + reason + "; it could not be kept aside (" +
                   error.message() + "); starting empty");
        return;
    }
    Log::Error("Preferences " + file_.string() + " " + reason + "; kept as " + aside.string() +
               "; starting empty");
}

std::string Preferences::Serialize() const {
    Json strings = Json::object();
    Json ints = Json::object();
    // The section a value goes to records its type, so that Load can restore it:
    // {"strings":{"lang":"en"},"ints":{"level":3}}.
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value))
            strings[key] = *text;
        else
            ints[key] = std::get<int>(value);
    }
    Json root = Json::object();
    root["strings"] = std::move(strings);
    root["ints"] = std::move(ints);
    return json::Dump(root);
}

// Holds the text of the background save and the one worker thread that writes it. Writes of the
// file, in the background or not, take turns, and a text waiting for the worker is dropped when a
// newer one comes, so the file always ends with the newest text handed over.
struct Preferences::Background {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Text> pending;
    // True while either the worker or Save writes the file. It holds the turn while the mutex is
    // released.
    bool writing = false;
    bool stop = false;
    std::thread worker;
};

// The worker still writes a pending text before it ends, and it must be joined before the members
// it uses are destroyed.
Preferences::~Preferences() {
    if (background_) {
        {
            std::lock_guard lock(background_->mutex);
            background_->stop = true;
        }
        background_->wake.notify_all();
        background_->worker.join();
    }
    ReportBackgroundSaves();
}

std::optional<Preferences::Text> Preferences::SerializeForSave() const {
    try {
        // The count marks which state the text holds. If it is taken at 5 and a setter makes it 6
        // during the write, success records 5 and HasUnsavedChanges stays true.
        return Text{Serialize(), changes_};
    } catch (const Json::exception& error) {
        // A value that is not UTF-8 would make a file that no later start could read.
        Settle(changes_, "Preferences " + file_.string() + " not saved: " + error.what());
        return std::nullopt;
    }
}

bool Preferences::Save() const {
    const auto text = SerializeForSave();
    bool saved = false;
    if (text) {
        if (background_) {
            // Whatever waits for the worker is older than this; a write under way finishes first.
            std::unique_lock lock(background_->mutex);
            background_->pending.reset();
            background_->idle.wait(lock, [&] { return !background_->writing; });
            // Claims the turn before the lock is released, so the worker cannot start a write of
            // its own beside this one.
            background_->writing = true;
            lock.unlock();
            saved = Write(*text);
            lock.lock();
            background_->writing = false;
            background_->idle.notify_all();
            background_->wake.notify_all();
        } else {
            saved = Write(*text);
        }
    }
    ReportBackgroundSaves();
    return saved;
}

void Preferences::SaveInBackground() const {
    auto text = SerializeForSave();
    if (!text) return ReportBackgroundSaves();
    // The worker starts with the first background save and lives until the destructor. background_
    // is set before the thread starts, because the thread dereferences it at once.
    if (!background_) {
        background_ = std::make_unique<Background>();
        background_->worker = std::thread([this] { WriteInBackground(); });
    }
    {
        std::lock_guard lock(background_->mutex);
        background_->pending = std::move(*text);
    }
    background_->wake.notify_all();
}

void Preferences::WriteInBackground() const {
    Background& b = *background_;
    std::unique_lock lock(b.mutex);
    for (;;) {
        b.wake.wait(lock, [&] { return b.stop || (b.pending && !b.writing); });
        if (!b.pending || b.writing) return;  // stopping, nothing left to write
        // Moving the text out empties the slot, so a newer one can be handed over during this
        // write.
        const Text text = std::move(*b.pending);
        b.pending.reset();
        b.writing = true;
        lock.unlock();
        Write(text);
        lock.lock();
        b.writing = false;
        b.idle.notify_all();
    }
}

void Preferences::WaitForBackgroundSave() const {
    if (background_) {
        std::unique_lock lock(background_->mutex);
        // Both are tested, because a text handed over but not yet picked up leaves writing false.
        background_->idle.wait(lock, [&] { return !background_->pending && !background_->writing; });
    }
    ReportBackgroundSaves();
}

void Preferences::ReportBackgroundSaves() const {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard lock(outcomes_->mutex);
        // The lines are taken under the lock and logged after it, so a slow log does not hold up a
        // worker in Settle.
        lines.swap(outcomes_->lines);
    }
    for (const auto& [level, line] : lines) Log::Write(level, line);
}

bool Preferences::HasUnsavedChanges() const {
    std::lock_guard lock(outcomes_->mutex);
    // Counts are compared, not contents: a value set from 1 to 2 and back to 1 makes two changes
    // and is still unsaved.
    return outcomes_->savedChanges != changes_;
}

// Once a worker exists, the caller must hold the turn, with writing set, before it comes here.
bool Preferences::Write(const Text& text) const {
    const std::string failure = WriteFile(text.text);
    Settle(text.changes, failure);
    return failure.empty();
}

// Any thread: records what a write of the store at `changes` came to (no failure: it succeeded).
void Preferences::Settle(std::uint64_t changes, const std::string& failure) const {
    Outcomes& o = *outcomes_;
    std::lock_guard lock(o.mutex);
    if (failure.empty()) {
        o.savedChanges = std::max(o.savedChanges, changes);
        if (o.failedInARow > 0)
            o.lines.emplace_back(LogLevel::Info, "Preferences " + file_.string() + " saved, after " +
                                                     std::to_string(o.failedInARow) + " failed " +
                                                     (o.failedInARow == 1 ? "save" : "saves"));
        o.failedInARow = 0;
        o.lastFailure.clear();
        return;
    }
    ++o.failedInARow;
    // With failures A, A, B and then a success, the lines are A, B and "saved, after 3 failed
    // saves".
    if (failure != o.lastFailure) o.lines.emplace_back(LogLevel::Error, failure);
    o.lastFailure = failure;
}

// The folder may have gone while the game runs (deleted by hand, a cleaner); without it every
// later save would fail, so it is made again.
int Preferences::CreateTemporaryFile(std::string& temporary) const {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    const std::string pattern = (folder / TemporaryPattern()).string();
    temporary = pattern;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    // Only a missing folder leads to a second try; after other failures errno is left as it is for
    // WriteFile to report.
    if (fd >= 0 || errno != ENOENT) return fd;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // WriteFile takes the reason from errno, so the error of create_directories is put there.
        errno = error.value();
        return -1;
    }
    {
        std::lock_guard lock(outcomes_->mutex);
        outcomes_->lines.emplace_back(LogLevel::Warning, "The folder " + folder.string() +
                                                             " of the preferences had gone; made it again");
    }
    // The first call may have altered the name, and mkostemp needs the six X at its end again.
    temporary = pattern;
    return ::mkostemp(temporary.data(), O_CLOEXEC);
}

// Temporary file, sync, rename over the file, sync the folder. Gives what went wrong, or nothing.
std::string Preferences::WriteFile(const std::string& text) const {
    const std::string notSaved = "Preferences " + file_.string() + " not saved: ";
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    std::string temporary;
    const int fd = CreateTemporaryFile(temporary);
    if (fd < 0) return notSaved + "cannot create a temporary file: " + ErrnoText();
    const auto fail = [&](const std::string& what) {
        // The cause is read first because unlink may change errno. For the same reason fail is
        // called before close below.
        const std::string cause = ErrnoText();
        ::unlink(temporary.c_str());
        return notSaved + what + ": " + cause;
    };
    if (!WriteAll(fd, text)) {
        const std::string failure = fail("cannot write");
        ::close(fd);
        return failure;
    }
    // The data must be on disk before the rename, or a power cut could leave the file's name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        const std::string failure = fail("cannot sync");
        ::close(fd);
        return failure;
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), file_.c_str()) != 0) return fail("cannot replace the file");
    // The new file is already in place here, yet the returned text makes the write count as
    // failed: savedChanges is not advanced, and Save gives false.
    if (!SyncFolder(folder))
        return "Preferences " + file_.string() + " written, but its folder could not be synced: " + ErrnoText();
    return {};
}

}  // namespace engine

// fresh_start_test.cpp: the start of the program in a fresh process, with each allocation
// from the process's first to the first wait for input failing in a process of its own; and
// each way of closing, with each allocation from the closing input to the end of the
// process failing in turn.
//
// The processes are fresh_start_child (see there); the walk is split into shards that ctest
// runs side by side. Each start must end as the program's start-up reports the failure of
// its stage: before a window can exist, status -3 and one line on standard error; when the
// main window cannot be made, the boxes of the class library (and of the list box, for its
// arrays) and status -3; or a program that works, whose OK writes its list back.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kShards = 8;

struct ChildRun {
    int exitCode = -1; // -1 when the process did not exit by itself
    int count = -1;
    bool failed = false;
    bool hung = false;
    int repeats = 0; // closing input the user gave again
    std::vector<std::string> boxes;
    bool dialogShown = false;
    std::vector<std::string> listTexts;
    int status = 0;
    int table = -1;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// Runs the child with allocation k failing (-1: counting), the boxes answered No when asked;
// with a way of closing, allocation k counts from the closing input.
ChildRun runChild(int k, bool answerNo, const std::string& closing = "") {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("QV_FAIL_ALLOCATION=" + std::to_string(k));
    if (answerNo) env.push_back("QV_ANSWER_NO=1");
    if (!closing.empty()) env.push_back("QV_CLOSE=" + closing);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char path[] = QV_FRESH_START_CHILD;
    char* argv[] = {path, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    ChildRun run;
    // Standard error is small; read it after standard output has been read to its end.
    const std::string output = readAll(out[0]);
    run.err = readAll(err[0]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << path;
        return run;
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) run.exitCode = WEXITSTATUS(wstatus);
    for (const std::string& line : split(output, '\n')) {
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "count") run.count = std::stoi(value);
        if (key == "failed") run.failed = value == "1";
        if (key == "hung") run.hung = true;
        if (key == "repeated") ++run.repeats;
        if (key == "box") run.boxes.push_back(value);
        if (key == "dialog") {
            run.dialogShown = true;
            run.listTexts = split(value, ',');
        }
        if (key == "status") run.status = std::stoi(value);
        if (key == "table") run.table = std::stoi(value);
    }
    return run;
}

std::string errorBox(int code) {
    return "QUORVALENT|Error received: error code = " + std::to_string(code) + "~OK to proceed ?";
}

// The ways the class library reports a main window that was not made, as the user sees
// them when answering Yes; after No the quit request it posts ends the box for -3 before it
// shows.
std::vector<std::vector<std::string>> reports(bool answerNo) {
    std::vector<std::vector<std::string>> ways = {{errorBox(-3)}, {errorBox(-1)}, {errorBox(-4)}};
    for (int code : {-5, -6}) {
        if (answerNo)
            ways.push_back({errorBox(code)});
        else
            ways.push_back({errorBox(code), errorBox(-3)});
    }
    // An array of the list box that could not be had is reported by the list box first,
    // and leaves the class library short of memory.
    for (const char* array : {"NO COLORREF MEMORY", "NO LIST RECT MEMORY"}) {
        std::vector<std::string> way = {std::string("MEMORY ERROR|") + array, errorBox(-6)};
        if (!answerNo) way.push_back(errorBox(-3));
        ways.push_back(way);
    }
    return ways;
}

const std::vector<std::string> BuiltInTexts = {"60.7%", "50.0%", "36.8%", "13.5%"};

// Whether texts are the built-in list, or that list less one item its insertion declined.
bool builtInOrOneLess(const std::vector<std::string>& texts) {
    if (texts == BuiltInTexts) return true;
    if (texts.size() + 1 != BuiltInTexts.size()) return false;
    return std::includes(BuiltInTexts.begin(), BuiltInTexts.end(), texts.begin(), texts.end(),
                         std::greater<>());
}

class FreshStartUnderFailingAllocations : public testing::TestWithParam<int> {};

TEST_P(FreshStartUnderFailingAllocations, EachAllocationEndsAsItsStageReportsIt) {
    const ChildRun counted = runChild(-1, false);
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    ASSERT_GT(counted.count, 0);
    ASSERT_TRUE(counted.dialogShown);
    ASSERT_EQ(counted.listTexts, BuiltInTexts);
    ASSERT_EQ(counted.status, 0);
    ASSERT_EQ(counted.table, 4);
    const int count = counted.count;
    RecordProperty("positions", count);

    for (int k = GetParam(); k < count; k += kShards) {
        const bool answerNo = (k / kShards) % 2 == 1;
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count) +
                     " fails, boxes answered " + (answerNo ? "No" : "Yes"));
        const ChildRun run = runChild(k, answerNo);
        EXPECT_EQ(run.exitCode, 0) << "the process ended by a signal or an abort\n" << run.err;
        EXPECT_TRUE(run.failed) << "the allocation is made before the first wait";
        EXPECT_FALSE(run.hung);
        if (!run.boxes.empty()) {
            const auto ways = reports(answerNo);
            EXPECT_NE(std::find(ways.begin(), ways.end(), run.boxes), ways.end())
                << "boxes that no failure report explains: " << testing::PrintToString(run.boxes);
            EXPECT_FALSE(run.dialogShown);
            // Without the class library's entry for window procedures, -4 is all there is.
            EXPECT_EQ(run.status, run.boxes == std::vector{errorBox(-4)} ? -4 : -3);
            EXPECT_EQ(run.err, "");
        } else if (run.dialogShown) {
            EXPECT_TRUE(builtInOrOneLess(run.listTexts)) << testing::PrintToString(run.listTexts);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.table, static_cast<int>(run.listTexts.size())) << "OK writes the list";
            EXPECT_EQ(run.err, "");
        } else {
            // Before any window could exist.
            EXPECT_EQ(run.status, -3);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.err.back(), '\n');
        }
        if (run.status != 0) {
            EXPECT_EQ(run.table, 4) << "the table stays as it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FreshStartUnderFailingAllocations, testing::Range(0, kShards));

// However the memory goes while the dialog closes, the process ends with status 0, and the
// table holds the added level exactly when OK or Enter closed it.
class FreshClosingUnderFailingAllocations : public testing::TestWithParam<const char*> {};

TEST_P(FreshClosingUnderFailingAllocations, EachAllocationFailsAndTheProgramStillEnds) {
    const std::string way = GetParam();
    const int written = way == "ok" || way == "enter" ? 5 : 4;
    const ChildRun counted = runChild(-1, false, way);
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    ASSERT_EQ(counted.status, 0);
    ASSERT_EQ(counted.table, written);
    ASSERT_EQ(counted.repeats, 0);
    ASSERT_FALSE(counted.hung);
    ASSERT_GE(counted.count, 0);
    RecordProperty("positions", counted.count);
    for (int k = 0; k < counted.count; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(counted.count) +
                     " fails");
        const ChildRun run = runChild(k, false, way);
        EXPECT_EQ(run.exitCode, 0) << "the process ended by a signal or an abort\n" << run.err;
        EXPECT_TRUE(run.failed);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.table, written);
        EXPECT_EQ(run.err, "");
        EXPECT_LE(run.repeats, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FreshClosingUnderFailingAllocations,
                         testing::Values("ok", "enter", "cancel", "esc", "altf4", "close", "quit"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

// The command line: help lists every command with its arguments, a command line that cannot be
// read ends the app with one line and status 2, and build takes its -o before or after the
// description.
#include <gtest/gtest.h>

#include <filesystem>
#include "app_run.h"

namespace {

TEST(CommandLine, HelpShowsEveryCommandAndItsArguments) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    } cases[] = {
        {{"help"}, {"classes", "build", "info", "params", "demo", "--module PATH"}},
        {{"--help"}, {"classes", "build", "info", "params", "demo", "--module PATH"}},
        {{"build", "--help"}, {"DESC", "-o SCENE"}},
        {{"params", "--help"}, {"SCENE", "NODE"}},
        {{"demo", "-h"}, {"DESC", "OUTDIR"}},
        {{"ui", "--help"}, {"SCENE", "NODE", "--map SLOT", "--save SCENE", "choose ROLLOUT", "pick colour R G B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        AppRun run = RunApp(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        for (const std::string& word : c.shown) EXPECT_NE(run.out.find(word), std::string::npos) << run.out;
    }
}

TEST(CommandLine, UnreadableCommandLineGivesOneLineAndStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* expected;  // words the error line must hold
    } cases[] = {
        {{}, "no command"},
        {{"frobnicate"}, "frobnicate"},
        {{"classes", "extra"}, "extra"},
        {{"build", "scene.json"}, "-o"},
        {{"build", "scene.json", "-o"}, "-o"},
        {{"info"}, "SCENE"},
        {{"params", "scene.orvscene"}, "NODE"},
        {{"demo", "scene.json", "out", "more"}, "more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        AppRun run = RunApp(c.args);
        EXPECT_TRUE(FailedWithOneLine(run, 2, c.expected));
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, BuildTakesItsOutputBeforeTheDescription) {
    ScratchDir dir;
    WriteFile(dir / "scene.json",
              R"({"nodes": [{"name": "a", "object": {"shape": [[0, 0, 0], [1, 0, 0]]}}]})");
    AppRun run = RunApp({"build", "-o", dir / "scene.orvscene", dir / "scene.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "scene.orvscene"));
}

}  // namespace

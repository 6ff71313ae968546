#pragma once
// The ui command run as the user runs it: on a scene built from a description in a scratch
// folder, with a script, writing its picture and the scene it saves beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include "app_run.h"

class UiRun : public ::testing::Test {
protected:
    // Builds scene.orvscene from the description and keeps its bytes.
    void BuildScene(const char* description) {
        WriteFile(dir / "scene.json", description);
        AppRun built = RunApp({"build", dir / "scene.json", "-o", dir / "scene.orvscene"});
        ASSERT_EQ(built.status, 0) << built.err;
        scene = ReadFile(dir / "scene.orvscene");
    }

    // `ui scene.orvscene ARGS... -o panel.png --script script.ui --save out.orvscene`.
    AppRun Ui(std::vector<std::string> args, const std::string& script) {
        WriteFile(dir / "script.ui", script);
        args.insert(args.begin(), {"ui", dir / "scene.orvscene"});
        args.insert(args.end(), {"-o", dir / "panel.png", "--script", dir / "script.ui", "--save", dir / "out.orvscene"});
        return RunApp(args);
    }

    // Whether the run failed with one line holding expected and left the scene as it was and wrote
    // neither the picture nor the saved scene.
    ::testing::AssertionResult FailedAndWroteNothing(const AppRun& run, const std::string& expected) {
        ::testing::AssertionResult failed = FailedWithOneLine(run, 1, expected);
        if (!failed) return failed;
        if (std::filesystem::exists(dir / "out.orvscene") || std::filesystem::exists(dir / "panel.png"))
            return ::testing::AssertionFailure() << "it wrote its outputs";
        if (ReadFile(dir / "scene.orvscene") != scene) return ::testing::AssertionFailure() << "the scene changed";
        return ::testing::AssertionSuccess();
    }

    ScratchDir dir;
    std::string scene;
};

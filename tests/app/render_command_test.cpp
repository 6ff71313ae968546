// orvalis_app render as a user runs it: the picture it writes, and the bad sizes, thread counts
// and scenes it refuses in one line without writing anything.
#include <gtest/gtest.h>
#include <png.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>
#include "app_run.h"
#include "host_interface.h"
#include "host_window_classes.h"
#include "render_command.h"

namespace {

// A red square of 4 × 4 units facing a camera 10 units in front of it.
const char* kDescription = R"({"camera": {"position": [0, -10, 0], "target": [0, 0, 0], "fov": 45},
  "nodes": [{"name": "wall", "wire_color": [200, 40, 40],
             "object": {"mesh": {"verts": [[-2, 0, -2], [2, 0, -2], [2, 0, 2], [-2, 0, 2]],
                                 "faces": [[0, 1, 2], [0, 2, 3]]}}}]})";

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(unsigned x, unsigned y) const { return &rgb[(y * width + x) * 3]; }
};

Picture readPng(const std::string& path) {
    Picture picture;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return picture;
    png.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, picture.rgb.data(), 0, nullptr)) return picture;
    picture.width = png.width;
    picture.height = png.height;
    return picture;
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(dir / "wall.json", kDescription); }
    ScratchDir dir;
};

TEST_F(RenderCommand, WritesThePictureOfTheDescriptionThroughItsCamera) {
    const AppRun run = RunApp({"render", dir / "wall.json", "-o", dir / "wall.png", "--size", "40x30", "--threads", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = readPng(dir / "wall.png");
    ASSERT_EQ(picture.width, 40u);
    ASSERT_EQ(picture.height, 30u);
    // The wall fills the middle in its wire colour; the corners show the background.
    const unsigned char* middle = picture.At(20, 15);
    EXPECT_GT(middle[0], 150);
    EXPECT_NEAR(middle[1] * 5, middle[0], 5);
    EXPECT_NEAR(middle[2], middle[1], 1);
    const unsigned char* corner = picture.At(0, 0);
    EXPECT_EQ(std::vector<int>(corner, corner + 3), (std::vector<int>{56, 61, 71}));
}

TEST_F(RenderCommand, RendersASceneFileBesideItUnderItsOwnName) {
    ASSERT_EQ(RunApp({"build", dir / "wall.json", "-o", dir / "wall.orvscene"}).status, 0);
    const AppRun run = RunApp({"render", dir / "wall.orvscene", "--size", "16x16"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readPng(dir / "wall.png").width, 16u);
}

TEST_F(RenderCommand, RefusesBadInputInOneLineAndWritesNothing) {
    WriteFile(dir / "blind.json", R"({"camera": {"position": [1, 1, 1], "target": [1, 1, 1]}, "nodes": []})");
    WriteFile(dir / "wide.json", R"({"camera": {"position": [0, 0, 1], "target": [0, 0, 0], "fov": 180}, "nodes": []})");
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"--size", "0x10"}, "--size must be WIDTHxHEIGHT"},
        {{"--size", "64"}, "--size must be WIDTHxHEIGHT"},
        {{"--size", "16385x10"}, "--size must be WIDTHxHEIGHT"},
        {{"--size", "10x10x10"}, "--size must be WIDTHxHEIGHT"},
        {{"--threads", "0"}, "--threads must be a whole number"},
        {{"--threads", "257"}, "--threads must be a whole number"},
        {{"--threads", "2.5"}, "--threads must be a whole number"},
        {{"SCENE", dir / "missing.json"}, "missing.json"},
        {{"SCENE", dir / "blind.json"}, "camera: \"position\" and \"target\" must be distinct"},
        {{"SCENE", dir / "wide.json"}, "\"fov\" must be a number of degrees above 0 and below 180"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", dir / "wall.json", "-o", dir / "out.png"};
        if (c.args[0] == "SCENE") args[1] = c.args[1];
        else args.insert(args.end(), c.args.begin(), c.args.end());
        const AppRun run = RunApp(args);
        EXPECT_TRUE(FailedWithOneLine(run, 1, c.expected)) << c.args[0] << ' ' << c.args[1];
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png")) << c.args[0] << ' ' << c.args[1];
    }
    EXPECT_TRUE(FailedWithOneLine(RunApp({"render", dir / "wall.json", "-o", dir / "wall.json"}), 1,
                                  "it is the command's input"));
}

TEST_F(RenderCommand, CtrlCStopsTheRenderWithOneLineAndWritesNothing) {
    // Large enough to take seconds on one worker; Ctrl-C comes as soon as the render has begun.
    const pid_t pid = StartApp({"render", dir / "wall.json", "-o", dir / "wall.png", "--size", "4000x1000",
                                "--threads", "1"},
                               "/dev/null", dir / "err");
    ASSERT_GT(pid, 0);
    while (ReadFile(dir / "err").find("Rendering") == std::string::npos) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the app ended before rendering: " << ReadFile(dir / "err");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadFile(dir / "err");
    EXPECT_NE(err.find("cancel requested"), std::string::npos) << err;
    EXPECT_NE(err.find("orvalis_app: render cancelled: nothing written"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "wall.png"));
}

// The cancel request as the first Ctrl-C leaves it, made in process at a chosen moment: before the
// command starts (so while the scene loads and its geometry is built), or once the last row is
// shaded (so while the picture is encoded and written). Either way nothing is written.
TEST_F(RenderCommand, ACancelBeforeTheRowsOrAfterThemWritesNothing) {
    RegisterHostWindowClasses();
    for (const bool beforeRows : {true, false}) {
        SCOPED_TRACE(beforeRows ? "before the rows" : "after the rows");
        if (beforeRows) TheHost().SetCancel(TRUE);
        bool rendering = false;
        TheHost().Progress().SetListener([&rendering](const ProgressEvent& e) {
            if (e.kind == ProgressEvent::Start) rendering = e.title == _M("Rendering");
            if (e.kind == ProgressEvent::End && rendering) TheHost().SetCancel(TRUE);
        });
        testing::internal::CaptureStderr();
        const int status =
            RenderScene(AppOptions{ORVALIS_MODULE_PATH}, {dir / "wall.json", dir / "wall.png", "16x16", "2"});
        const std::string err = testing::internal::GetCapturedStderr();
        TheHost().Progress().SetListener(nullptr);
        TheHost().ResetScene();
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("render cancelled: nothing written"), std::string::npos) << err;
        EXPECT_TRUE(FolderContent(dir / "") == (std::map<std::string, std::string>{{"wall.json", kDescription}}));
    }
}

// Faults found before any row: an output folder that takes no file, and a picture larger than the
// memory, said in words.
TEST_F(RenderCommand, AnOutputThatCannotBeWrittenFailsBeforeTheRender) {
    EXPECT_TRUE(FailedWithOneLine(RunApp({"render", dir / "wall.json", "-o", dir / "none/wall.png", "--size", "16x16"}),
                                  1, "cannot write into the folder " + dir / "none"));
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit leaves";
#else
    const rlim_t twoGiB = rlim_t{2} << 30;
    const AppRun run = RunApp({"render", dir / "wall.json", "-o", dir / "wall.png", "--size", "16384x16384"},
                              {{RLIMIT_AS, twoGiB}, {RLIMIT_DATA, twoGiB}});
    EXPECT_TRUE(FailedWithOneLine(run, 1, "not enough memory for a 16384x16384 picture"));
    EXPECT_FALSE(std::filesystem::exists(dir / "wall.png"));
#endif
}

}  // namespace

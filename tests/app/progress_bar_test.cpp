// The terminal bar shows each progress stage with its title, and the first Ctrl-C becomes the
// host's cancel request.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sstream>
#include "host_interface.h"
#include "progress_bar.h"

namespace {

TEST(ProgressBar, DrawsEachStageWithItsTitle) {
    std::ostringstream out;
    {
        ProgressBar bar(out, true);
        GetCOREInterface()->ProgressStart(_M("Surface Building"), TRUE, nullptr, nullptr);
        GetCOREInterface()->ProgressUpdate(50);
        GetCOREInterface()->ProgressEnd();
        GetCOREInterface()->ProgressStart(_M("Mesh Building"), TRUE, nullptr, nullptr);
        GetCOREInterface()->ProgressEnd();
    }
    std::string text = out.str();
    const std::string half = std::string(20, '#') + std::string(20, ' '), full(40, '#');
    EXPECT_NE(text.find("\rSurface Building [" + half + "] 50%"), std::string::npos) << text;
    // Each stage's line ends with the time it took.
    for (std::string title : {"Surface Building", "Mesh Building"})
        EXPECT_TRUE(std::regex_search(text, std::regex("\r" + title + " \\[" + full + "\\] 100% \\d+\\.\\d\\d s\n")))
            << text;

    std::ostringstream plain;
    {
        ProgressBar bar(plain, false);
        GetCOREInterface()->ProgressStart(_M("Mesh Building"), TRUE, nullptr, nullptr);
        GetCOREInterface()->ProgressUpdate(30);
        GetCOREInterface()->ProgressEnd();
    }
    EXPECT_TRUE(std::regex_match(plain.str(), std::regex("Mesh Building\\.\\.\\. done in \\d+\\.\\d\\d s\n")))
        << plain.str();
}

TEST(ProgressBar, FirstInterruptRequestsCancel) {
    std::ostringstream out;
    TheHost().SetCancel(FALSE);
    {
        ProgressBar bar(out, true);
        std::raise(SIGINT);
        EXPECT_TRUE(TheHost().GetCancel());
    }
    TheHost().SetCancel(FALSE);
    // Once the bar is gone, SIGINT is handled as before it came.
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace

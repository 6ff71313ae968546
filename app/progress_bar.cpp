/*
 * Shows the host's progress events as a terminal bar and maps SIGINT to the host's cancel flag.
 * The constructor installs both the listener and the handler, keeping the previous SIGINT action,
 * and the destructor restores both. The member shown is shared by onEvent and draw: it tells
 * whether a stage line is open and lets draw skip redrawing an unchanged percentage.
 */
#include "progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include "host_interface.h"
#include "host_strings.h"

namespace {

constexpr int kBarWidth = 40;

struct sigaction previousAction;

// Storing the host's cancel flag is a single word write, the same store the cancel button makes.
// The handler resets itself, so a second Ctrl-C stops the program the usual way.
void onInterrupt(int) {
    TheHost().SetCancel(TRUE);
    constexpr char note[] = "\ncancel requested (Ctrl-C again to stop at once)\n";
    // Only write is used here because stream output is not async-signal-safe. The expression
    // sizeof note - 1 leaves out the terminating NUL.
    ssize_t ignored = write(STDERR_FILENO, note, sizeof note - 1);
    (void)ignored;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& o, bool isInteractive) : out(o), interactive(isInteractive) {
    TheHost().Progress().SetListener([this](const ProgressEvent& e) { onEvent(e); });
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousAction);
}

ProgressBar::~ProgressBar() {
    sigaction(SIGINT, &previousAction, nullptr);
    TheHost().Progress().SetListener(nullptr);
}

void ProgressBar::onEvent(const ProgressEvent& e) {
    switch (e.kind) {
        case ProgressEvent::Start:
            // A Start that arrives while a stage is still open first ends that line, so the new
            // title does not overwrite it.
            if (shown >= 0) out << '\n';
            title = ToUtf8(e.title);
            shown = -1;
            clock.Restart();
            draw(0);
            break;
        case ProgressEvent::Update:
            draw(std::clamp(e.percent, 0, 100));
            break;
        case ProgressEvent::End:
            // An End with no open stage prints nothing.
            if (shown < 0) break;
            if (interactive) draw(100);
            out << (interactive ? " " : " done in ") << clock.Text() << '\n' << std::flush;
            shown = -1;
            break;
    }
}

void ProgressBar::draw(int percent) {
    if (percent == shown) return;
    if (!interactive) {
        // A non-interactive bar prints the title only on the first draw of a stage and never
        // prints percentages.
        if (shown < 0) out << title << "..." << std::flush;
        shown = percent;
        return;
    }
    shown = percent;
    // Example: 37% gives 37 * 40 / 100 = 14 hashes followed by 26 spaces.
    int filled = percent * kBarWidth / 100;
    out << '\r' << title << " [" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] "
        << percent << '%' << std::flush;
}

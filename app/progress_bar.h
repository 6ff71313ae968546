#pragma once
// The terminal face of the host's progress bar: one line per stage with its title, redrawn in
// place while the stage runs and closed with the time the stage took. While a bar is installed, the first Ctrl-C asks the host to cancel,
// as the progress dialog's cancel button would; a second Ctrl-C ends the program.
#include <ostream>
#include <string>
#include "stopwatch.h"

struct ProgressEvent;

class ProgressBar {
public:
    // Listens to the host's progress events and takes over SIGINT until destroyed. An interactive
    // bar redraws one line in place; otherwise each stage prints its title once and its end.
    ProgressBar(std::ostream& out, bool interactive);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

private:
    void onEvent(const ProgressEvent& e);
    void draw(int percent);

    std::ostream& out;
    bool interactive;
    std::string title;
    int shown = -1;  // the percentage on screen, -1 when no stage is open
    Stopwatch clock;  // since the open stage started
};

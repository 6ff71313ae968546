// orvalis_app: the stand-in host on the command line.
#include <csignal>
#include <exception>
#include <new>
#include "command_line.h"
#include "commands.h"
#include "host_window_classes.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which the saves report and clean up
    // after, instead of the signal ending the app without a word and leaving its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    RegisterHostWindowClasses();
    // The commands report what they foresee; anything else still ends the app with one line.
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to finish the command");
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("stopped by an unknown failure");
    }
}

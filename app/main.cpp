// orvalis_app: the stand-in host on the command line.
#include <exception>
#include "command_line.h"
#include "commands.h"
#include "host_window_classes.h"

int main(int argc, char** argv) {
    RegisterHostWindowClasses();
    // The commands report what they foresee; anything else still ends the app with one line.
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("stopped by an unknown failure");
    }
}

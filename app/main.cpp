// orvalis_app: the stand-in host on the command line. This file only reads the command line and
// hands over to the subcommand.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>
#include "commands.h"
#include "progress_bar.h"

namespace {

constexpr const char* kUsage =
    "usage: orvalis_app [--module PATH] COMMAND ...\n"
    "  classes                       list the module's classes\n"
    "  build DESC.json -o SCENE      build the scene a description gives and save it\n"
    "  info SCENE                    list a scene file's nodes and objects\n"
    "  params SCENE NODE             print the parameters of a node's object\n"
    "  demo DESC.json OUTDIR         list classes, build, save, load back and print\n"
    "The module is orvalis.so beside the program unless --module names another.\n";

int dispatch(const AppOptions& options, const std::vector<std::string>& args) {
    const std::string& command = args[0];
    std::size_t n = args.size();
    if (command == "classes" && n == 1) return ListClasses(options);
    if (command == "build" && n == 4 && args[2] == "-o") return BuildSceneFile(options, args[1], args[3]);
    if (command == "build" && n == 4 && args[1] == "-o") return BuildSceneFile(options, args[3], args[2]);
    if (command == "info" && n == 2) return ShowScene(options, args[1]);
    if (command == "params" && n == 3) return ShowParams(options, args[1], args[2]);
    if (command == "demo" && n == 3) return RunDemo(options, args[1], args[2]);
    if (command == "help" && n == 1) {
        std::cout << kUsage;
        return 0;
    }
    Fail("bad command line: " + command + " (see orvalis_app help)");
    return 2;
}

int run(int argc, char** argv) {
    AppOptions options;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--module" && i + 1 < argc) {
            options.modulePath = argv[++i];
            continue;
        }
        args.push_back(arg);
    }
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    ProgressBar progress(std::cerr, isatty(STDERR_FILENO) != 0);
    return dispatch(options, args);
}

}  // namespace

int main(int argc, char** argv) {
    // The commands report what they foresee; anything else still ends the app with one line.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        return Fail("stopped by an unknown failure");
    }
}

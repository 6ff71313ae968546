/*
 * Builds the program's command line from the kCommands table with CLI11 and runs the one
 * subcommand given. Each table entry becomes a subcommand whose arguments fill one slot each of a
 * per-command string vector, in the order the entry lists them. The entry's run function then
 * receives those strings together with the shared AppOptions. Parse errors become exit status 2,
 * help prints the full command list, and otherwise the parsed subcommand's run result is the exit
 * status.
 */
#include "command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>
#include "commands.h"
#include "generate_command.h"
#include "create_command.h"
#include "view_command.h"
#include "progress_bar.h"
#include "ui_command.h"
#include "render_command.h"

namespace {

using Values = std::vector<std::string>;

struct Argument {
    const char* name;   // an option when it starts with '-', otherwise a positional argument
    const char* value;  // how help names an option's value
    const char* help;
    // An optional argument may be left out (its value stays empty); a flag takes no value and
    // reads "1" when given.
    enum Kind { Required, Optional, Flag } kind = Required;
};

struct Command {
    const char* name;
    const char* help;
    std::vector<Argument> arguments;
    int (*run)(const AppOptions& options, const Values& values);  // values in the order of arguments
    const char* footer = "";  // more help, below the arguments
};

const Argument kDescription{"DESC", "", "Scene description (JSON)"};
const Argument kScene{"SCENE", "", "Scene file to read"};

// Each run lambda indexes v by the position of the argument in its entry, so reordering arguments
// means renumbering the indices. For example, ui passes v[0] to v[5] for its six arguments, and
// view turns its fourth argument, the --hardware flag, into a bool by testing for the "1" that
// slot gets when the flag is given.
const Command kCommands[] = {
    {"classes", "List the module's classes", {},
     [](const AppOptions& o, const Values&) { return ListClasses(o); }},
    {"build", "Build the scene a description gives and save it",
     {kDescription, {"-o", "SCENE", "Scene file to write"}},
     [](const AppOptions& o, const Values& v) { return BuildSceneFile(o, v[0], v[1]); }},
    {"info", "List a scene file's nodes and objects", {kScene},
     [](const AppOptions& o, const Values& v) { return ShowScene(o, v[0]); }},
    {"params", "Print the parameters of a node's object", {kScene, {"NODE", "", "Name of the node"}},
     [](const AppOptions& o, const Values& v) { return ShowParams(o, v[0], v[1]); }},
    {"demo", "List the classes, build the description, save it into OUTDIR, load it back and print it",
     {kDescription, {"OUTDIR", "", "Folder for the scene file"}},
     [](const AppOptions& o, const Values& v) { return RunDemo(o, v[0], v[1]); }},
    {"ui",
     "Open a node's rollouts (or a map of its material in the material editor), work them by a script and "
     "write them as a picture",
     {kScene, {"NODE", "", "Node whose object's rollouts open"},
      {"-o", "PNG", "Picture of the command panel (of the material editor with --map)", Argument::Optional},
      {"--script", "FILE", "User actions to carry out", Argument::Optional},
      {"--save", "SCENE", "Scene file to write afterwards", Argument::Optional},
      {"--map", "SLOT", "Open the map in this slot of the node's material instead (diffuse, bump)", Argument::Optional}},
     [](const AppOptions& o, const Values& v) { return ShowObjectUi(o, {v[0], v[1], v[2], v[3], v[4], v[5]}); },
     kUiScriptHelp},
    {"generate",
     "Build the description, generate every terrain, save the scene and the meshes (OBJ, glTF) into OUTDIR, "
     "draped ones too",
     {kDescription, {"-o", "OUTDIR", "Folder for the scene file and the meshes (default: out)", Argument::Optional}},
     [](const AppOptions& o, const Values& v) { return GenerateTerrains(o, v[0], v[1]); }},
    {"render", "Render a scene description or a scene file into a PNG picture",
     {{"SCENE", "", "Scene description (.json, with an optional \"camera\") or scene file"},
      {"-o", "PNG", "Picture to write (default: SCENE with .png in place of its extension)", Argument::Optional},
      {"--size", "WxH", "Picture size in pixels (default: 640x480)", Argument::Optional},
      {"--threads", "N", "Worker threads, 1 to 256 (default: one per core)", Argument::Optional}},
     [](const AppOptions& o, const Values& v) { return RenderScene(o, {v[0], v[1], v[2], v[3]}); }},
    {"view", "Draw the top and perspective viewports of a scene file side by side into a PNG",
     {kScene, {"-o", "PNG", "Picture to write", Argument::Required},
      {"--selected", "NODE", "Node shown selected", Argument::Optional},
      {"--hardware", "", "Draw meshes as the hardware viewport does", Argument::Flag}},
     [](const AppOptions& o, const Values& v) { return ViewScene(o, v[0], v[1], v[2], !v[3].empty()); }},
    {"create", "Place a terrain object with a click and a drag in the top viewport and save the scene",
     {kScene, {"-o", "SCENE2", "Scene file to write"}, {"--click", "X,Y", "Where the button goes down"},
      {"--drag", "X,Y", "Where it is released"}},
     [](const AppOptions& o, const Values& v) { return CreateByMouse(o, v[0], v[1], v[2], v[3]); }},
};

// Prints the reason through Fail, which escapes control characters. It then answers 2 rather than
// Fail's 1, so an unreadable command line has its own status.
int badCommandLine(const std::string& reason) {
    Fail(reason + " (see orvalis_app help)");
    return 2;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app("The stand-in host: loads a plug-in module and drives it as the host would.", "orvalis_app");
    app.footer("The module is orvalis.so beside the program unless --module names another.");
    AppOptions options;
    // As ever, --module may also follow the command, and the last one given counts.
    app.add_option("--module", options.modulePath, "Plug-in module to load")
        ->type_name("PATH")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // fallthrough is what lets the main app take --module after the command name.
    // require_subcommand(0, 1) accepts at most one command; when none is given, that is reported
    // below as "no command given".
    app.fallthrough();
    app.require_subcommand(0, 1);
    CLI::App* help = app.add_subcommand("help", "List the commands");
    std::vector<CLI::App*> subcommands;
    // Sized once, before any reference into it is taken. The flag callbacks and add_option keep
    // references to these strings, which a later resize would leave dangling.
    std::vector<Values> values(std::size(kCommands));
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        const Command& c = kCommands[i];
        subcommands.push_back(app.add_subcommand(c.name, c.help));
        subcommands[i]->footer(c.footer);
        values[i].resize(c.arguments.size());
        for (std::size_t a = 0; a < c.arguments.size(); ++a) {
            const Argument& arg = c.arguments[a];
            if (arg.kind == Argument::Flag) {
                std::string& value = values[i][a];
                // A flag has no value to bind, so its callback writes "1" into its slot; an absent
                // flag leaves the slot empty.
                subcommands[i]->add_flag_callback(arg.name, [&value] { value = "1"; }, arg.help);
                continue;
            }
            subcommands[i]->add_option(arg.name, values[i][a], arg.help)
                ->required(arg.kind == Argument::Required)
                ->type_name(arg.value);
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 signals --help by throwing an error whose exit code is Success; app.exit prints
        // the help and returns 0 for it.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        return badCommandLine(e.what());
    }
    if (help->parsed()) {
        // The app's own help would show the help of the command parsed, which is this one.
        std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
        return 0;
    }
    // Created before the command runs and destroyed after it returns; it is told whether stderr is
    // a terminal.
    ProgressBar progress(std::cerr, isatty(STDERR_FILENO) != 0);
    // At most one subcommand can have parsed, so the first match is the command given; reaching
    // the end means none was.
    for (std::size_t i = 0; i < subcommands.size(); ++i)
        if (subcommands[i]->parsed()) return kCommands[i].run(options, values[i]);
    return badCommandLine("no command given");
}

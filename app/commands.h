#pragma once
// The app's subcommands. Each loads the module, prints what it finds on stdout and answers the
// exit status: 0 when all went well, otherwise 1 after one line on stderr saying what went wrong.
#include <string>

struct AppOptions {
    std::string modulePath;  // empty: the module beside the program
};

// The module's description and its classes.
int ListClasses(const AppOptions& options);
// Builds the scene a description gives and saves it to sceneFile.
int BuildSceneFile(const AppOptions& options, const std::string& description, const std::string& sceneFile);
// Loads a scene file and lists its nodes, their objects and sizes.
int ShowScene(const AppOptions& options, const std::string& sceneFile);
// Loads a scene file and prints the parameters of one node's object.
int ShowParams(const AppOptions& options, const std::string& sceneFile, const std::string& node);
// The main job: list the classes, build the description, save it into outDir, load it back and
// print what it holds.
int RunDemo(const AppOptions& options, const std::string& description, const std::string& outDir);

class ModuleHost;
class INode;

// The module the options name, or the one beside the program: an input of every command.
std::string AppModulePath(const AppOptions& options);
bool LoadAppModule(const AppOptions& options, ModuleHost& module, std::string& error);
// The node of the loaded scene with that name; null, with the reason, when there is none.
INode* FindSceneNode(const std::string& name, std::string& error);

// Prints "orvalis_app: <message>" on stderr and answers the failure status.
int Fail(const std::string& message);

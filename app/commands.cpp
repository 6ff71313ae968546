/*
 * Implements the app's subcommands on top of the host. Each loads the plug-in module into a local
 * ModuleHost, then reads or builds a scene through the host's global scene and prints results on
 * stdout. Failures travel as a reason string through chained calls that stop at the first false,
 * and Fail turns the reason into one escaped stderr line and status 1. RunDemo chains the other
 * steps: build and save, reset the host's scene, load the file back and print the module's
 * objects.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include "class_directory.h"
#include "class_list.h"
#include "file_checks.h"
#include "host_interface.h"
#include "host_strings.h"
#include "module_host.h"
#include "param_printer.h"
#include "scene_description.h"
#include "scene_file.h"
#include "scene_info.h"

namespace {

bool buildAndSave(const AppOptions& options, const std::string& description, const std::string& sceneFile,
                  std::string& error) {
    Json json;
    // Paths are checked before the description is read, so a bad output path fails before any
    // scene is built. Only BuildScene's reason gets the description's path in front.
    if (!CheckCommandFiles({AppModulePath(options), description}, {sceneFile}, error) ||
        !ReadDescription(description, json, error))
        return false;
    if (!BuildScene(json, error)) {
        error = description + ": " + error;
        return false;
    }
    return SaveScene(sceneFile, error);
}

// Whether the node's object is of one of the module's classes.
bool madeByModule(INode* node, const ModuleHost& module) {
    Object* object = node->GetObjectRef();
    if (!object) return false;
    // Finds the descriptor for the object's super class and class ID, then compares descriptor
    // pointers with the module's list.
    ClassDesc* cd = TheClassDirectory().Find(object->SuperClassID(), object->ClassID());
    return std::find(module.Classes().begin(), module.Classes().end(), cd) != module.Classes().end();
}

void printModuleObjects(std::ostream& out, const ModuleHost& module) {
    for (INode* node : TheHost().Scene().Nodes())
        if (madeByModule(node, module)) PrintParams(out, node);
}

}  // namespace

std::string AppModulePath(const AppOptions& options) {
    return options.modulePath.empty() ? DefaultModulePath() : options.modulePath;
}

bool LoadAppModule(const AppOptions& options, ModuleHost& module, std::string& error) {
    return module.Load(AppModulePath(options), error);
}

INode* FindSceneNode(const std::string& name, std::string& error) {
    INode* node = TheHost().GetINodeByName(ToMSTR(name).c_str());
    if (!node) error = "the scene has no node named \"" + name + "\"";
    return node;
}

int Fail(const std::string& message) {
    // Names in a message come from the user's files: control characters in them are shown escaped,
    // so the message stays one line and sends the terminal no commands.
    std::string line;
    for (unsigned char c : message) {
        char escaped[8];
        // Example: a tab (0x09) becomes the four characters \x09. Bytes from 0x80 up pass
        // unchanged, so UTF-8 text stays readable.
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        line += c < 0x20 || c == 0x7f ? std::string(escaped) : std::string(1, static_cast<char>(c));
    }
    std::cerr << "orvalis_app: " << line << std::endl;
    return 1;
}

int ListClasses(const AppOptions& options) {
    ModuleHost module;
    std::string error;
    if (!LoadAppModule(options, module, error)) return Fail(error);
    PrintClasses(std::cout, module);
    return 0;
}

int BuildSceneFile(const AppOptions& options, const std::string& description, const std::string& sceneFile) {
    ModuleHost module;
    std::string error;
    if (!LoadAppModule(options, module, error) || !buildAndSave(options, description, sceneFile, error))
        return Fail(error);
    std::cout << "saved " << sceneFile << '\n';
    return 0;
}

int ShowScene(const AppOptions& options, const std::string& sceneFile) {
    ModuleHost module;
    std::string error;
    if (!LoadAppModule(options, module, error) || !LoadScene(sceneFile, error)) return Fail(error);
    PrintScene(std::cout);
    return 0;
}

int ShowParams(const AppOptions& options, const std::string& sceneFile, const std::string& name) {
    ModuleHost module;
    std::string error;
    INode* node = nullptr;
    // The assignment inside the condition runs only after the scene has loaded, and a null node
    // stops the chain with FindSceneNode's reason.
    if (!LoadAppModule(options, module, error) || !LoadScene(sceneFile, error) || !(node = FindSceneNode(name, error)))
        return Fail(error);
    PrintParams(std::cout, node);
    return 0;
}

int RunDemo(const AppOptions& options, const std::string& description, const std::string& outDir) {
    ModuleHost module;
    std::string error;
    if (!LoadAppModule(options, module, error)) return Fail(error);
    PrintClasses(std::cout, module);

    OutputFolder folder;
    std::filesystem::path stem = std::filesystem::path(description).stem();
    // The scene file takes the description's stem: description hills.json with outDir out gives
    // out/hills.orvscene.
    std::string sceneFile = (std::filesystem::path(outDir) / stem).string() + ".orvscene";
    if (!folder.Make(outDir, error) || !buildAndSave(options, description, sceneFile, error)) return Fail(error);
    // Keep is reached only once the scene has been saved into the folder.
    folder.Keep();
    std::cout << "\nbuilt " << description << ", saved " << sceneFile << '\n';

    // The host's scene is emptied first, so what is printed afterwards comes from the file just
    // saved.
    TheHost().ResetScene();
    if (!LoadScene(sceneFile, error)) return Fail(error);
    std::cout << "\nloaded " << sceneFile << ": ";
    PrintScene(std::cout);
    std::cout << '\n';
    printModuleObjects(std::cout, module);
    return 0;
}

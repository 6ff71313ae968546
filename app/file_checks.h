#pragma once
// Checks on the files a command is given, made before any of them is read or written, and the
// folder a command writes into.
#include <filesystem>
#include <string>
#include <vector>

// False, with the reason, when the outputs cannot all be written as asked: one names an input or
// another output, however it is spelt or linked (an output not there yet by the place it would
// take), one is a folder, or no new file can be made beside one. Empty names are left out. Every
// command runs it before its work, so a fault shows at once and nothing read is written over.
bool CheckCommandFiles(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                       std::string& error);

// The folder a command writes into. The folders that Make had to make are removed again, when
// still empty, unless the command keeps them: a command that fails leaves no empty folder behind.
class OutputFolder {
public:
    OutputFolder() = default;
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Makes the folder, with those missing above it, when it does not exist; false with the reason.
    bool Make(const std::string& folder, std::string& error);
    void Keep() { made.clear(); }

private:
    std::vector<std::filesystem::path> made;  // the deepest first
};

#pragma once
// The app's command line, read with CLI11: the global --module option and one subcommand of the
// table in command_line.cpp, each with its arguments and help.

// Runs the subcommand the command line names and answers its exit status; 0 after printing help,
// 2 after one line on stderr when the command line cannot be read.
int RunCommandLine(int argc, char** argv);

#pragma once
// Wall-clock time of a stage, as the app reports it.
#include <chrono>
#include <cstdio>
#include <string>

class Stopwatch {
public:
    void Restart() { start = std::chrono::steady_clock::now(); }
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    // "1.23 s"
    std::string Text() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s", Seconds());
        return text;
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

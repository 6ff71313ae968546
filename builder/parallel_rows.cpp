#include "builder/parallel_rows.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

int MachineThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void ParallelRows(int threads, int rows, const std::function<void(int, int)>& block, int minRows) {
    if (rows <= 0) return;
    const int blocks = std::clamp(rows / std::max(1, minRows), 1, std::max(1, threads));
    auto begin = [&](int b) { return static_cast<int>(static_cast<long long>(rows) * b / blocks); };
    if (blocks == 1) {
        block(0, rows);
        return;
    }
    std::vector<std::exception_ptr> errors(blocks);
    auto run = [&](int b) {
        try {
            block(begin(b), begin(b + 1));
        } catch (...) {
            errors[b] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(blocks - 1);
    int started = 1;
    for (; started < blocks; ++started) {
        try {
            workers.emplace_back(run, started);
        } catch (const std::system_error&) {
            break;
        }
    }
    run(0);
    for (int b = started; b < blocks; ++b) run(b);
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

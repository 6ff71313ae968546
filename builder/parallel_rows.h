#pragma once
// Row-parallel work for the builder's grid stages. A stage hands over a range of rows and a block
// function; the rows are cut into one contiguous block per thread, the calling thread works the
// first block itself and returns once every block is done. The threads are kept waiting between
// calls. Each node's arithmetic stays the same whichever thread runs it, so results never depend on
// the thread count.
#include <functional>

// The machine's processor count, at least 1.
int MachineThreads();

// Runs block(rowBegin, rowEnd) over the rows 0 .. rows - 1 on up to `threads` threads (values below
// 1 mean one thread), never giving a thread fewer than minRows rows. Threads that cannot be started
// leave their blocks to the others. An exception from a block is thrown again here once every block
// has ended (the first block's in row order when several throw).
void ParallelRows(int threads, int rows, const std::function<void(int rowBegin, int rowEnd)>& block,
                  int minRows = 1);

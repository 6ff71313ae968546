#pragma once
// The result of every scene-file read or write.
enum IOResult { IO_OK = 0, IO_END = 1, IO_ERROR = 2 };

#pragma once
// Pictures of windows, saved as PNG files. (Here rather than beside the pixel buffer: saving goes
// through the host's safe file replacement, which the Win32 stand-in does not reach.)
#include <string>
#include "pixel_buffer.h"

class FileReplacement;

// Writes the image as 8-bit RGB through the safe file replacement: on failure the old file stays
// as it was and error says why. With a batch, the file is put in place when the batch is committed.
bool WritePng(const PixelBuffer& image, const std::string& path, std::string& error,
              FileReplacement* batch = nullptr);

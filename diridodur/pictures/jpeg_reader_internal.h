#pragma once
// Inside the library, beside jpeg_reader.h: the module's reset, and the messages every
// JPEG load gives. Not installed: programs see only the public header.

#include "diridodur/pictures/jpeg_probe_internal.h"  // the probed frame the messages judge
#include "diridodur/pictures/jpeg_reader.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"

namespace diridodur {

// False, after telling the user why (a message box naming `path`, library text), for a
// frame that cannot be decoded, or one too large to decode.
bool accept_jpeg_frame(const std::string& path, const JpegFrame& frame);

// False, after telling the user why, for a decode that failed.
bool accept_jpeg_decode(const std::string& path, platform::JpegDecode result);

// Releases the decoder and the buffers, as at program start.
void reset_jpeg_reader_state();

}  // namespace diridodur

// JPEG decoding on Linux: libjpeg-turbo's libjpeg API, at the full size or at one of
// its scaling factors (n/8), so a photograph fitted to a window never needs its
// full-size pixels. The decoder warns about many things; the warnings about bytes it
// passes over or values it does not know leave every row decoded, the others (data that
// ends or breaks off early, corrupt data) do not, and such a file is refused like one
// with an error, whatever size it is decoded at.
#include "diridodur/platform/codecs/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports errors by a longjmp back to a setjmp. Each setjmp below sits in a
// function that owns nothing with a destructor (the session is its caller's), so a
// jump never skips one; values changed after the setjmp are not read after a jump.

namespace diridodur::platform {
namespace {

// Adobe's inverted CMYK, as libjpeg-turbo's own tools turn it into RGB: each of red,
// green, blue is its ink value times black / 255, rounded. In place, n colours.
void cmyk_to_rgb(Color* pixels, std::size_t n) {
    auto scale = [](std::uint32_t ink, std::uint32_t k) { return (2 * ink * k + 255) / 510; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = pixels[i];
        const std::uint32_t c = v & 0xFF, m = (v >> 8) & 0xFF, y = (v >> 16) & 0xFF, k = v >> 24;
        pixels[i] = scale(c, k) | (scale(m, k) << 8) | (scale(y, k) << 16);
    }
}

enum class JpegOutcome {
    decoded,
    damaged,     // an error, or a warning that leaves rows missing or garbled
    ends_early,  // the first such warning: the data ends before the image does
};

struct JpegInfo {
    std::int32_t width = 0, height = 0;
    bool cmyk = false;  // CMYK or YCCK, decoded to C, M, Y, K
};

// A progressive file may have any number of scans, each a pass over the whole image;
// more than this is a file made to keep the decoder busy.
constexpr int MAX_SCANS = 500;

struct Session {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    bool created = false;
    bool stop_on_harm = false;  // jump out at the first harmful warning
    bool harmed = false;        // a warning that leaves rows missing or garbled
    bool cut_short = false;     // the first of them said that the data ended

    Session() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = on_error;
        errors.emit_message = on_message;
        progress.progress_monitor = on_progress;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (created) jpeg_destroy_decompress(&info);
    }

    // Inside a body: creating may fail too.
    void create() {
        jpeg_create_decompress(&info);
        created = true;
        info.client_data = this;
        info.progress = &progress;
    }

    // The error manager is the session's own member, so even before client_data is
    // set (while creating) the session is found from it.
    static Session& of(j_common_ptr c) {
        return *reinterpret_cast<Session*>(reinterpret_cast<char*>(c->err) - offsetof(Session, errors));
    }

    [[noreturn]] static void on_error(j_common_ptr c) { std::longjmp(of(c).failed, 1); }

    // Bytes passed over before a marker, and a JFIF version the decoder does not know:
    // the image data is whole.
    static bool harmless(int code) { return code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR; }

    static void on_message(j_common_ptr c, int level) {
        if (level >= 0) return;  // tracing, not a warning
        Session& s = of(c);
        const int code = c->err->msg_code;
        if (harmless(code)) return;
        if (!s.harmed) s.cut_short = code == JWRN_JPEG_EOF;
        s.harmed = true;
        if (s.stop_on_harm) std::longjmp(s.failed, 1);
    }

    static void on_progress(j_common_ptr c) {
        if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > MAX_SCANS) std::longjmp(of(c).failed, 1);
    }

    JpegOutcome outcome(bool finished) const {
        if (finished && !harmed) return JpegOutcome::decoded;
        return harmed && cut_short ? JpegOutcome::ends_early : JpegOutcome::damaged;
    }
};

// True when the header was read without an error.
bool header_body(Session& s, const std::uint8_t* data, std::size_t size) {
    if (setjmp(s.failed)) return false;
    s.create();
    jpeg_mem_src(&s.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.info, TRUE);
    return true;
}

// The size a width x height frame decodes at with the factor eighths/8, as the
// decoder works it out (rounded up).
std::int32_t scaled_side(std::int32_t side, int eighths) {
    return static_cast<std::int32_t>((std::int64_t{side} * eighths + 7) / 8);
}

// What to decode: the whole frame at eighths/8 of its size, out_width x out_height.
struct JpegOutput {
    int eighths = 8;
    std::int32_t width = 0, height = 0;
};

// True when every row was decoded and the data read to its end without an error or
// a harmful warning.
bool decode_body(Session& s, const std::uint8_t* data, std::size_t size, const JpegInfo& want,
                 const JpegOutput& out, std::uint8_t* pixels) {
    if (setjmp(s.failed)) return false;
    s.create();
    jpeg_mem_src(&s.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.info, TRUE);
    s.info.out_color_space = want.cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    s.info.scale_num = static_cast<unsigned>(out.eighths);
    s.info.scale_denom = 8;
    jpeg_start_decompress(&s.info);
    if (s.info.output_width != static_cast<JDIMENSION>(out.width) ||
        s.info.output_height != static_cast<JDIMENSION>(out.height) || s.info.output_components != 4)
        return false;
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    while (s.info.output_scanline < s.info.output_height) {
        JSAMPROW rows[16];  // the decoder fills as many as it has ready
        const JDIMENSION first = s.info.output_scanline;
        const JDIMENSION n = std::min<JDIMENSION>(16, s.info.output_height - first);
        for (JDIMENSION k = 0; k < n; ++k) rows[k] = pixels + (std::size_t{first} + k) * stride;
        jpeg_read_scanlines(&s.info, rows, n);
    }
    jpeg_finish_decompress(&s.info);  // reads on to the end marker
    return true;
}

// The frame's size and colour kind as the decoder reads them.
JpegOutcome read_jpeg_info(const std::uint8_t* data, std::size_t size, JpegInfo& info) {
    Session s;
    // An error decides over the warnings before it (a file cut short inside its tables
    // is damaged, not merely short).
    if (!header_body(s, data, size)) return JpegOutcome::damaged;
    if (s.harmed) return s.outcome(false);
    info.width = static_cast<std::int32_t>(s.info.image_width);
    info.height = static_cast<std::int32_t>(s.info.image_height);
    info.cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    return JpegOutcome::decoded;
}

// Every row into `pixels`, 4 bytes a pixel (red, green, blue, filler; or C, M, Y, K).
JpegOutcome decode_rows(const std::uint8_t* data, std::size_t size, const JpegInfo& info, const JpegOutput& out,
                        std::uint8_t* pixels) {
    Session s;
    s.stop_on_harm = true;
    return s.outcome(decode_body(s, data, size, info, out, pixels));
}

JpegDecode decode_failure(JpegOutcome outcome) {
    return outcome == JpegOutcome::ends_early ? JpegDecode::ends_early : JpegDecode::damaged;
}

// A width x height file decoded at the size `out` says into `pixels`.
JpegDecode decode_at(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                     const JpegOutput& out, Color* pixels) {
    JpegInfo info;
    const JpegOutcome header = read_jpeg_info(data, size, info);
    if (header != JpegOutcome::decoded) return decode_failure(header);
    // The decoder reads the same frame header; a different size means a file that is
    // not what its header says.
    if (info.width != width || info.height != height) return JpegDecode::size_differs;
    const JpegOutcome decoded = decode_rows(data, size, info, out, reinterpret_cast<std::uint8_t*>(pixels));
    if (decoded != JpegOutcome::decoded) return decode_failure(decoded);
    // CMYK and YCCK files can only be decoded to CMYK; they are turned into RGB here.
    if (info.cmyk) cmyk_to_rgb(pixels, static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    return JpegDecode::ok;
}

}  // namespace

JpegDecode decode_jpeg(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                       Color* pixels) {
    return decode_at(data, size, width, height, JpegOutput{8, width, height}, pixels);
}

bool jpeg_header_agrees(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height) {
    JpegInfo info;
    return read_jpeg_info(data, size, info) == JpegOutcome::decoded && info.width == width && info.height == height;
}

void jpeg_reduced_size(std::int32_t width, std::int32_t height, std::int32_t want_width, std::int32_t want_height,
                       std::int32_t& reduced_width, std::int32_t& reduced_height) {
    // The smallest factor that is large enough: the sizes grow with it.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        reduced_width = scaled_side(width, eighths);
        reduced_height = scaled_side(height, eighths);
        if (reduced_width >= want_width && reduced_height >= want_height) return;
    }
}

JpegDecode decode_jpeg_reduced(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                               std::int32_t reduced_width, std::int32_t reduced_height, Color* pixels) {
    for (int eighths = 1; eighths <= 8; ++eighths)
        if (scaled_side(width, eighths) == reduced_width && scaled_side(height, eighths) == reduced_height)
            return decode_at(data, size, width, height, JpegOutput{eighths, reduced_width, reduced_height}, pixels);
    return JpegDecode::size_differs;
}

// The libjpeg API keeps no decoder between files.
void reset_jpeg_decoder() {}

}  // namespace diridodur::platform

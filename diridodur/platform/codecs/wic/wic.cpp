/*
 * Turns image bytes in memory into 32-bit pixels, whole or row by row, and writes pixels out as
 * PNG, all through one imaging factory that is made on first use and kept until wic_release. Both
 * decoders go through open_frame, which links stream, decoder, frame and converter and checks the
 * size; the pixels are then pulled from the converter with CopyPixels. Decoding the whole picture
 * leaves red and blue in WIC's order for the caller to swap, while decoding by rows swaps them and
 * clears alpha before the sink sees them.
 */
#include "diridodur/platform/codecs/wic/wic.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <objbase.h>
#include <wincodec.h>

namespace diridodur::platform::win32 {
namespace {

struct WicState {
    // Set before COM is started and left set by wic_release, so a factory made again later does
    // not start COM a second time.
    bool com_tried = false;
    IWICImagingFactory* factory = nullptr;
};
WicState ws;

// Owns one COM reference and gives it up at the end of the scope, which lets the functions below
// return early at any failed step. out() hands over the bare address without releasing what is
// there, so use it once, on an empty holder. A copy would release the same reference twice: keep
// these uncopied.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

IWICImagingFactory* factory() {
    if (ws.factory) return ws.factory;
    if (!ws.com_tried) {
        ws.com_tried = true;
        // Another part of the program may have chosen the apartment already; either suits.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    }
    // A failed creation leaves the pointer null, so the next call tries again instead of
    // remembering the failure.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&ws.factory))))
        ws.factory = nullptr;
    return ws.factory;
}

// A stream cut short reads as "stream read" or "end of stream" errors.
WicResult failure(HRESULT hr) {
    return hr == WINCODEC_ERR_STREAMREAD || hr == HRESULT_FROM_WIN32(ERROR_HANDLE_EOF) ? WicResult::ends_early
                                                                                       : WicResult::damaged;
}

// A decoded frame's first step: the stream over the bytes, the decoder, the frame and
// its converter to 32-bit BGRA, each released with it.
struct WicFrame {
    // Members are destroyed last to first: the converter goes before the frame it reads from, and
    // the stream goes last.
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
};

// Images wider or taller than max_side are refused before their pixels are made.
WicResult open_frame(const std::uint8_t* data, std::size_t size, std::int32_t max_side, WicFrame& f) {
    IWICImagingFactory* wic = factory();
    if (!wic) return WicResult::cannot_start;
    // The stream takes its length as a 32-bit DWORD; a larger size would be cut down by the cast
    // below.
    if (size > 0xFFFFFFFFu) return WicResult::too_large;
    // The stream reads the caller's bytes in place and takes no copy, so data must stay alive and
    // unchanged as long as f is in use.
    if (FAILED(wic->CreateStream(f.stream.out())) ||
        FAILED(f.stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))))
        return WicResult::cannot_start;
    HRESULT hr = wic->CreateDecoderFromStream(f.stream.p, nullptr, WICDecodeMetadataCacheOnDemand, f.decoder.out());
    if (FAILED(hr)) return failure(hr);
    if (FAILED(hr = f.decoder->GetFrame(0, f.frame.out()))) return failure(hr);
    if (FAILED(hr = f.frame->GetSize(&f.width, &f.height))) return failure(hr);
    // The limit is compared as unsigned, so max_side must be positive: -1 would become 4294967295
    // and let every size through. An empty frame also answers too_large.
    if (f.width == 0 || f.height == 0 || f.width > static_cast<UINT>(max_side) || f.height > static_cast<UINT>(max_side))
        return WicResult::too_large;
    if (FAILED(wic->CreateFormatConverter(f.converter.out()))) return WicResult::cannot_start;
    // This only sets the conversion up. Pixels are decoded when CopyPixels asks for them, so
    // damage in the image data can still appear after open_frame has answered ok.
    if (FAILED(hr = f.converter->Initialize(f.frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                            0.0, WICBitmapPaletteTypeCustom)))
        return failure(hr);
    return WicResult::ok;
}

}  // namespace

// The width and height results are set on success only. A caller passing `into` needs room for the
// whole frame before its size is known here, which is why decode_jpeg also passes the expected
// size. After a failed copy `grow` keeps its new length, and decode_png clears it.
WicResult wic_decode(const std::uint8_t* data, std::size_t size, std::int32_t max_side, std::int32_t expected_width,
                     std::int32_t expected_height, std::int32_t& width, std::int32_t& height, std::uint32_t* into,
                     std::vector<std::uint32_t>* grow) {
    WicFrame f;
    const WicResult opened = open_frame(data, size, max_side, f);
    if (opened != WicResult::ok) return opened;
    const UINT w = f.width, h = f.height;
    // An expected_width of 0 turns off the height check as well.
    if (expected_width > 0 && (w != static_cast<UINT>(expected_width) || h != static_cast<UINT>(expected_height)))
        return WicResult::size_differs;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    if (!into) {
        grow->resize(n);
        into = grow->data();
    }
    // Rows are packed without padding, 4 bytes a pixel: a row 3 pixels wide takes 12 bytes.
    const UINT stride = w * 4;
    if (const HRESULT hr = f.converter->CopyPixels(nullptr, stride, static_cast<UINT>(n * 4), reinterpret_cast<BYTE*>(into));
        FAILED(hr))
        return failure(hr);
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    return WicResult::ok;
}

// The sink's start is called once, after the header is accepted and before any row; rows then
// follow from 0 to h - 1. A failure can come after some rows were delivered, so the sink's picture
// is complete only when the answer is ok. The same buffer serves every row, so the sink must use
// or copy the colours during the call.
WicResult wic_decode_rows(const std::uint8_t* data, std::size_t size, std::int32_t max_side, const PngRowSink& sink) {
    WicFrame f;
    const WicResult opened = open_frame(data, size, max_side, f);
    if (opened != WicResult::ok) return opened;
    const UINT w = f.width, h = f.height;
    std::vector<std::uint32_t> row(w);
    if (!sink.start(sink.context, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h))) return WicResult::refused;
    for (UINT y = 0; y < h; ++y) {
        const WICRect rect{0, static_cast<INT>(y), static_cast<INT>(w), 1};
        if (const HRESULT hr = f.converter->CopyPixels(&rect, w * 4, w * 4, reinterpret_cast<BYTE*>(row.data()));
            FAILED(hr))
            return failure(hr);
        // For example 0xFF302010 from WIC becomes 0xFF102030 after the swap and 0x00102030 once
        // the top byte is cleared.
        swap_red_blue(row.data(), row.size());
        for (std::uint32_t& c : row) c &= 0x00FFFFFFu;
        sink.row(sink.context, static_cast<std::int32_t>(y), row.data());
    }
    return WicResult::ok;
}

// Expects width * height colours in `pixels`. The file is created before the encoder has proved it
// can write, so a false answer may leave a partial one behind, which write_png deletes. The
// holders release the stream on return, before that deletion.
bool wic_write_png(const std::wstring& path, std::int32_t width, std::int32_t height, const std::uint32_t* pixels) {
    IWICImagingFactory* f = factory();
    if (!f || width <= 0 || height <= 0) return false;
    std::vector<BYTE> rows(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rows[3 * i] = static_cast<BYTE>(pixels[i] >> 16);  // WIC's 24-bit format is blue first
        rows[3 * i + 1] = static_cast<BYTE>(pixels[i] >> 8);
        rows[3 * i + 2] = static_cast<BYTE>(pixels[i]);
    }
    Released<IWICStream> stream;
    Released<IWICBitmapEncoder> encoder;
    Released<IWICBitmapFrameEncode> frame;
    if (FAILED(f->CreateStream(stream.out())) || FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(f->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
        return false;
    // SetPixelFormat may replace the format with the nearest one the encoder supports and still
    // succeed. The comparison after it refuses that, since the rows are laid out for this format
    // alone.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return false;
    // The order is fixed: pixels, then the frame's commit, then the encoder's, which completes the
    // file.
    return SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 3,
                                        static_cast<UINT>(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

void swap_red_blue(std::uint32_t* pixels, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = pixels[i];
        // Alpha and green stay in place while the outer two colours trade bytes: 0xFF302010 gives
        // 0xFF102030. Applying it twice restores the input.
        pixels[i] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    }
}

// COM itself stays started. A second call finds no factory and does nothing.
void wic_release() {
    if (ws.factory) ws.factory->Release();
    ws.factory = nullptr;
}

}  // namespace diridodur::platform::win32

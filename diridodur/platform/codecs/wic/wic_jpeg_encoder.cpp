/*
 * Encodes RGB pixels as a JPEG held in memory and returns its bytes. The pixels are reordered to
 * blue first, passed through a WIC encoder into a growable memory stream, and copied out of that
 * stream once frame and encoder are committed. Each call makes its own factory, apart from the one
 * the decoders share.
 */
#include "diridodur/platform/codecs/wic/wic_jpeg_encoder.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <objbase.h>
#include <propidl.h>
#include <wincodec.h>

namespace diridodur::platform::win32 {
namespace {

template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

}  // namespace

std::vector<std::uint8_t> wic_encode_jpeg(const std::uint8_t* rgb, int w, int h, int quality) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Released<IWICImagingFactory> f;
    Released<IStream> memory;
    Released<IWICBitmapEncoder> encoder;
    Released<IWICBitmapFrameEncode> frame;
    Released<IPropertyBag2> options;
    std::vector<BYTE> bgr(static_cast<std::size_t>(w) * h * 3);
    // One step is one pixel: R, G, B of 10, 20, 30 is stored as 30, 20, 10.
    for (std::size_t i = 0; i < bgr.size(); i += 3) {
        bgr[i] = rgb[i + 2];
        bgr[i + 1] = rgb[i + 1];
        bgr[i + 2] = rgb[i];
    }
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&f.p))) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &memory.p)) ||
        FAILED(f.p->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder.p)) ||
        FAILED(encoder.p->Initialize(memory.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder.p->CreateNewFrame(&frame.p, &options.p)))
        return {};
    PROPBAG2 name{};
    name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    // The encoder takes quality as a float from 0 to 1, so 85 becomes 0.85.
    value.fltVal = static_cast<float>(quality) / 100.0f;
    // Options count only if written before the frame is initialized with them below.
    options.p->Write(1, &name, &value);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame.p->Initialize(options.p)) || FAILED(frame.p->SetSize(w, h)) ||
        FAILED(frame.p->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ||
        FAILED(frame.p->WritePixels(h, w * 3, static_cast<UINT>(bgr.size()), bgr.data())) ||
        FAILED(frame.p->Commit()) || FAILED(encoder.p->Commit()))
        return {};
    HGLOBAL global = nullptr;
    if (FAILED(GetHGlobalFromStream(memory.p, &global))) return {};
    // The stream's own size is asked for because its memory block can be larger than the data
    // written.
    STATSTG stat{};
    if (FAILED(memory.p->Stat(&stat, STATFLAG_NONAME))) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(global));
    // The block belongs to the stream and is freed with it on return, so the bytes are copied out
    // first.
    std::vector<std::uint8_t> out(bytes, bytes + stat.cbSize.QuadPart);
    GlobalUnlock(global);
    return out;
}

}  // namespace diridodur::platform::win32

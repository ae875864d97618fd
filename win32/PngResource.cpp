#include "PngResource.h"

#include <wincodec.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Clears (to transparent black) the pixels of the top-left pixel's colour that are joined to the
// picture's edge through pixels of that colour; the rest stays opaque.
void ClearBackground(std::uint32_t* pixels, UINT width, UINT height) {
    if (width == 0 || height == 0) {
        return;
    }
    const std::uint32_t background = pixels[0] & 0x00FFFFFF;
    std::vector<bool> seen(std::size_t{width} * height);
    std::vector<std::size_t> todo;
    auto visit = [&](UINT x, UINT y) {
        const std::size_t i = std::size_t{y} * width + x;
        if (!seen[i] && (pixels[i] & 0x00FFFFFF) == background) {
            seen[i] = true;
            todo.push_back(i);
        }
    };
    for (UINT x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (UINT y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        const auto x = static_cast<UINT>(i % width);
        const auto y = static_cast<UINT>(i / width);
        if (x > 0)
            visit(x - 1, y);
        if (x + 1 < width)
            visit(x + 1, y);
        if (y > 0)
            visit(x, y - 1);
        if (y + 1 < height)
            visit(x, y + 1);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        pixels[i] = seen[i] ? 0 : (pixels[i] | 0xFF000000);
    }
}

}  // namespace

HBITMAP LoadPngResource(HINSTANCE instance, const wchar_t* name) {
    HRSRC found = FindResourceW(instance, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto* data = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    if (!data) {
        return nullptr;
    }
    const DWORD size = SizeofResource(instance, found);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = nullptr;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(data, size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom))) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = static_cast<LONG>(width);
        info.bmiHeader.biHeight = -static_cast<LONG>(height);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap && FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                   static_cast<BYTE*>(bits)))) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        } else if (bitmap) {
            ClearBackground(static_cast<std::uint32_t*>(bits), width, height);
        }
    }
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
        if (object) {
            object->Release();
        }
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return bitmap;
}

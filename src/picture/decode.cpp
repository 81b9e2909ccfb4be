// The imaging component's decoders, made directly by class (cheaper than
// finding one by the file's content, which the checks have told already).
// Every object is released before the call returns, so no file stays open.
#define CINTERFACE
#include <windows.h>
#include <wincodec.h>

#include "decode.h"
#include "../util/com.h"

static const GUID factoryClass = {
    0xCACAF262, 0x9370, 0x4615, {0xA1, 0x3B, 0x9F, 0x55, 0x39, 0xDA, 0x4C, 0x0A}};
static const GUID factoryInterface = {
    0xEC5EC8A9, 0xC395, 0x4314, {0x9C, 0x77, 0x54, 0xD7, 0xA9, 0x35, 0xFF, 0x70}};
static const GUID decoderInterface = {
    0x9EDDE9E7, 0x8DEE, 0x47EA, {0x99, 0xDF, 0xE6, 0xFA, 0xF2, 0xED, 0x44, 0xBF}};
static const GUID pixelFormatInfoInterface = {
    0xE8EDA601, 0x3D48, 0x431A, {0xAB, 0x44, 0x69, 0x05, 0x9B, 0xE8, 0x8B, 0xBE}};
static const GUID straightBgra = {
    0x6FDDC324, 0x4E03, 0x4BFE, {0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9, 0x0F}};
static const GUID decoderClasses[] = {
    {0x389EA17B, 0x5078, 0x4CDE, {0xB6, 0xEF, 0x25, 0xC1, 0x51, 0x75, 0xC7, 0x51}}, // PNG
    {0x9456A480, 0xE88B, 0x43EA, {0x9E, 0x73, 0x0B, 0x2D, 0x9B, 0x71, 0xB1, 0xCA}}, // JPEG
    {0x381DDA3C, 0x9CE9, 0x4834, {0xA2, 0x3E, 0x1F, 0x98, 0xF8, 0xFC, 0x52, 0xBE}}, // GIF
};

#define RELEASE(object)                                                                                      \
    do {                                                                                                     \
        if (object)                                                                                          \
            (object)->lpVtbl->Release(object);                                                               \
    } while (0)

// The depth of the frame's own pixel format, as the component describes it.
static UINT depth_of(IWICImagingFactory *factory, IWICBitmapFrameDecode *frame)
{
    WICPixelFormatGUID format;
    IWICComponentInfo *component = 0;
    IWICPixelFormatInfo *info = 0;
    UINT bits = 0;
    if (SUCCEEDED(frame->lpVtbl->GetPixelFormat(frame, &format)) &&
        SUCCEEDED(factory->lpVtbl->CreateComponentInfo(factory, format, &component)) &&
        SUCCEEDED(component->lpVtbl->QueryInterface(component, pixelFormatInfoInterface, (void **)&info)))
        info->lpVtbl->GetBitsPerPixel(info, &bits);
    RELEASE(info);
    RELEASE(component);
    return bits;
}

void describe_pixels(BITMAPINFO *info, UINT width, UINT height)
{
    memset(info, 0, sizeof *info);
    info->bmiHeader.biSize = sizeof info->bmiHeader;
    info->bmiHeader.biWidth = (LONG)width;
    info->bmiHeader.biHeight = -(LONG)height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biCompression = BI_RGB;
}

static HBITMAP make_section(UINT width, UINT height, BYTE **pixels)
{
    BITMAPINFO info;
    describe_pixels(&info, width, height);
    return CreateDIBSection(0, &info, DIB_RGB_COLORS, (void **)pixels, 0, 0);
}

static bool copy_pixels(IWICImagingFactory *factory, IWICBitmapFrameDecode *frame, Decoded *decoded)
{
    IWICFormatConverter *converter = 0;
    bool copied = false;
    if (SUCCEEDED(factory->lpVtbl->CreateFormatConverter(factory, &converter)) &&
        SUCCEEDED(converter->lpVtbl->Initialize(converter, (IWICBitmapSource *)frame, straightBgra,
                                                WICBitmapDitherTypeNone, 0, 0.0,
                                                WICBitmapPaletteTypeCustom))) {
        decoded->section = make_section(decoded->width, decoded->height, &decoded->pixels);
        UINT stride = decoded->width * 4;
        copied = decoded->section && SUCCEEDED(converter->lpVtbl->CopyPixels(
                                         converter, 0, stride, stride * decoded->height, decoded->pixels));
    }
    RELEASE(converter);
    if (!copied && decoded->section) {
        DeleteObject(decoded->section);
        decoded->section = 0;
    }
    return copied;
}

static bool decode_in_apartment(const PathField *file, PictureFormat format, bool withPixels,
                                Decoded *decoded)
{
    IWICImagingFactory *factory = (IWICImagingFactory *)com_create(factoryClass, factoryInterface);
    IWICBitmapDecoder *decoder =
        (IWICBitmapDecoder *)com_create(decoderClasses[format - FORMAT_PNG], decoderInterface);
    IWICStream *stream = 0;
    IWICBitmapFrameDecode *frame = 0;
    WCHAR path[PATH_FIELD];
    path_as_wide(file, path);
    bool done = false;
    if (factory && decoder && SUCCEEDED(factory->lpVtbl->CreateStream(factory, &stream)) &&
        SUCCEEDED(stream->lpVtbl->InitializeFromFilename(stream, path, GENERIC_READ)) &&
        SUCCEEDED(decoder->lpVtbl->Initialize(decoder, (IStream *)stream, WICDecodeMetadataCacheOnDemand)) &&
        SUCCEEDED(decoder->lpVtbl->GetFrame(decoder, 0, &frame)) &&
        SUCCEEDED(frame->lpVtbl->GetSize(frame, &decoded->width, &decoded->height)) &&
        within_limits(decoded->width, decoded->height)) {
        decoded->bitsPerPixel = depth_of(factory, frame);
        done = !withPixels || copy_pixels(factory, frame, decoded);
    }
    RELEASE(frame);
    RELEASE(decoder);
    RELEASE(stream);
    RELEASE(factory);
    return done;
}

// A thread without COM gets it for the decode and loses it again after; a
// thread in either apartment decodes in it, and its count of set-ups is as
// it was.
bool decode(const PathField *file, PictureFormat format, bool withPixels, Decoded *decoded)
{
    decoded->section = 0;
    decoded->pixels = 0;
    if (format < FORMAT_PNG)
        return false;
    const ComFunctions *com = com_functions();
    if (!com->initialize || !com->uninitialize)
        return false;
    HRESULT entered = com->initialize(0, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(entered) && entered != RPC_E_CHANGED_MODE)
        return false;
    bool done = decode_in_apartment(file, format, withPixels, decoded);
    if (SUCCEEDED(entered))
        com->uninitialize();
    return done;
}

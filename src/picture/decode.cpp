// The imaging component's decoders, made directly by class (cheaper than
// finding one by the file's content, which the checks have told already).
// Every object is released before the call returns, so no file stays open.
#define CINTERFACE
#include <windows.h>
#include <wincodec.h>

#include "decode.h"
#include "../util/com.h"
#include "../util/draw.h"

// The version-1 factory and decoders, which every system with the
// component has.
static const GUID *const decoderClasses[] = {&CLSID_WICPngDecoder1, &CLSID_WICJpegDecoder,
                                             &CLSID_WICGifDecoder};

// An object that was never made is 0 and is skipped, so the clean-up can name every pointer
// whatever failed. The argument is evaluated more than once: pass a plain variable.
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
    // Each step needs the object from the one before, and the chain stops at the first failure;
    // bits then stays 0, so a depth of 0 means it could not be found.
    if (SUCCEEDED(frame->lpVtbl->GetPixelFormat(frame, &format)) &&
        SUCCEEDED(factory->lpVtbl->CreateComponentInfo(factory, format, &component)) &&
        SUCCEEDED(component->lpVtbl->QueryInterface(component, IID_IWICPixelFormatInfo, (void **)&info)))
        info->lpVtbl->GetBitsPerPixel(info, &bits);
    RELEASE(info);
    RELEASE(component);
    return bits;
}

static bool copy_pixels(IWICImagingFactory *factory, IWICBitmapFrameDecode *frame, Decoded *decoded)
{
    IWICFormatConverter *converter = 0;
    bool copied = false;
    // Blue, green, red, alpha with the colours not premultiplied: blend_over reads the bytes in
    // that order and multiplies by alpha itself.
    if (SUCCEEDED(factory->lpVtbl->CreateFormatConverter(factory, &converter)) &&
        SUCCEEDED(converter->lpVtbl->Initialize(converter, (IWICBitmapSource *)frame,
                                                GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, 0, 0.0,
                                                WICBitmapPaletteTypeCustom))) {
        decoded->section = make_section(decoded->width, decoded->height, &decoded->pixels);
        // Four bytes a pixel keep rows aligned to 4 without padding: 5 by 3 pixels give a stride
        // of 20 and a buffer of 60.
        UINT stride = decoded->width * 4;
        copied = decoded->section && SUCCEEDED(converter->lpVtbl->CopyPixels(
                                         converter, 0, stride, stride * decoded->height, decoded->pixels));
    }
    RELEASE(converter);
    // A section half filled or left empty is not handed on; on success the caller owns it and
    // deletes it.
    if (!copied && decoded->section) {
        DeleteObject(decoded->section);
        decoded->section = 0;
    }
    return copied;
}

static bool decode_in_apartment(const StringField *file, PictureFormat format, bool withPixels,
                                Decoded *decoded)
{
    IWICImagingFactory *factory =
        (IWICImagingFactory *)com_create(CLSID_WICImagingFactory1, IID_IWICImagingFactory);
    IWICBitmapDecoder *decoder =
        (IWICBitmapDecoder *)com_create(*decoderClasses[format - FORMAT_PNG], IID_IWICBitmapDecoder);
    IWICStream *stream = 0;
    IWICBitmapFrameDecode *frame = 0;
    WCHAR path[PATH_FIELD];
    field_as_wide(file, path, PATH_FIELD);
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
bool decode(const StringField *file, PictureFormat format, bool withPixels, Decoded *decoded)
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

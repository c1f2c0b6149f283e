// Stand-in declarations of GDI+ as the system uses it: start-up and shut-down, and the
// flat image calls that decode a file into a bitmap and lock its pixels. No drawing,
// encoders, metafiles or the C++ wrapper classes.
#pragma once

#include "types.h"

namespace Gdiplus {

// Declares what is needed to turn a picture file into pixels in memory through flat GDI+ calls.
// GdiplusStartup comes first and yields a token, which GdiplusShutdown takes at the end. In
// between, a bitmap is created from a file, measured or turned, locked to expose its pixels,
// unlocked and disposed of. The image calls report through Status, where Ok is 0, and deliver
// results through pointer parameters.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21
};
typedef Status GpStatus;

enum DebugEventLevel { DebugEventLevelFatal, DebugEventLevelWarning };
typedef VOID(WINAPI* DebugEventProc)(DebugEventLevel level, CHAR* message);
typedef Status(WINAPI* NotificationHookProc)(ULONG_PTR* token);
typedef VOID(WINAPI* NotificationUnhookProc)(ULONG_PTR token);

struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;

    // Every parameter has a default, so a plain declared GdiplusStartupInput already asks for
    // version 1 with no callback and both suppress flags off.
    GdiplusStartupInput(DebugEventProc debugEventCallback = NULL, BOOL suppressBackgroundThread = FALSE,
                        BOOL suppressExternalCodecs = FALSE)
        : GdiplusVersion(1),
          DebugEventCallback(debugEventCallback),
          SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs)
    {
    }
};

// The hooks matter only when the input sets SuppressBackgroundThread; the program must then call
// them itself.
struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
VOID WINAPI GdiplusShutdown(ULONG_PTR token);

typedef INT PixelFormat;

enum ImageLockMode { ImageLockModeRead = 0x0001, ImageLockModeWrite = 0x0002, ImageLockModeUserInputBuf = 0x0004 };

// Sixteen names share eight values, because different turns and flips can end in the same picture.
// Flipping both axes equals a half turn, so RotateNoneFlipXY is Rotate180FlipNone, 2.
enum RotateFlipType {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone
};

// Holds a size, not far edges as RECT does: x 10 with width 5 covers columns 10 to 14.
class Rect {
public:
    Rect() : X(0), Y(0), Width(0), Height(0) {}
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    INT X;
    INT Y;
    INT Width;
    INT Height;
};
typedef Rect GpRect;

class BitmapData {
public:
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, negative for a bottom-up image. Step through rows by this,
    // not by width times pixel size: three 24-bit pixels take 9 bytes, but the row is padded to
    // 12.
    INT Stride;
    // The type is qualified because the member has the same name and would otherwise change what
    // that name means inside the class.
    Gdiplus::PixelFormat PixelFormat;
    VOID* Scan0;
    UINT_PTR Reserved;
};

class GpImage {};
// The inheritance lets a GpBitmap pointer go straight to calls that take a GpImage, such as
// GdipDisposeImage.
class GpBitmap : public GpImage {};

namespace DllExports {

void* WINGDIPAPI GdipAlloc(size_t size);
void WINGDIPAPI GdipFree(void* pointer);
// The caller owns the new bitmap and releases it with GdipDisposeImage, before GdiplusShutdown.
GpStatus WINGDIPAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
// A quarter turn swaps width and height, so sizes read earlier no longer hold.
GpStatus WINGDIPAPI GdipImageRotateFlip(GpImage* image, RotateFlipType rotateFlipType);
GpStatus WINGDIPAPI GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus WINGDIPAPI GdipGetImageHeight(GpImage* image, UINT* height);
// Scan0 can be used only until the matching unlock, which takes the same BitmapData.
GpStatus WINGDIPAPI GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                                       BitmapData* lockedBitmapData);
GpStatus WINGDIPAPI GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData);
GpStatus WINGDIPAPI GdipDisposeImage(GpImage* image);

}  // namespace DllExports
}  // namespace Gdiplus

// Pixel format numbers: index | bits per pixel << 8 | the kind flags.
#define PixelFormatIndexed 0x00010000
#define PixelFormatGDI 0x00020000
#define PixelFormatAlpha 0x00040000
#define PixelFormatPAlpha 0x00080000
#define PixelFormatExtended 0x00100000
#define PixelFormatCanonical 0x00200000
#define PixelFormatUndefined 0
#define PixelFormatDontCare 0
// Works out as 8 + 0x1800 + 0x20000 = 0x21808.
#define PixelFormat24bppRGB (8 | (24 << 8) | PixelFormatGDI)
#define PixelFormat32bppRGB (9 | (32 << 8) | PixelFormatGDI)
#define PixelFormat32bppARGB (10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical)
// Premultiplied alpha: the colour channels are already scaled by alpha, unlike in
// PixelFormat32bppARGB.
#define PixelFormat32bppPARGB (11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI)
static_assert(PixelFormat32bppARGB == 0x26200A, "PixelFormat32bppARGB value");

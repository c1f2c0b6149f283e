// Stand-in for the platform's basic types, handles, records and the helper macros
// around them, laid out as the platform lays them out for the build's pointer size.
// Leaves out everything the system does not use (wide-character variants, COM types).
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define APIENTRY
#define CALLBACK
#define WINGDIAPI
#define WINUSERAPI
#define WINBASEAPI
#define WINGDIPAPI

#ifndef NULL
#define NULL 0
#endif
#define FALSE 0
#define TRUE 1
#define CONST const
#define VOID void

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
// LONG and ULONG stay 32 bits in 64-bit builds too, where the compiler's own long may have 64.
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef std::int32_t INT32;
typedef std::uint32_t UINT32;
typedef int BOOL;
typedef BYTE BOOLEAN;
typedef char CHAR;
typedef unsigned char UCHAR;
// A UTF-16 unit. wchar_t is often 32 bits outside Windows, so text for these types is written
// u"..." and not L"...".
typedef char16_t WCHAR;
typedef float FLOAT;

typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;

// Both are as wide as a pointer, so a message can carry the address of a record, as
// WM_WINDOWPOSCHANGED does in lParam.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;

typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
// A plain void pointer: the distinct handle types below convert to it implicitly, but need a cast
// to come back.
typedef void* HANDLE;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef UINT* PUINT;
typedef DWORD* LPDWORD;

// Handles are pointers to distinct incomplete types, so that one kind cannot be
// passed for another.
#define DECLARE_HANDLE(name) \
    struct name##__;         \
    typedef struct name##__* name
// Declares the incomplete struct HWND__ and makes HWND a pointer to it.
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HGLRC);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HRAWINPUT);
// The same type as HINSTANCE, so the two can be exchanged freely; likewise HCURSOR and HICON.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;

// A generic signature: cast the pointer to the function's real type before calling it.
typedef INT_PTR(WINAPI* PROC)();
typedef INT_PTR(WINAPI* FARPROC)();
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// NOTE: the platform's records have anonymous struct members, which programs name directly
// (LowPart, usButtonFlags); in C++ they are an extension, marked as such so that -Wpedantic
// lets them be, as the C libraries' headers mark theirs.
typedef union _LARGE_INTEGER {
    // The low half comes first, which matches QuadPart on little-endian machines: 0x100000002
    // reads as HighPart 1 and LowPart 2.
    __extension__ struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

// The right and bottom edges lie just outside the rectangle, so its width is right - left: from 10
// to 30 is 20.
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

// The caller sets cbSize to the size of the record before registering the class.
typedef struct tagWNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA, *PWNDCLASSEXA, *LPWNDCLASSEXA;

// Height comes before width and y before x, the reverse of WINDOWPOS, so positional initialisers
// cannot be moved from one to the other.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
} WINDOWPOS, *PWINDOWPOS, *LPWINDOWPOS;

// No padding anywhere: 8 bytes up to dwFlags, 20 single bytes and three DWORDs make 40.
typedef struct tagPIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR, *PPIXELFORMATDESCRIPTOR, *LPPIXELFORMATDESCRIPTOR;

typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;

typedef struct tagRAWINPUTDEVICE {
    USHORT usUsagePage;
    USHORT usUsage;
    DWORD dwFlags;
    HWND hwndTarget;
} RAWINPUTDEVICE, *PRAWINPUTDEVICE, *LPRAWINPUTDEVICE;
typedef const RAWINPUTDEVICE* PCRAWINPUTDEVICE;

typedef struct tagRAWINPUTHEADER {
    DWORD dwType;
    DWORD dwSize;
    HANDLE hDevice;
    WPARAM wParam;
} RAWINPUTHEADER, *PRAWINPUTHEADER, *LPRAWINPUTHEADER;

typedef struct tagRAWMOUSE {
    USHORT usFlags;
    // The 4-byte ulButtons aligns the union, leaving two bytes of padding after usFlags.
    union {
        ULONG ulButtons;
        __extension__ struct {
            USHORT usButtonFlags;
            USHORT usButtonData;
        };
    };
    ULONG ulRawButtons;
    LONG lLastX;
    LONG lLastY;
    ULONG ulExtraInformation;
} RAWMOUSE, *PRAWMOUSE, *LPRAWMOUSE;

typedef struct tagRAWKEYBOARD {
    USHORT MakeCode;
    USHORT Flags;
    USHORT Reserved;
    USHORT VKey;
    UINT Message;
    ULONG ExtraInformation;
} RAWKEYBOARD, *PRAWKEYBOARD, *LPRAWKEYBOARD;

typedef struct tagRAWHID {
    DWORD dwSizeHid;
    DWORD dwCount;
    // The first byte of a longer run: dwCount reports of dwSizeHid bytes each, so sizeof does not
    // cover the data.
    BYTE bRawData[1];
} RAWHID, *PRAWHID, *LPRAWHID;

typedef struct tagRAWINPUT {
    RAWINPUTHEADER header;
    // The header's dwType tells which member is valid.
    union {
        RAWMOUSE mouse;
        RAWKEYBOARD keyboard;
        RAWHID hid;
    } data;
} RAWINPUT, *PRAWINPUT, *LPRAWINPUT;

#define MAKEWORD(low, high) \
    ((WORD)(((BYTE)(((DWORD_PTR)(low)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(high)) & 0xff))) << 8))
// Each half is cut to 16 bits before joining, so a negative low half does not spill into the high
// one: MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(low, high) \
    ((LONG)(((WORD)(((DWORD_PTR)(low)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(high)) & 0xffff))) << 16))
#define LOWORD(value) ((WORD)(((DWORD_PTR)(value)) & 0xffff))
#define HIWORD(value) ((WORD)((((DWORD_PTR)(value)) >> 16) & 0xffff))
#define LOBYTE(value) ((BYTE)(((DWORD_PTR)(value)) & 0xff))
#define HIBYTE(value) ((BYTE)((((DWORD_PTR)(value)) >> 8) & 0xff))
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
// The step through DWORD stops sign extension in 64-bit builds: a high half of 0x8000 gives
// 0x80000000, without ones above it.
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
#define MAKELRESULT(low, high) ((LRESULT)(DWORD)MAKELONG(low, high))
// The cast to short brings back the sign of a coordinate: 0xFFFF is -1, not 65535. LOWORD alone
// would misplace points left of the origin.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// The number travels in the pointer's value, so the result must not be dereferenced.
// IS_INTRESOURCE recognises it by the zero bits above the low 16, and so is true for null as well.
#define MAKEINTRESOURCEA(id) ((LPSTR)((ULONG_PTR)((WORD)(id))))
#define IS_INTRESOURCE(value) ((((ULONG_PTR)(value)) >> 16) == 0)

// The records cross into code written against the platform's own headers (and its
// documented sizes: PIXELFORMATDESCRIPTOR 40, OSVERSIONINFOA 148), so their layout is fixed.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR layout");
// Five DWORDs, 20 bytes, and 128 characters.
static_assert(sizeof(OSVERSIONINFOA) == 148, "OSVERSIONINFOA layout");
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16, "POINT, SIZE, RECT layout");
static_assert(sizeof(LARGE_INTEGER) == 8, "LARGE_INTEGER layout");
static_assert(sizeof(RAWMOUSE) == 24 && sizeof(RAWKEYBOARD) == 16 && sizeof(RAWHID) == 12, "raw input data layout");
#if UINTPTR_MAX == 0xffffffffffffffffu
// The fields take 44 bytes, including 4 of padding before wParam; alignment to 8 rounds that up to
// 48.
static_assert(sizeof(MSG) == 48, "MSG layout");
static_assert(sizeof(WNDCLASSEXA) == 80, "WNDCLASSEXA layout");
// Four bytes of padding follow style, and four more follow dwExStyle.
static_assert(sizeof(CREATESTRUCTA) == 80, "CREATESTRUCTA layout");
static_assert(sizeof(WINDOWPOS) == 40, "WINDOWPOS layout");
static_assert(sizeof(RAWINPUTDEVICE) == 16, "RAWINPUTDEVICE layout");
static_assert(sizeof(RAWINPUTHEADER) == 24, "RAWINPUTHEADER layout");
// The header's 24 bytes and the 12 before lLastX in RAWMOUSE put it at 36.
static_assert(sizeof(RAWINPUT) == 48 && offsetof(RAWINPUT, data.mouse.lLastX) == 36, "RAWINPUT layout");
#else
// With 4-byte pointers there is no padding: five 4-byte fields and the 8-byte point make 28.
static_assert(sizeof(MSG) == 28, "MSG layout");
static_assert(sizeof(WNDCLASSEXA) == 48, "WNDCLASSEXA layout");
static_assert(sizeof(CREATESTRUCTA) == 48, "CREATESTRUCTA layout");
static_assert(sizeof(WINDOWPOS) == 28, "WINDOWPOS layout");
static_assert(sizeof(RAWINPUTDEVICE) == 12, "RAWINPUTDEVICE layout");
static_assert(sizeof(RAWINPUTHEADER) == 16, "RAWINPUTHEADER layout");
// The header shrinks to 16 bytes while the mouse data keeps its layout, so lLastX moves to 16 + 12
// = 28.
static_assert(sizeof(RAWINPUT) == 40 && offsetof(RAWINPUT, data.mouse.lLastX) == 28, "RAWINPUT layout");
#endif

// The picture decoders' libraries, imported: each loads with the first picture of its kind
// (imported_functions.h). libtiff's variadic field getters go through its va_list forms.
#include "imported_functions.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

namespace {

constexpr char libpng[] = "libpng16.so.16";
// A wrapper keeps its function's address in its own static, filled once at its first call;
// concurrent first callers wait for it. The first GIF thus resolves DGifOpen in libgif.so.7, then
// DGifGetRecordType by a separate lookup in the same library, and the next GIF reuses both
// addresses. A missing function therefore shows only when its own wrapper is first called, not
// when the library loads. The decoder reads GifFileType fields such as Image and SColorMap
// directly, so the library loaded here must lay out that struct as the included gif_lib.h does.
constexpr char libgif[] = "libgif.so.7";
// TIFFGetField and TIFFGetFieldDefaulted are not looked up themselves: a variadic function cannot
// pass its unnamed arguments straight on, so their definitions at the end gather them in a va_list
// and call the imported TIFFVGetField and TIFFVGetFieldDefaulted. TIFFGetField(tiff, tag, &value)
// thus looks up only TIFFVGetField in libtiff.so.6, and the pointer reaches the library through
// the list. The result is held in a local because va_end must run in the function that called
// va_start, before it returns. PLATFORM_IMPORTED_FUNCTION forwards named parameters only, so
// another variadic function would need the same treatment.
constexpr char libtiff[] = "libtiff.so.6";

}  // namespace

// clang-format off
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifCloseFile, (GifFileType* a0, int* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifExtensionToGCB, (const size_t a0, const GifByteType* a1, GraphicsControlBlock* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifGetExtension, (GifFileType* a0, int* a1, GifByteType** a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifGetExtensionNext, (GifFileType* a0, GifByteType** a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifGetImageDesc, (GifFileType* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifGetLine, (GifFileType* a0, GifPixelType* a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libgif, int, DGifGetRecordType, (GifFileType* a0, GifRecordType* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libgif, GifFileType*, DGifOpen, (void* a0, InputFunc a1, int* a2), (a0, a1, a2))

PLATFORM_IMPORTED_FUNCTION(libtiff, TIFF*, TIFFClientOpenExt, (const char* a0, const char* a1, thandle_t a2, TIFFReadWriteProc a3, TIFFReadWriteProc a4, TIFFSeekProc a5, TIFFCloseProc a6, TIFFSizeProc a7, TIFFMapFileProc a8, TIFFUnmapFileProc a9, TIFFOpenOptions* a10), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10))
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFClose, (TIFF* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFVGetField, (TIFF* a0, uint32_t a1, va_list a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFVGetFieldDefaulted, (TIFF* a0, uint32_t a1, va_list a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFIsTiled, (TIFF* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libtiff, TIFFOpenOptions*, TIFFOpenOptionsAlloc, (), ())
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFOpenOptionsFree, (TIFFOpenOptions* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFOpenOptionsSetErrorHandlerExtR, (TIFFOpenOptions* a0, TIFFErrorHandlerExtR a1, void* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFOpenOptionsSetMaxSingleMemAlloc, (TIFFOpenOptions* a0, tmsize_t a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFOpenOptionsSetWarningHandlerExtR, (TIFFOpenOptions* a0, TIFFErrorHandlerExtR a1, void* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFRGBAImageBegin, (TIFFRGBAImage* a0, TIFF* a1, int a2, char a3[1024]), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libtiff, void, TIFFRGBAImageEnd, (TIFFRGBAImage* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFRGBAImageGet, (TIFFRGBAImage* a0, uint32_t* a1, uint32_t a2, uint32_t a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libtiff, int, TIFFRGBAImageOK, (TIFF* a0, char a1[1024]), (a0, a1))

PLATFORM_IMPORTED_FUNCTION(libpng, png_infop, png_create_info_struct, (png_const_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, png_structp, png_create_read_struct, (png_const_charp a0, png_voidp a1, png_error_ptr a2, png_error_ptr a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_destroy_read_struct, (png_structpp a0, png_infopp a1, png_infopp a2), (a0, a1, a2))
PLATFORM_IMPORTED_NORETURN_FUNCTION(libpng, png_error, (png_const_structrp a0, png_const_charp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, png_uint_32, png_get_image_height, (png_const_structrp a0, png_const_inforp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, png_uint_32, png_get_image_width, (png_const_structrp a0, png_const_inforp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, png_voidp, png_get_io_ptr, (png_const_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, size_t, png_get_rowbytes, (png_const_structrp a0, png_const_inforp a1), (a0, a1))
PLATFORM_IMPORTED_NORETURN_FUNCTION(libpng, png_longjmp, (png_const_structrp a0, int a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_read_end, (png_structrp a0, png_inforp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_read_info, (png_structrp a0, png_inforp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_read_row, (png_structrp a0, png_bytep a1, png_bytep a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_read_update_info, (png_structrp a0, png_inforp a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_add_alpha, (png_structrp a0, png_uint_32 a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_alpha_mode, (png_structrp a0, int a1, double a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_bgr, (png_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_expand, (png_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_gray_to_rgb, (png_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, int, png_set_interlace_handling, (png_structrp a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libpng, jmp_buf*, png_set_longjmp_fn, (png_structrp a0, png_longjmp_ptr a1, size_t a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_read_fn, (png_structrp a0, png_voidp a1, png_rw_ptr a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libpng, void, png_set_scale_16, (png_structrp a0), (a0))
// clang-format on

// A variadic field getter, through its va_list form.
#define PLATFORM_TIFF_FIELD_GETTER(name, vaListForm)     \
    extern "C" int name(TIFF* tiff, uint32_t tag, ...)   \
    {                                                    \
        std::va_list values;                             \
        va_start(values, tag);                           \
        const int found = vaListForm(tiff, tag, values); \
        va_end(values);                                  \
        return found;                                    \
    }
PLATFORM_TIFF_FIELD_GETTER(TIFFGetField, TIFFVGetField)
PLATFORM_TIFF_FIELD_GETTER(TIFFGetFieldDefaulted, TIFFVGetFieldDefaulted)
#undef PLATFORM_TIFF_FIELD_GETTER

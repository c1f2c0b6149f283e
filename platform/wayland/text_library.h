// Pango and Cairo, which draw the message box, loaded the first time a box is shown: the
// functions it calls, each listed once with the library it comes from. The headers give the
// types; the program does not link the libraries.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

namespace platform::wayland::text {

#define PLATFORM_TEXT_FUNCTIONS(X)                \
    X(cairo, cairo_create)                        \
    X(cairo, cairo_destroy)                       \
    X(cairo, cairo_fill_preserve)                 \
    X(cairo, cairo_image_surface_create)          \
    X(cairo, cairo_image_surface_create_for_data) \
    X(cairo, cairo_move_to)                       \
    X(cairo, cairo_paint)                         \
    X(cairo, cairo_rectangle)                     \
    X(cairo, cairo_scale)                         \
    X(cairo, cairo_set_line_width)                \
    X(cairo, cairo_set_source_rgb)                \
    X(cairo, cairo_stroke)                        \
    X(cairo, cairo_surface_destroy)               \
    X(cairo, cairo_surface_flush)                 \
    X(pango, pango_font_description_free)         \
    X(pango, pango_font_description_from_string)  \
    X(pango, pango_layout_get_line_count)         \
    X(pango, pango_layout_get_line_readonly)      \
    X(pango, pango_layout_get_pixel_extents)      \
    X(pango, pango_layout_set_alignment)          \
    X(pango, pango_layout_set_font_description)   \
    X(pango, pango_layout_set_text)               \
    X(pango, pango_layout_set_width)              \
    X(pango, pango_layout_set_wrap)               \
    X(pangoCairo, pango_cairo_create_layout)      \
    X(pangoCairo, pango_cairo_show_layout)        \
    X(gobject, g_object_unref)

struct Library {
#define PLATFORM_TEXT_POINTER(library, name) decltype(&::name) name = nullptr;
    PLATFORM_TEXT_FUNCTIONS(PLATFORM_TEXT_POINTER)
#undef PLATFORM_TEXT_POINTER
};

// The loaded libraries, null (with one diagnostic line, once) where the host lacks one.
const Library* library();

}  // namespace platform::wayland::text

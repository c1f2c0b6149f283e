// The message box on Wayland: a toplevel of its own (through libdecor, the caption as its title)
// with the text wrapped to fit the output and an OK button, drawn with Pango and Cairo into a
// shared-memory buffer at the output's scale. Enter, Escape, Space, a click on OK and the
// compositor's close end it. Like the platform's own box it never exceeds the output: text
// beyond the lines that fit is cut with a last line that says so (all of it went to stderr).
#include "platform/host/ansi_text.h"
#include "shm_buffer.h"
#include "wayland_windows.h"

#include <cairo.h>
#include <libdecor.h>
#include <pango/pangocairo.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform::wayland {
namespace {

// Sizes in surface units.
constexpr int margin = 16;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 28;
constexpr int minimumWidth = 240;
constexpr int outputGap = 24;  // kept free around the box on each side of the output
constexpr const char* font = "Sans 10";
constexpr const char* cutMark = "[...] more follows; the whole text went to stderr";

struct Layout {
    std::string text;  // UTF-8, cut to the lines that fit
    int width = 0, height = 0;
    RECT button{};
};

PangoLayout* newTextLayout(cairo_t* cairo, const std::string& text, int wrapWidth)
{
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// The start of the text that can fill this many lines of this width at most: a long log is not
// laid out whole, which would take seconds. Cut on a character's first byte.
std::string firstPart(const std::string& text, int lines, int wrapWidth, bool& cut)
{
    // NOTE: no glyph of the font is narrower than two pixels.
    const std::size_t perLine = static_cast<std::size_t>(wrapWidth / 2 + 1);
    const std::size_t budget = perLine * static_cast<std::size_t>(lines);
    std::size_t end = 0, breaks = 0;
    while (end < text.size() && end < budget && breaks < static_cast<std::size_t>(lines))
        breaks += text[end++] == '\n';
    cut = end < text.size();
    while (cut && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

Layout layOut(const std::string& text, SIZE output)
{
    Layout result;
    const int maxWidth = std::max(1, static_cast<int>(output.cx) - 2 * outputGap);
    const int maxHeight = std::max(1, static_cast<int>(output.cy) - 2 * outputGap);
    const int wrapWidth = std::max(1, maxWidth - 2 * margin);
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(scratch);
    PangoLayout* layout = newTextLayout(cairo, "Ay", wrapWidth);
    PangoRectangle extent{};
    pango_layout_get_pixel_extents(layout, nullptr, &extent);
    const int lineHeight = std::max(1, extent.height);
    const int lineLimit = std::max(1, (maxHeight - 3 * margin - buttonHeight) / lineHeight);
    bool cut = false;
    result.text = firstPart(text, lineLimit + 1, wrapWidth, cut);
    pango_layout_set_text(layout, result.text.c_str(), static_cast<int>(result.text.size()));
    pango_layout_get_pixel_extents(layout, nullptr, &extent);
    const int lineCount = pango_layout_get_line_count(layout);
    if (lineCount > lineLimit || cut) {
        const int lastLine = std::min(lineLimit, lineCount) - 1;
        const int cutAt = pango_layout_get_line_readonly(layout, lastLine)->start_index;
        result.text = result.text.substr(0, static_cast<std::size_t>(cutAt)) + cutMark;
        pango_layout_set_text(layout, result.text.c_str(), static_cast<int>(result.text.size()));
        pango_layout_get_pixel_extents(layout, nullptr, &extent);
    }
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_destroy(scratch);

    result.width = std::min(maxWidth, std::max(minimumWidth, extent.width + 2 * margin));
    result.height = std::min(maxHeight, margin + extent.height + margin + buttonHeight + margin);
    const LONG left = std::max(0, (result.width - buttonWidth) / 2);
    const LONG top = std::max(0, result.height - margin - buttonHeight);
    result.button = {left, top, left + buttonWidth, top + buttonHeight};
    return result;
}

void draw(cairo_t* cairo, const Layout& layout, int scale)
{
    cairo_scale(cairo, scale, scale);
    cairo_set_source_rgb(cairo, 0.94, 0.94, 0.94);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    PangoLayout* text = newTextLayout(cairo, layout.text, std::max(1, layout.width - 2 * margin));
    cairo_move_to(cairo, margin, margin);
    pango_cairo_show_layout(cairo, text);
    g_object_unref(text);

    const RECT& button = layout.button;
    cairo_set_line_width(cairo, 1);
    cairo_rectangle(cairo, button.left + 0.5, button.top + 0.5, buttonWidth - 1, buttonHeight - 1);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    cairo_stroke(cairo);
    PangoLayout* label = newTextLayout(cairo, "OK", buttonWidth);
    pango_layout_set_alignment(label, PANGO_ALIGN_CENTER);
    PangoRectangle extent{};
    pango_layout_get_pixel_extents(label, nullptr, &extent);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_move_to(cairo, button.left, button.top + (buttonHeight - extent.height) / 2.0);
    pango_cairo_show_layout(cairo, label);
    g_object_unref(label);
}

// One shared-memory buffer holding the drawn box; null when the compositor has no wl_shm.
wl_buffer* drawnBuffer(wl_shm* shm, const Layout& layout, int scale)
{
    const int width = layout.width * scale, height = layout.height * scale;
    return makeShmBuffer(shm, width, height, WL_SHM_FORMAT_ARGB8888, [&](unsigned char* pixels, int stride) {
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
        cairo_t* cairo = cairo_create(surface);
        draw(cairo, layout, scale);
        cairo_destroy(cairo);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    });
}

void boxConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data)
{
    auto* box = static_cast<MessageBoxWindow*>(data);
    libdecor_state* size = libdecor_state_new(box->width, box->height);
    libdecor_frame_commit(frame, size, configuration);
    libdecor_state_free(size);
    if (!box->configured) {
        box->configured = true;
        wl_surface_attach(box->surface, box->buffer, 0, 0);
        wl_surface_damage(box->surface, 0, 0, box->width, box->height);
    }
    wl_surface_commit(box->surface);
}

void boxClose(libdecor_frame*, void* data)
{
    static_cast<MessageBoxWindow*>(data)->done = true;
}

void boxCommit(libdecor_frame*, void* data)
{
    wl_surface_commit(static_cast<MessageBoxWindow*>(data)->surface);
}

}  // namespace

bool MessageBoxWindow::closesOnKey(std::uint32_t keysym)
{
    return keysym == XKB_KEY_Return || keysym == XKB_KEY_KP_Enter || keysym == XKB_KEY_Escape ||
           keysym == XKB_KEY_space;
}

bool MessageBoxWindow::onButton(int x, int y) const
{
    return x >= button.left && y >= button.top && x < button.right && y < button.bottom;
}

int WaylandWindows::messageBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (!link_.isOpen() || box_)
        return IDOK;
    const Output* output = link_.primaryOutput();
    const int scale = output ? output->scale : 1;
    const SIZE outputSize = output ? SIZE{output->width / scale, output->height / scale} : SIZE{640, 480};
    const Layout layout = layOut(host::utf8FromAnsi(text ? text : ""), outputSize);

    MessageBoxWindow box;
    box.width = layout.width;
    box.height = layout.height;
    box.button = layout.button;
    box.buffer = drawnBuffer(link_.globals().shm, layout, scale);
    if (!box.buffer)
        return IDOK;
    box.surface = wl_compositor_create_surface(link_.globals().compositor);
    wl_surface_set_buffer_scale(box.surface, scale);
    static libdecor_frame_interface frameInterface = [] {
        libdecor_frame_interface listener{};
        listener.configure = boxConfigure;
        listener.close = boxClose;
        listener.commit = boxCommit;
        return listener;
    }();
    box.frame = libdecor_decorate(decor_, box.surface, &frameInterface, &box);
    if (box.frame) {
        libdecor_frame_set_title(box.frame, host::utf8FromAnsi(caption ? caption : "").c_str());
        libdecor_frame_set_app_id(box.frame, program_invocation_short_name);
        libdecor_frame_unset_capabilities(box.frame, LIBDECOR_ACTION_RESIZE);
        libdecor_frame_unset_capabilities(box.frame, LIBDECOR_ACTION_FULLSCREEN);
        libdecor_frame_set_min_content_size(box.frame, box.width, box.height);
        libdecor_frame_set_max_content_size(box.frame, box.width, box.height);
        libdecor_frame_map(box.frame);
        box_ = &box;
        // NOTE: the box is modal: input to the program's other windows is dropped meanwhile.
        while (!box.done)
            link_.waitAndDispatch(-1);
        box_ = nullptr;
        libdecor_frame_unref(box.frame);
    }
    wl_surface_destroy(box.surface);
    wl_buffer_destroy(box.buffer);
    link_.roundtrip();
    return IDOK;
}

}  // namespace platform::wayland

// The message box on Wayland: a toplevel of its own (toplevel.h, the caption as its title)
// with the text wrapped to fit the output and an OK button, drawn with Pango and Cairo (loaded
// when the first box is shown) into a shared-memory buffer at the output's scale. Enter,
// Escape, Space, a click on OK and the compositor's close end it. Like the platform's own box
// it never exceeds the output: text beyond the lines that fit is cut with a last line that
// says so (all of it went to stderr).
#include "platform/host/ansi_text.h"
#include "platform/host/message_box_measures.h"
#include "shm_buffer.h"
#include "wayland_windows.h"
// NOTE: after win32.h, whose TRUE and FALSE GLib's headers leave as they find them.
#include "text_library.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform::wayland {
namespace {

using namespace host::message_box;
constexpr int buttonHeight = 28;
constexpr const char* font = "Sans 10";

struct Layout {
    std::string text;  // UTF-8, cut to the lines that fit
    int width = 0, height = 0;
    RECT button{};
};

PangoLayout* newTextLayout(cairo_t* cairo, const std::string& text, int wrapWidth)
{
    const text::Library& drawing = *text::library();
    PangoLayout* layout = drawing.pango_cairo_create_layout(cairo);
    PangoFontDescription* description = drawing.pango_font_description_from_string(font);
    drawing.pango_layout_set_font_description(layout, description);
    drawing.pango_font_description_free(description);
    drawing.pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    drawing.pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
    drawing.pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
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
    const text::Library& drawing = *text::library();
    Layout result;
    const int maxWidth = std::max(1, static_cast<int>(output.cx) - 2 * screenGap);
    const int maxHeight = std::max(1, static_cast<int>(output.cy) - 2 * screenGap);
    const int wrapWidth = std::max(1, maxWidth - 2 * margin);
    cairo_surface_t* scratch = drawing.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = drawing.cairo_create(scratch);
    PangoLayout* layout = newTextLayout(cairo, "Ay", wrapWidth);
    PangoRectangle extent{};
    drawing.pango_layout_get_pixel_extents(layout, nullptr, &extent);
    const int lineHeight = std::max(1, extent.height);
    const int lineLimit = std::max(1, (maxHeight - 3 * margin - buttonHeight) / lineHeight);
    bool cut = false;
    result.text = firstPart(text, lineLimit + 1, wrapWidth, cut);
    drawing.pango_layout_set_text(layout, result.text.c_str(), static_cast<int>(result.text.size()));
    drawing.pango_layout_get_pixel_extents(layout, nullptr, &extent);
    const int lineCount = drawing.pango_layout_get_line_count(layout);
    if (lineCount > lineLimit || cut) {
        const int lastLine = std::min(lineLimit, lineCount) - 1;
        const int cutAt = drawing.pango_layout_get_line_readonly(layout, lastLine)->start_index;
        result.text = result.text.substr(0, static_cast<std::size_t>(cutAt)) + cutMark;
        drawing.pango_layout_set_text(layout, result.text.c_str(), static_cast<int>(result.text.size()));
        drawing.pango_layout_get_pixel_extents(layout, nullptr, &extent);
    }
    drawing.g_object_unref(layout);
    drawing.cairo_destroy(cairo);
    drawing.cairo_surface_destroy(scratch);

    result.width = std::min(maxWidth, std::max(minimumWidth, extent.width + 2 * margin));
    result.height = std::min(maxHeight, margin + extent.height + margin + buttonHeight + margin);
    const LONG left = std::max(0, (result.width - buttonWidth) / 2);
    const LONG top = std::max(0, result.height - margin - buttonHeight);
    result.button = {left, top, left + buttonWidth, top + buttonHeight};
    return result;
}

void paintBox(cairo_t* cairo, const Layout& layout, int scale)
{
    const text::Library& drawing = *text::library();
    drawing.cairo_scale(cairo, scale, scale);
    drawing.cairo_set_source_rgb(cairo, 0.94, 0.94, 0.94);
    drawing.cairo_paint(cairo);
    drawing.cairo_set_source_rgb(cairo, 0, 0, 0);
    PangoLayout* text = newTextLayout(cairo, layout.text, std::max(1, layout.width - 2 * margin));
    drawing.cairo_move_to(cairo, margin, margin);
    drawing.pango_cairo_show_layout(cairo, text);
    drawing.g_object_unref(text);

    const RECT& button = layout.button;
    drawing.cairo_set_line_width(cairo, 1);
    drawing.cairo_rectangle(cairo, button.left + 0.5, button.top + 0.5, buttonWidth - 1, buttonHeight - 1);
    drawing.cairo_set_source_rgb(cairo, 1, 1, 1);
    drawing.cairo_fill_preserve(cairo);
    drawing.cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    drawing.cairo_stroke(cairo);
    PangoLayout* label = newTextLayout(cairo, "OK", buttonWidth);
    drawing.pango_layout_set_alignment(label, PANGO_ALIGN_CENTER);
    PangoRectangle extent{};
    drawing.pango_layout_get_pixel_extents(label, nullptr, &extent);
    drawing.cairo_set_source_rgb(cairo, 0, 0, 0);
    drawing.cairo_move_to(cairo, button.left, button.top + (buttonHeight - extent.height) / 2.0);
    drawing.pango_cairo_show_layout(cairo, label);
    drawing.g_object_unref(label);
}

// One shared-memory buffer holding the drawn box; null when the compositor has no wl_shm.
wl_buffer* drawnBuffer(wl_shm* shm, const Layout& layout, int scale)
{
    const text::Library& drawing = *text::library();
    const int width = layout.width * scale, height = layout.height * scale;
    return makeShmBuffer(shm, width, height, WL_SHM_FORMAT_ARGB8888, [&](unsigned char* pixels, int stride) {
        cairo_surface_t* surface =
            drawing.cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
        cairo_t* cairo = drawing.cairo_create(surface);
        paintBox(cairo, layout, scale);
        drawing.cairo_destroy(cairo);
        drawing.cairo_surface_flush(surface);
        drawing.cairo_surface_destroy(surface);
    });
}

}  // namespace

// Each configure's acknowledgement goes with a commit, the first with the picture.
void MessageBoxWindow::acknowledged()
{
    if (!shown) {
        shown = true;
        wl_surface_attach(surface, buffer, 0, 0);
        wl_surface_damage(surface, 0, 0, width, height);
    }
    wl_surface_commit(surface);
}

void MessageBoxWindow::commitRequested()
{
    wl_surface_commit(surface);
}

bool MessageBoxWindow::closesOnKey(std::uint32_t keysym)
{
    return keysym == XKB_KEY_Return || keysym == XKB_KEY_KP_Enter || keysym == XKB_KEY_Escape ||
           keysym == XKB_KEY_space;
}

bool MessageBoxWindow::onButton(int x, int y) const
{
    return x >= button.left && y >= button.top && x < button.right && y < button.bottom;
}

bool MessageBoxWindow::decorationsRefused()
{
    return redecorate = theWindows().canDecorateOnClient();
}

bool WaylandWindows::showBox(MessageBoxWindow& box, const std::string& title)
{
    box.toplevel = toplevels_->make(box.surface, box);
    if (!box.toplevel)
        return false;
    box.toplevel->setTitle(title);
    box.toplevel->setAppId(program_invocation_short_name);
    ToplevelActions actions;
    actions.resize = actions.fullScreen = false;
    box.toplevel->setActions(actions);
    box.toplevel->setSizeLimits({box.width, box.height}, {box.width, box.height});
    box.toplevel->map();
    return true;
}

int WaylandWindows::messageBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    // Where the box cannot be drawn, the text on stderr is all there is, as without a display.
    if (!link_.isOpen() || box_ || !text::library())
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
    const std::string title = host::utf8FromAnsi(caption ? caption : "");
    if (showBox(box, title)) {
        box_ = &box;
        // NOTE: the box is modal: input to the program's other windows is dropped meanwhile.
        while (!box.done) {
            link_.waitAndDispatch(-1);
            if (box.redecorate) {
                box.redecorate = false;
                decorateOnClient();
                box.toplevel.reset();
                box.shown = false;
                wl_surface_attach(box.surface, nullptr, 0, 0);
                wl_surface_commit(box.surface);
                if (!showBox(box, title))
                    break;
            }
        }
        box_ = nullptr;
        box.toplevel.reset();
    }
    wl_surface_destroy(box.surface);
    wl_buffer_destroy(box.buffer);
    link_.roundtrip();
    return IDOK;
}

}  // namespace platform::wayland

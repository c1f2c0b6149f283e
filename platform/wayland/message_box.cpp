// The message box on Wayland: a toplevel of its own (toplevel.h, the caption as its title)
// with the text wrapped to fit the output and an OK button, drawn with Pango and Cairo (loaded
// when the first box is shown) into a shared-memory buffer at the output's scale. Enter,
// Escape, Space, a click on OK and the compositor's close end it. Like the platform's own box
// it never exceeds the output: text beyond the lines that fit is cut with a last line that
// says so (all of it went to stderr).
#include "message_box.h"
#include "platform/host/ansi_text.h"
#include "platform/host/message_box_measures.h"
#include "seat.h"
#include "shm_buffer.h"
#include "toplevel_maker.h"
#include "wayland_connection.h"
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

// The box while it is up.
struct MessageBoxWindow final : ToplevelListener, ModalInput {
    MessageBoxWindow(ToplevelMaker& maker, const Layout& layout)
        : toplevels(maker), width(layout.width), height(layout.height), button(layout.button)
    {
    }

    SIZE configure(const ToplevelConfigure&) override { return {width, height}; }
    void acknowledged() override;
    void closeRequested() override { done = true; }
    void commitRequested() override { wl_surface_commit(surface_); }
    bool decorationsRefused() override { return redecorate = toplevels.canDecorateOnClient(); }

    wl_surface* surface() const override { return surface_; }
    void keyPressed(std::uint32_t keysym) override;
    void leftButton(bool down, int x, int y) override;

    // The box as a toplevel of its own, committed for its first configure; false where none is made.
    bool show(const std::string& title);

    ToplevelMaker& toplevels;
    wl_surface* surface_ = nullptr;
    std::unique_ptr<Toplevel> toplevel;
    wl_buffer* buffer = nullptr;
    int width = 0, height = 0;  // surface units
    RECT button{};
    bool shown = false;  // its buffer is attached
    bool done = false;
    bool redecorate = false;
    bool pressedOnButton = false;
};

// Each configure's acknowledgement goes with a commit, the first with the picture.
void MessageBoxWindow::acknowledged()
{
    if (!shown) {
        shown = true;
        wl_surface_attach(surface_, buffer, 0, 0);
        wl_surface_damage(surface_, 0, 0, width, height);
    }
    wl_surface_commit(surface_);
}

void MessageBoxWindow::keyPressed(std::uint32_t keysym)
{
    if (keysym == XKB_KEY_Return || keysym == XKB_KEY_KP_Enter || keysym == XKB_KEY_Escape || keysym == XKB_KEY_space)
        done = true;
}

void MessageBoxWindow::leftButton(bool down, int x, int y)
{
    const bool onButton = x >= button.left && y >= button.top && x < button.right && y < button.bottom;
    if (down)
        pressedOnButton = onButton;
    else if (pressedOnButton && onButton)
        done = true;
}

bool MessageBoxWindow::show(const std::string& title)
{
    toplevel = toplevels.make(surface_, *this);
    if (!toplevel)
        return false;
    toplevel->setTitle(title);
    toplevel->setAppId(program_invocation_short_name);
    ToplevelActions actions;
    actions.resize = actions.fullScreen = false;
    toplevel->setActions(actions);
    toplevel->setSizeLimits({width, height}, {width, height});
    toplevel->map();
    return true;
}

}  // namespace

void showMessageBox(Connection& link, const Output* output, ToplevelMaker& toplevels, Seat& seat, const char* caption,
                    const char* text)
{
    if (!text::library())
        return;
    const int scale = output ? output->scale : 1;
    const SIZE outputSize = output ? SIZE{output->width / scale, output->height / scale} : SIZE{640, 480};
    const Layout layout = layOut(host::utf8FromAnsi(text ? text : ""), outputSize);

    MessageBoxWindow box(toplevels, layout);
    box.buffer = drawnBuffer(link.globals().shm, layout, scale);
    if (!box.buffer)
        return;
    box.surface_ = wl_compositor_create_surface(link.globals().compositor);
    wl_surface_set_buffer_scale(box.surface_, scale);
    const std::string title = host::utf8FromAnsi(caption ? caption : "");
    if (box.show(title)) {
        seat.setModal(&box);
        while (!box.done) {
            link.waitAndDispatch(-1);
            if (box.redecorate) {
                box.redecorate = false;
                toplevels.decorateOnClient();
                box.toplevel.reset();
                box.shown = false;
                wl_surface_attach(box.surface_, nullptr, 0, 0);
                wl_surface_commit(box.surface_);
                if (!box.show(title))
                    break;
            }
        }
        seat.setModal(nullptr);
        box.toplevel.reset();
    }
    wl_surface_destroy(box.surface_);
    wl_buffer_destroy(box.buffer);
    link.roundtrip();
}

}  // namespace platform::wayland

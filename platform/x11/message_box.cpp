// A small modal box drawn with core X requests: the text in the server's "fixed" font, wrapped
// and cut to fit the screen, and an OK button. Its own events are taken from the queue by
// window; the keyboard focus returns to where it was once the box is gone.
#include "display_connection.h"
#include "message_box.h"
#include "x11_keyboard.h"
#include "platform/host/message_box_measures.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace platform::x11 {
namespace {

using namespace host::message_box;
// layOut() measures and wraps the text into a Layout, showMessageBox() creates a window of that
// fixed size and handles its events until one closes it, and draw() repaints from the same Layout
// on exposure. The button rectangle serves both drawing and hit tests, so what is seen and what is
// clickable agree. The font is needed from the first measurement to the last repaint and is freed
// only after the loop.
constexpr int buttonHeight = 26;

// Sizes are in pixels, and the button is placed relative to the box window, as the coordinates of
// its mouse events are. A finished layout has at least one line, possibly an empty one.
struct Layout {
    std::vector<std::string> lines;
    int lineHeight = 0, ascent = 0, width = 0, height = 0;
    XRectangle button{};
};

int textWidth(XFontStruct* font, const std::string& text)
{
    return XTextWidth(font, text.data(), static_cast<int>(text.size()));
}

// The lines of one paragraph no wider than width: broken after the last space that fits,
// or inside a word longer than the width. Stops once the layout holds more than limit lines.
void wrap(XFontStruct* font, const std::string& paragraph, int width, std::size_t limit,
          std::vector<std::string>& lines)
{
    std::size_t start = 0;
    // The body runs at least once, so an empty paragraph still adds a line and blank lines in the
    // text survive.
    do {
        std::size_t end = start, lastSpace = std::string::npos;
        int used = 0;
        while (end < paragraph.size()) {
            const int advance = XTextWidth(font, &paragraph[end], 1);
            // The first character of a line is accepted even if it is wider than the width;
            // otherwise end would stay at start and the loop would not advance.
            if (used + advance > width && end > start)
                break;
            if (paragraph[end] == ' ')
                lastSpace = end;
            used += advance;
            ++end;
        }
        // With room for five equal characters, "ab cde" stops at index 5 with lastSpace 2, so end
        // goes back to 3 and the lines are "ab " and "cde". The space stays on the upper line.
        if (end < paragraph.size() && lastSpace != std::string::npos && lastSpace > start)
            end = lastSpace + 1;
        lines.push_back(paragraph.substr(start, end - start));
        start = end;
    } while (start < paragraph.size() && lines.size() <= limit);
}

// NOTE: like the platform's own box, this one never exceeds the screen: long lines wrap, and
// text beyond the lines that fit is cut with a mark (all of it went to stderr before). So no
// size or position leaves X's 16-bit fields either.
Layout layOut(XFontStruct* font, const char* text, int screenWidth, int screenHeight)
{
    Layout layout;
    layout.ascent = font->ascent;
    layout.lineHeight = font->ascent + font->descent + 2;
    const int maxWidth = std::max(1, screenWidth - 2 * screenGap);
    const int maxHeight = std::max(1, screenHeight - 2 * screenGap);
    const int wrapWidth = std::max(1, maxWidth - 2 * margin);
    // Three margins are taken off: above the text, between text and button, and below the button.
    // The minimum of 1 keeps the resize() and back() of the cut valid on a tiny screen.
    const std::size_t lineLimit =
        static_cast<std::size_t>(std::max(1, (maxHeight - 3 * margin - buttonHeight) / layout.lineHeight));

    std::istringstream stream(text);
    for (std::string line; layout.lines.size() <= lineLimit && std::getline(stream, line);) {
        // getline() removes only the '\n', so the '\r' of a "\r\n" ending would otherwise be
        // measured and drawn.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        wrap(font, line, wrapWidth, lineLimit, layout.lines);
    }
    if (layout.lines.empty())
        layout.lines.emplace_back();
    // Wrapping runs to one line past the limit, which is how surplus text is noticed. With a limit
    // of 10 it stops at 11 lines; these shrink to 10 and the tenth becomes the mark, leaving nine
    // lines of text.
    if (layout.lines.size() > lineLimit) {
        layout.lines.resize(lineLimit);
        layout.lines.back() = cutMark;
    }

    // Measured after the cut, so dropped lines do not widen the box and the mark is counted.
    int widest = 0;
    for (const std::string& line : layout.lines)
        widest = std::max(widest, textWidth(font, line));
    layout.width = std::min(maxWidth, std::max(minimumWidth, widest + 2 * margin));
    const int textHeight = layout.lineHeight * static_cast<int>(layout.lines.size());
    layout.height = std::min(maxHeight, margin + textHeight + margin + buttonHeight + margin);
    layout.button = {static_cast<short>(std::max(0, (layout.width - buttonWidth) / 2)),
                     static_cast<short>(std::max(0, layout.height - margin - buttonHeight)), buttonWidth, buttonHeight};
    return layout;
}

void draw(Display* display, ::Window box, GC gc, XFontStruct* font, const Layout& layout)
{
    XClearWindow(display, box);
    // XDrawString takes the baseline, not the top of the text, hence the added ascent.
    int baseline = margin + layout.ascent;
    for (const std::string& line : layout.lines) {
        XDrawString(display, box, gc, margin, baseline, line.c_str(), static_cast<int>(line.size()));
        baseline += layout.lineHeight;
    }
    const XRectangle& button = layout.button;
    XDrawRectangle(display, box, gc, button.x, button.y, button.width, button.height);
    const int labelWidth = XTextWidth(font, "OK", 2);
    // Centres the label's ascent and descent in the button. For height 26, ascent 11 and descent 2
    // the baseline is 17 below the button's top, so the text spans 6 to 19.
    XDrawString(display, box, gc, button.x + (button.width - labelWidth) / 2,
                button.y + (button.height + font->ascent - font->descent) / 2, "OK", 2);
}

bool inside(const XRectangle& rect, int x, int y)
{
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

bool closesBox(XKeyEvent& event)
{
    // Index 0 is the unshifted keysym, so a held Shift or Caps Lock makes no difference.
    const KeySym keysym = XLookupKeysym(&event, 0);
    return keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_Escape || keysym == XK_space;
}

// The keys that were down when the box took the keyboard, until each goes up: their presses are
// a held key's repeats (or a press whose release went elsewhere), which never answer the box.
// NOTE: the server sends the keymap right after the focus, so a press that follows it began
// while the box had the keyboard.
class HeldKeys {
public:
    void keyboardTaken(const XKeymapEvent& event)
    {
        std::copy(std::begin(event.key_vector), std::end(event.key_vector), keys_);
    }
    void released(unsigned keycode) { keys_[keycode / 8] &= static_cast<char>(~(1 << (keycode % 8))); }
    bool held(unsigned keycode) const { return keys_[keycode / 8] & (1 << (keycode % 8)); }

private:
    char keys_[32] = {};
};

struct BoxWindow {
    ::Window window;
};

Bool isForBox(Display*, XEvent* event, XPointer box)
{
    // NOTE: the keymap's event names no window; the box is the only window that selects it.
    return event->type == KeymapNotify || event->xany.window == reinterpret_cast<BoxWindow*>(box)->window;
}

}  // namespace

void showMessageBox(Display* display, ::Window owner, const RECT& area, const char* caption, const char* text)
{
    const int screen = DefaultScreen(display);
    const ::Window root = RootWindow(display, screen);
    XFontStruct* font = XLoadQueryFont(display, "fixed");
    if (!font)
        return;
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    const Layout layout = layOut(font, text, areaWidth, areaHeight);

    ::Window previousFocus = None;
    int previousRevert = RevertToParent;
    XGetInputFocus(display, &previousFocus, &previousRevert);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(display, screen);
    attributes.border_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | KeymapStateMask | ButtonPressMask |
                            ButtonReleaseMask | StructureNotifyMask;
    const int left = area.left + (areaWidth - layout.width) / 2;
    const int top = area.top + (areaHeight - layout.height) / 2;
    BoxWindow box{XCreateWindow(display, root, left, top, static_cast<unsigned>(layout.width),
                                static_cast<unsigned>(layout.height), 1, CopyFromParent, InputOutput, CopyFromParent,
                                CWBackPixel | CWBorderPixel | CWEventMask, &attributes)};
    ownWindowMade(box.window);
    const Atoms& atoms = connection().atoms();
    XStoreName(display, box.window, caption);
    XChangeProperty(display, box.window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption), static_cast<int>(std::string(caption).size()));
    Atom dialog = atoms.netWmWindowTypeDialog;
    XChangeProperty(display, box.window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    Atom deleteWindow = atoms.wmDeleteWindow;
    XSetWMProtocols(display, box.window, &deleteWindow, 1);
    if (owner != None)
        XSetTransientForHint(display, box.window, owner);
    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
        hints->flags = PPosition | PMinSize | PMaxSize;
        hints->x = left;
        hints->y = top;
        hints->min_width = hints->max_width = layout.width;
        hints->min_height = hints->max_height = layout.height;
        XSetWMNormalHints(display, box.window, hints);
        XFree(hints);
    }
    XGCValues values{};
    values.foreground = BlackPixel(display, screen);
    values.font = font->fid;
    GC gc = XCreateGC(display, box.window, GCForeground | GCFont, &values);
    XMapRaised(display, box.window);
    if (!connection().hasWindowManager())
        ignoringXErrors(display, [&] { XSetInputFocus(display, box.window, RevertToParent, CurrentTime); });

    bool pressedOnButton = false;
    HeldKeys heldKeys;
    for (bool open = true; open;) {
        XEvent event;
        if (!XCheckIfEvent(display, &event, isForBox, reinterpret_cast<XPointer>(&box))) {
            pollfd connectionFd{ConnectionNumber(display), POLLIN, 0};
            poll(&connectionFd, 1, 100);
            continue;
        }
        switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0)
                draw(display, box.window, gc, font, layout);
            break;
        case KeymapNotify:
            heldKeys.keyboardTaken(event.xkeymap);
            break;
        case KeyPress:
            open = heldKeys.held(event.xkey.keycode) || !closesBox(event.xkey);
            break;
        case KeyRelease:
            if (!isRepeatRelease(display, event.xkey))
                heldKeys.released(event.xkey.keycode);
            break;
        case ButtonPress:
            pressedOnButton = inside(layout.button, event.xbutton.x, event.xbutton.y);
            break;
        case ButtonRelease:
            open = !(pressedOnButton && inside(layout.button, event.xbutton.x, event.xbutton.y));
            break;
        case ClientMessage:
            open = !(event.xclient.message_type == atoms.wmProtocols &&
                     static_cast<Atom>(event.xclient.data.l[0]) == atoms.wmDeleteWindow);
            break;
        case DestroyNotify:
            open = false;
            break;
        default:
            break;
        }
    }

    XFreeGC(display, gc);
    destroyOwnWindow(display, box.window);
    XFreeFont(display, font);
    if (!connection().hasWindowManager() && previousFocus != None && previousFocus != PointerRoot)
        ignoringXErrors(display, [&] { XSetInputFocus(display, previousFocus, previousRevert, CurrentTime); });
    XFlush(display);
}

}  // namespace platform::x11

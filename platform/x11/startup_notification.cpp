/*
 * Takes the launch id from the environment at most once, writes it on the window as a property,
 * then sends the completion message to the root window in pieces. The state runs through id_:
 * beforeFirstMap must fill it, or afterFirstMap sends nothing, and clearing it at the end keeps
 * the message from going out twice.
 */
#include "startup_notification.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {
namespace {

// A value as the protocol's key=value lists quote it.
std::string quoted(const std::string& value)
{
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

}  // namespace

void StartupNotification::beforeFirstMap(Display* display, ::Window window)
{
    if (taken_)
        return;
    // Set before the lookup, so a start without an id is not looked up again for later windows.
    taken_ = true;
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id || !*id)
        return;
    // Copied before unsetenv, which may invalidate the pointer that getenv returned.
    id_ = id;
    unsetenv("DESKTOP_STARTUP_ID");
    XChangeProperty(display, window, XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id_.data()), static_cast<int>(id_.size()));
}

void StartupNotification::afterFirstMap(Display* display, ::Window root, ::Window window)
{
    if (id_.empty())
        return;
    // The message goes in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN, and ends
    // with its terminating zero.
    const std::string message = "remove: ID=" + quoted(id_);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    constexpr std::size_t piece = 20;
    // The bound includes size() so that the terminating zero is sent: a 40-byte message takes a
    // third event, of length 1.
    for (std::size_t at = 0; at <= message.size(); at += piece) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = at == 0 ? begin : more;
        event.xclient.format = 8;
        const std::size_t length = std::min(piece, message.size() + 1 - at);
        std::memcpy(event.xclient.data.b, message.c_str() + at, length);
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    id_.clear();
}

}  // namespace platform::x11

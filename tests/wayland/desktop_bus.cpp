// What the tests tell compositors over their session bus:
//   lumarel_desktop_bus keys STEP...      presses keys through mutter's remote desktop (the
//                                         steps of key_steps.h, each key held for a frame)
//   lumarel_desktop_bus pointer STEP...   moves mutter's pointer, presses its buttons and turns
//                                         its wheel (the steps of pointer_steps.h)
//   lumarel_desktop_bus screenshot FILE [cursor]   kwin's picture of its active output, as a PNG,
//                                         with the cursor where asked
// Exit code 0 once done, 1 with one line on stderr otherwise.
#include "key_steps.h"
#include "pointer_steps.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <png.h>
#include <xkbcommon/xkbcommon.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto heldFor = std::chrono::milliseconds(150);

int fail(const std::string& why, GError* error = nullptr)
{
    std::fprintf(stderr, "desktop bus: %s%s%s\n", why.c_str(), error ? ": " : "", error ? error->message : "");
    if (error)
        g_error_free(error);
    return 1;
}

// One method call and its reply (null on an error, which ERROR then holds).
GVariant* call(GDBusConnection* bus, const char* destination, const char* path, const char* interface,
               const char* method, GVariant* parameters, GError** error)
{
    return g_dbus_connection_call_sync(bus, destination, path, interface, method, parameters, nullptr,
                                       G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, error);
}

constexpr const char* remoteDesktop = "org.gnome.Mutter.RemoteDesktop";

// A remote desktop session of mutter's, started, and stopped as it goes.
class Session {
public:
    explicit Session(GDBusConnection* bus) : bus_(bus)
    {
        GVariant* created = call(bus_, remoteDesktop, "/org/gnome/Mutter/RemoteDesktop", remoteDesktop, "CreateSession",
                                 nullptr, &error_);
        if (!created)
            return;
        const char* path = nullptr;
        g_variant_get(created, "(&o)", &path);
        path_ = path;
        g_variant_unref(created);
        started_ = notify("Start", nullptr);
    }
    ~Session()
    {
        if (started_)
            notify("Stop", nullptr);
        if (error_)
            g_error_free(error_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return started_; }
    // One of the session's methods; false, with the error kept, where mutter refuses it.
    bool notify(const char* method, GVariant* parameters)
    {
        GVariant* reply = call(bus_, remoteDesktop, path_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", method,
                               parameters, error_ ? nullptr : &error_);
        if (reply)
            g_variant_unref(reply);
        return reply != nullptr;
    }
    // The first error's message, which fail() then reports.
    GError* takeError()
    {
        GError* error = error_;
        error_ = nullptr;
        return error;
    }

private:
    GDBusConnection* bus_;
    std::string path_;
    bool started_ = false;
    GError* error_ = nullptr;
};

int pressKeys(GDBusConnection* bus, int count, char** arguments)
{
    std::string why;
    const auto steps = wayland::readKeySteps(count, arguments, why);
    if (!steps)
        return fail(why);
    Session session(bus);
    if (!session.started())
        return fail("mutter starts no remote desktop session", session.takeError());
    const auto send = [&](xkb_keysym_t key, bool down) {
        const bool sent = session.notify("NotifyKeyboardKeysym", g_variant_new("(ub)", key, down));
        std::this_thread::sleep_for(heldFor);
        return sent;
    };
    // The seat gains its keyboard with the session's first key, which reaches the clients only
    // as one held when the keyboard came: a shift key first, and a moment for them to take it.
    if (!send(XKB_KEY_Shift_L, true) || !send(XKB_KEY_Shift_L, false))
        return fail("a key does not reach mutter", session.takeError());
    std::this_thread::sleep_for(3 * heldFor);
    for (const wayland::KeyStep& step : *steps) {
        if (step.kind == wayland::KeyStep::Kind::wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            continue;
        }
        if (step.kind != wayland::KeyStep::Kind::up)
            for (xkb_keysym_t key : step.keys)
                if (!send(key, true))
                    return fail("a key does not reach mutter", session.takeError());
        if (step.kind != wayland::KeyStep::Kind::down)
            for (auto key = step.keys.rbegin(); key != step.keys.rend(); ++key)
                if (!send(*key, false))
                    return fail("a key does not reach mutter", session.takeError());
    }
    return 0;
}

// NOTE: without a screen cast of its own, a session moves mutter's pointer only by so much: a
// point of the output is reached from its top left corner, where a long way up and left ends.
int movePointer(GDBusConnection* bus, int count, char** arguments)
{
    std::string why;
    const auto steps = wayland::readPointerSteps(count, arguments, why);
    if (!steps)
        return fail(why);
    Session session(bus);
    if (!session.started())
        return fail("mutter starts no remote desktop session", session.takeError());
    const auto by = [&](double dx, double dy) {
        return session.notify("NotifyPointerMotionRelative", g_variant_new("(dd)", dx, dy));
    };
    using Kind = wayland::PointerStep::Kind;
    for (const wayland::PointerStep& step : *steps) {
        bool sent = true;
        switch (step.kind) {
        case Kind::to:
            sent = by(-100000, -100000) && by(step.x, step.y);
            break;
        case Kind::by:
            sent = by(step.x, step.y);
            break;
        case Kind::down:
        case Kind::up:
            sent = session.notify("NotifyPointerButton",
                                  g_variant_new("(ib)", static_cast<gint32>(step.button), step.kind == Kind::down));
            break;
        case Kind::wheel:
            // Its steps grow downwards, as Wayland's axis does.
            sent = session.notify("NotifyPointerAxisDiscrete", g_variant_new("(ui)", 0u, -step.notches));
            break;
        case Kind::wait:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            break;
        }
        if (!sent)
            return fail("the pointer does not reach mutter", session.takeError());
    }
    return 0;
}

std::uint32_t number(GVariant* results, const char* name)
{
    std::uint32_t value = 0;
    g_variant_lookup(results, name, "u", &value);
    return value;
}

int takeScreenshot(GDBusConnection* bus, const char* file, bool withCursor)
{
    int ends[2];
    if (pipe(ends) != 0)
        return fail("no pipe");
    // kwin writes the picture after it answers, so the reading starts first.
    std::vector<unsigned char> data;
    std::thread reader([&] {
        unsigned char buffer[1 << 16];
        for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
            data.insert(data.end(), buffer, buffer + got);
    });
    GUnixFDList* files = g_unix_fd_list_new_from_array(&ends[1], 1);  // takes the write end
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    if (withCursor)
        g_variant_builder_add(&options, "{sv}", "include-cursor", g_variant_new_boolean(TRUE));
    GError* error = nullptr;
    GVariant* results = g_dbus_connection_call_with_unix_fd_list_sync(
        bus, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
        g_variant_new("(a{sv}h)", &options, 0), G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 10000, files,
        nullptr, nullptr, &error);
    g_object_unref(files);
    reader.join();
    close(ends[0]);
    if (!results)
        return fail("kwin takes no screenshot", error);
    GVariant* found = g_variant_get_child_value(results, 0);
    const std::uint32_t width = number(found, "width"), height = number(found, "height"),
                        stride = number(found, "stride");
    g_variant_unref(found);
    g_variant_unref(results);
    if (!width || !height || data.size() < static_cast<std::size_t>(stride) * height)
        return fail("kwin's screenshot came incomplete");
    // Its formats of 32 bits a pixel are 0xAARRGGBB words: BGRA bytes.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    for (std::size_t pixel = 3; pixel < data.size(); pixel += 4)
        data[pixel] = 255;
    if (!png_image_write_to_file(&image, file, 0, data.data(), static_cast<png_int_32>(stride), nullptr))
        return fail(std::string("cannot write ") + file);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    const bool withCursor = verb == "screenshot" && argc == 4 && std::string(argv[3]) == "cursor";
    if ((verb != "keys" || argc < 3) && (verb != "pointer" || argc < 3) &&
        (verb != "screenshot" || (argc != 3 && !withCursor)))
        return fail("usage: lumarel_desktop_bus keys STEP... | pointer STEP... | screenshot FILE [cursor]");
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        return fail("no session bus", error);
    const int result = verb == "keys"      ? pressKeys(bus, argc - 2, argv + 2)
                       : verb == "pointer" ? movePointer(bus, argc - 2, argv + 2)
                                           : takeScreenshot(bus, argv[2], withCursor);
    g_object_unref(bus);
    return result;
}

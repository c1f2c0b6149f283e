// What the tests tell compositors over their session bus:
//   lumarel_desktop_bus keys STEP...      presses keys through mutter's remote desktop (the
//                                         steps of key_steps.h, each key held for a frame)
//   lumarel_desktop_bus screenshot FILE [cursor]   kwin's picture of its active output, as a PNG,
//                                         with the cursor where asked
// Exit code 0 once done, 1 with one line on stderr otherwise.
#include "key_steps.h"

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

int pressKeys(GDBusConnection* bus, int count, char** arguments)
{
    constexpr const char* service = "org.gnome.Mutter.RemoteDesktop";
    constexpr const char* session = "org.gnome.Mutter.RemoteDesktop.Session";
    std::string why;
    const auto steps = wayland::readKeySteps(count, arguments, why);
    if (!steps)
        return fail(why);
    GError* error = nullptr;
    GVariant* created =
        call(bus, service, "/org/gnome/Mutter/RemoteDesktop", service, "CreateSession", nullptr, &error);
    if (!created)
        return fail("mutter makes no remote desktop session", error);
    const char* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    const std::string sessionPath = path;
    g_variant_unref(created);
    GVariant* started = call(bus, service, sessionPath.c_str(), session, "Start", nullptr, &error);
    if (!started)
        return fail("the remote desktop session does not start", error);
    g_variant_unref(started);
    const auto send = [&](xkb_keysym_t key, bool down) {
        GVariant* sent = call(bus, service, sessionPath.c_str(), session, "NotifyKeyboardKeysym",
                              g_variant_new("(ub)", key, down), &error);
        if (sent)
            g_variant_unref(sent);
        std::this_thread::sleep_for(heldFor);
        return sent != nullptr;
    };
    // The seat gains its keyboard with the session's first key, which reaches the clients only
    // as one held when the keyboard came: a shift key first, and a moment for them to take it.
    if (!send(XKB_KEY_Shift_L, true) || !send(XKB_KEY_Shift_L, false))
        return fail("a key does not reach mutter", error);
    std::this_thread::sleep_for(3 * heldFor);
    for (const wayland::KeyStep& step : *steps) {
        if (step.kind == wayland::KeyStep::Kind::wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            continue;
        }
        if (step.kind != wayland::KeyStep::Kind::up)
            for (xkb_keysym_t key : step.keys)
                if (!send(key, true))
                    return fail("a key does not reach mutter", error);
        if (step.kind != wayland::KeyStep::Kind::down)
            for (auto key = step.keys.rbegin(); key != step.keys.rend(); ++key)
                if (!send(*key, false))
                    return fail("a key does not reach mutter", error);
    }
    if (GVariant* stopped = call(bus, service, sessionPath.c_str(), session, "Stop", nullptr, nullptr))
        g_variant_unref(stopped);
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
    if ((verb != "keys" || argc < 3) && (verb != "screenshot" || (argc != 3 && !withCursor)))
        return fail("usage: lumarel_desktop_bus keys STEP... | screenshot FILE [cursor]");
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        return fail("no session bus", error);
    const int result = verb == "keys" ? pressKeys(bus, argc - 2, argv + 2) : takeScreenshot(bus, argv[2], withCursor);
    g_object_unref(bus);
    return result;
}

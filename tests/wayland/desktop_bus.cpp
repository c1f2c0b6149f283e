// What the tests tell compositors over their session bus:
//   lumarel_desktop_bus serve SOCKET      holds one remote desktop session of mutter's for the
//                                         compositor's life, once its seat has the session's
//                                         keyboard and pointer, and does what arrives on SOCKET
//   lumarel_desktop_bus keys STEP...      presses keys through that session (the steps of
//                                         key_steps.h, each key held for a frame)
//   lumarel_desktop_bus pointer STEP...   moves mutter's pointer, presses its buttons and turns
//                                         its wheel through it (the steps of pointer_steps.h)
//   lumarel_desktop_bus screenshot FILE [cursor]   kwin's picture of its active output, as a PNG,
//                                         with the cursor where asked
// keys and pointer reach the session through the socket that LUMAREL_REMOTE_DESKTOP names.
// Exit code 0 once done, 1 with one line on stderr otherwise.
//
// NOTE: one session for good, as a remote desktop client holds one for its connection: a
// session's devices are the seat's keyboard and pointer, and mutter 43 crashes (a null pointer
// read) when a client asks for the relative pointer of a wl_pointer that it has made inert
// because the seat lost its pointer as a session stopped, before the client heard of it.
#include "key_steps.h"
#include "pointer_steps.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <png.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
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

// A remote desktop session of mutter's, started; it stops as the serving process ends.
class Session {
public:
    explicit Session(GDBusConnection* bus) : bus_(bus)
    {
        GError* error = nullptr;
        GVariant* created = call(bus_, remoteDesktop, "/org/gnome/Mutter/RemoteDesktop", remoteDesktop, "CreateSession",
                                 nullptr, &error);
        if (!created) {
            why_ = std::string("mutter makes no remote desktop session: ") + error->message;
            g_error_free(error);
            return;
        }
        const char* path = nullptr;
        g_variant_get(created, "(&o)", &path);
        path_ = path;
        g_variant_unref(created);
        why_ = notify("Start", nullptr);
        started_ = why_.empty();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return started_; }
    const std::string& why() const { return why_; }  // why it did not start
    // One of the session's methods: empty once mutter has taken it, else why not. Callers on
    // several threads share the connection, which GDBus allows.
    std::string notify(const char* method, GVariant* parameters)
    {
        GError* error = nullptr;
        GVariant* reply = call(bus_, remoteDesktop, path_.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", method,
                               parameters, &error);
        if (reply) {
            g_variant_unref(reply);
            return {};
        }
        const std::string why = std::string(method) + ": " + error->message;
        g_error_free(error);
        return why;
    }

private:
    GDBusConnection* bus_;
    std::string path_;
    bool started_ = false;
    std::string why_;
};

// The keys or buttons that a request holds down. The session's devices outlast the request:
// those still held as it ends are let go, so that the next finds none held.
class Held {
public:
    void note(std::uint32_t code, bool down)
    {
        if (down)
            codes_.insert(code);
        else if (const auto found = codes_.find(code); found != codes_.end())
            codes_.erase(found);
    }
    template <typename LetGo>
    void letGoOfTheRest(LetGo letGo)
    {
        const std::multiset<std::uint32_t> rest = codes_;
        for (std::uint32_t code : rest)
            letGo(code);
    }

private:
    std::multiset<std::uint32_t> codes_;
};

// Empty once all the steps went, else why not.
std::string pressKeys(Session& session, int count, char** arguments)
{
    std::string why;
    const auto steps = wayland::readKeySteps(count, arguments, why);
    if (!steps)
        return why;
    Held held;
    const auto send = [&](xkb_keysym_t key, bool down) {
        why = session.notify("NotifyKeyboardKeysym", g_variant_new("(ub)", key, down));
        held.note(key, down);
        std::this_thread::sleep_for(heldFor);
        return why.empty();
    };
    bool sent = true;
    for (const wayland::KeyStep& step : *steps) {
        if (step.kind == wayland::KeyStep::Kind::wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            continue;
        }
        if (step.kind != wayland::KeyStep::Kind::up)
            for (auto key = step.keys.begin(); sent && key != step.keys.end(); ++key)
                sent = send(*key, true);
        if (step.kind != wayland::KeyStep::Kind::down)
            for (auto key = step.keys.rbegin(); sent && key != step.keys.rend(); ++key)
                sent = send(*key, false);
        if (!sent)
            break;
    }
    const std::string first = why;
    held.letGoOfTheRest([&](xkb_keysym_t key) { send(key, false); });
    return first.empty() ? std::string() : "a key does not reach mutter: " + first;
}

// NOTE: without a screen cast of its own, a session moves mutter's pointer only by so much: a
// point of the output is reached from its top left corner, where a long way up and left ends.
std::string movePointer(Session& session, int count, char** arguments)
{
    std::string why;
    const auto steps = wayland::readPointerSteps(count, arguments, why);
    if (!steps)
        return why;
    const auto by = [&](double dx, double dy) {
        return (why = session.notify("NotifyPointerMotionRelative", g_variant_new("(dd)", dx, dy))).empty();
    };
    Held held;
    const auto button = [&](unsigned int code, bool down) {
        held.note(code, down);
        return (why = session.notify("NotifyPointerButton", g_variant_new("(ib)", static_cast<gint32>(code), down)))
            .empty();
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
            sent = button(step.button, step.kind == Kind::down);
            break;
        case Kind::wheel:
            // Its steps grow downwards, as Wayland's axis does.
            sent =
                (why = session.notify("NotifyPointerAxisDiscrete", g_variant_new("(ui)", 0u, -step.notches))).empty();
            break;
        case Kind::wait:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            break;
        }
        if (!sent)
            break;
    }
    const std::string first = why;
    held.letGoOfTheRest([&](unsigned int code) { button(code, false); });
    return first.empty() ? std::string() : "the pointer does not reach mutter: " + first;
}

// Whether the compositor's seat offers a keyboard and a pointer to a client that comes now.
bool seatHasKeyboardAndPointer()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    struct Found {
        wl_seat* seat = nullptr;
        std::uint32_t capabilities = 0;
    } found;
    static const wl_registry_listener registryListener{
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
            auto* found = static_cast<Found*>(data);
            if (!found->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
                found->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    static const wl_seat_listener seatListener{[](void* data, wl_seat*, std::uint32_t capabilities) {
                                                   static_cast<Found*>(data)->capabilities = capabilities;
                                               },
                                               [](void*, wl_seat*, const char*) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &found);
    wl_display_roundtrip(display);
    if (found.seat) {
        wl_seat_add_listener(found.seat, &seatListener, &found);
        wl_display_roundtrip(display);
        wl_seat_destroy(found.seat);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    constexpr std::uint32_t both = WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER;
    return (found.capabilities & both) == both;
}

// A request's words, each ended by a NUL, until the sender shuts its side.
std::vector<std::string> readRequest(int connection)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(connection, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    std::vector<std::string> words;
    for (std::size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
        words.push_back(text.substr(at, end - at));
    return words;
}

void answer(Session& session, int connection)
{
    std::vector<std::string> words = readRequest(connection);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    const int count = static_cast<int>(arguments.size()) - 1;
    std::string why = "an empty request";
    if (count >= 0 && words[0] == "keys")
        why = pressKeys(session, count, arguments.data() + 1);
    else if (count >= 0 && words[0] == "pointer")
        why = movePointer(session, count, arguments.data() + 1);
    else if (count >= 0)
        why = "no request '" + words[0] + "'";
    const std::string line = why.empty() ? "done\n" : why + "\n";
    if (write(connection, line.data(), line.size()) < 0)
        std::perror("desktop bus: answer");
    close(connection);
}

sockaddr_un addressOf(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    return address;
}

// Listens on PATH once the seat has the session's devices, then answers each request on a
// thread of its own, until mutter goes.
int serve(GDBusConnection* bus, const char* path)
{
    Session session(bus);
    if (!session.started())
        return fail(session.why());
    // The seat gains the session's keyboard and pointer as they are first used.
    std::string why = session.notify("NotifyKeyboardKeysym", g_variant_new("(ub)", XKB_KEY_Shift_L, TRUE));
    if (why.empty())
        why = session.notify("NotifyKeyboardKeysym", g_variant_new("(ub)", XKB_KEY_Shift_L, FALSE));
    if (why.empty())
        why = session.notify("NotifyPointerMotionRelative", g_variant_new("(dd)", 0.0, 0.0));
    if (!why.empty())
        return fail("the session's devices do not reach mutter: " + why);
    bool ready = false;
    for (int tries = 0; tries < 200 && !(ready = seatHasKeyboardAndPointer()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!ready)
        return fail("mutter's seat has no keyboard and pointer of the session");
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    unlink(path);
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0)
        return fail(std::string("cannot listen on ") + path + ": " + std::strerror(errno));
    // It ends with mutter, which it hears of as a client of its own.
    wl_display* watched = wl_display_connect(nullptr);
    if (!watched)
        return fail("mutter takes no more clients");
    std::thread([watched] {
        while (wl_display_dispatch(watched) != -1) {
        }
        _exit(0);
    }).detach();
    for (int connection; (connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        std::thread([&session, connection] { answer(session, connection); }).detach();
    return fail(std::string("no more requests: ") + std::strerror(errno));
}

// keys and pointer: the request to the serving process, and its answer.
int relay(int count, char** arguments)
{
    const char* path = std::getenv("LUMAREL_REMOTE_DESKTOP");
    if (!path || !*path)
        return fail("LUMAREL_REMOTE_DESKTOP names no socket of a serving session");
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (connection < 0 || connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail(std::string("no session serves on ") + path + ": " + std::strerror(errno));
    std::string request;
    for (int index = 0; index < count; ++index)
        request.append(arguments[index]).push_back('\0');
    const bool sent = write(connection, request.data(), request.size()) == static_cast<ssize_t>(request.size());
    shutdown(connection, SHUT_WR);
    std::string reply;
    char buffer[1024];
    for (ssize_t got; (got = read(connection, buffer, sizeof buffer)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(got));
    close(connection);
    if (sent && reply == "done\n")
        return 0;
    std::fprintf(stderr, "desktop bus: %s", reply.empty() ? "the session went away\n" : reply.c_str());
    return 1;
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
    if ((verb == "keys" || verb == "pointer") && argc >= 3)
        return relay(argc - 1, argv + 1);
    const bool withCursor = verb == "screenshot" && argc == 4 && std::string(argv[3]) == "cursor";
    if ((verb != "serve" || argc != 3) && (verb != "screenshot" || (argc != 3 && !withCursor)))
        return fail(
            "usage: lumarel_desktop_bus serve SOCKET | keys STEP... | pointer STEP... | screenshot FILE [cursor]");
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        return fail("no session bus", error);
    const int result = verb == "serve" ? serve(bus, argv[2]) : takeScreenshot(bus, argv[2], withCursor);
    g_object_unref(bus);
    return result;
}

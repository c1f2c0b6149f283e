// A preload library for the benchmark: stamps the first glXSwapBuffers after a window is
// mapped (on Wayland the first eglSwapBuffers, which shows the window), counts the swaps of a
// steady stretch after it, writes one report line (first frame, frames per second, GL_SAMPLES, peak RSS, CPU per frame,
// and the X traffic before the first frame) and ends the process.
//
// Programs load libGL with dlopen and find glXSwapBuffers with dlsym or glXGetProcAddress,
// so those are what it interposes (and eglSwapBuffers alike), beside XMapWindow and XMapRaised.
// The X traffic is counted where every client library waits for the server: libxcb's reply and
// check functions (Xlib and Mesa's GLX both go through them) and the poll() in which they sleep,
// with XSync and glXGetFBConfigAttrib counted apart.
// Environment: BENCH_REPORT (file to append the line to), BENCH_T0 (the launch time, as bash's
// EPOCHREALTIME), BENCH_WARMUP and BENCH_SECONDS (of steady state; 1 and 5 by default), and
// BENCH_TRACE: a file for the start-up's timeline of GLX calls (start and duration, in ms).
// On EGL it also stamps the start-up's phases alike for every program: the display initialised,
// the last context made current before the first swap, that swap's start, and the contexts made
// and the compositor round trips waited for on the way.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

namespace {

using Dlsym = void* (*)(void*, const char*);
using Swap = void (*)(Display*, XID);
using Procedure = void (*)();
using GetProcAddress = Procedure (*)(const unsigned char*);
using GetIntegerv = void (*)(unsigned int, int*);
using MapFunction = int (*)(Display*, Window);
using GetConfigAttribute = int (*)(Display*, void*, int, int*);
struct XcbConnection;
struct XcbError;
struct XcbVoidCookie {
    unsigned int sequence;
};
using WaitForReply = void* (*)(XcbConnection*, unsigned int, XcbError**);
using WaitForReply64 = void* (*)(XcbConnection*, std::uint64_t, XcbError**);
using RequestCheck = XcbError* (*)(XcbConnection*, XcbVoidCookie);
using SyncFunction = int (*)(Display*, Bool);
using PollFunction = int (*)(pollfd*, nfds_t, int);

constexpr unsigned int glSamples = 0x80A9;

Dlsym realDlsym()
{
    static Dlsym real = [] {
        void* found = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
        if (!found)
            found = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
        return reinterpret_cast<Dlsym>(found);
    }();
    return real;
}

// NOTE: resolved as the probe loads, while the process has one thread. Resolved by the first call
// instead, a program that loads a library on a second thread deadlocked: that thread's dlopen
// held the loader's lock and ran a constructor that called dlsym, which waited for the main
// thread's first resolution, which waited in dlvsym for the loader's lock.
__attribute__((constructor)) void resolveDlsymAtLoad()
{
    realDlsym();
}

Swap realSwap = nullptr;
GetProcAddress realGetProcAddress = nullptr;
// On Wayland (EGL) a window shows with its first buffer, so every swap counts from the first.
using EglSwap = unsigned int (*)(void*, void*);
using EglGetProcAddress = Procedure (*)(const char*);
EglSwap realEglSwap = nullptr;
EglGetProcAddress realEglGetProcAddress = nullptr;
GetConfigAttribute realGetConfigAttribute = nullptr;
bool mapped = false;

// The X traffic until the first frame: requests whose answer the client waited for, how
// many of those waits had to sleep until the server answered (round trips), XSync calls
// among them, and FBConfig attribute reads.
struct Traffic {
    long replies = 0;
    long roundTrips = 0;
    long syncs = 0;
    long configReads = 0;
};
Traffic traffic, trafficAtFirstFrame;
// NOTE: one libxcb wait may call another, and Xlib waits twice for each reply (the second
// time for the errors that might follow it): a reply counts once. A wait sleeps in poll()
// when the answer has not arrived yet; answers to requests sent together arrive together.
thread_local int waiting = 0;
thread_local bool slept = false;
const XcbConnection* lastConnection = nullptr;
unsigned int lastRequest = 0;

struct Wait {
    Wait(const XcbConnection* connection, std::uint64_t request)
    {
        const auto sequence = static_cast<unsigned int>(request);
        if (waiting++ == 0) {
            slept = false;
            if (connection != lastConnection || sequence != lastRequest)
                ++traffic.replies;
        }
        lastConnection = connection;
        lastRequest = sequence;
    }
    ~Wait()
    {
        if (--waiting == 0 && slept)
            ++traffic.roundTrips;
    }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
};

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpuSeconds(rusage& usage)
{
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double setting(const char* name, double fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : fallback;
}

// The start-up's phases on EGL, realtime clock; 0 where a phase did not come.
struct Phases {
    double displayUp = 0;     // the first eglInitialize returned
    double contextReady = 0;  // the last eglMakeCurrent with a context, before the first swap
    double swapStart = 0;     // the first swap began
    long contexts = 0;        // eglCreateContext calls
    long configReads = 0;     // eglGetConfigAttrib calls
    long roundTrips = 0;      // wl_display_roundtrip(_queue) calls, the program's and EGL's
    double roundTripSeconds = 0;
};
Phases phases;

struct Measurement {
    double firstFrame = 0;  // realtime clock
    int samples = -1;
    long swaps = 0;
    double steadyStart = 0;  // monotonic clock
    long steadySwaps = 0;
    double steadyCpu = 0;
};
Measurement measurement;

// The timeline, kept in memory until the report so that writing it costs the start-up nothing.
char timeline[1 << 16];
std::size_t timelineLength = 0;

void note(const char* name, double start)
{
    const double launched = setting("BENCH_T0", start);
    const double end = seconds(CLOCK_REALTIME);
    const int written = std::snprintf(timeline + timelineLength, sizeof timeline - timelineLength, "%8.1f %7.2f %s\n",
                                      (start - launched) * 1000.0, (end - start) * 1000.0, name);
    if (written > 0 && timelineLength + static_cast<std::size_t>(written) < sizeof timeline)
        timelineLength += static_cast<std::size_t>(written);
}

void writeTimeline()
{
    const char* path = std::getenv("BENCH_TRACE");
    if (!path || !timelineLength)
        return;
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fwrite(timeline, 1, timelineLength, file);
        std::fclose(file);
    }
}

[[noreturn]] void report(double now, long frames, double cpu, long peakKilobytes)
{
    writeTimeline();
    const double launched = setting("BENCH_T0", measurement.firstFrame);
    const double elapsed = now - measurement.steadyStart;
    if (const char* path = std::getenv("BENCH_REPORT")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file,
                         "first_ms=%.1f fps=%.1f samples=%d rss_mb=%.1f cpu_ms_per_frame=%.3f round_trips=%ld "
                         "replies=%ld xsyncs=%ld fbconfig_reads=%ld",
                         (measurement.firstFrame - launched) * 1000.0, static_cast<double>(frames) / elapsed,
                         measurement.samples, static_cast<double>(peakKilobytes) / 1024.0,
                         frames ? cpu * 1000.0 / static_cast<double>(frames) : 0.0, trafficAtFirstFrame.roundTrips,
                         trafficAtFirstFrame.replies, trafficAtFirstFrame.syncs, trafficAtFirstFrame.configReads);
            if (phases.displayUp > 0)
                std::fprintf(file,
                             " egl_ms=%.1f context_ms=%.1f swap_ms=%.1f contexts=%ld egl_config_reads=%ld "
                             "wl_round_trips=%ld wl_round_trip_ms=%.1f",
                             (phases.displayUp - launched) * 1000.0, (phases.contextReady - launched) * 1000.0,
                             (phases.swapStart - launched) * 1000.0, phases.contexts, phases.configReads,
                             phases.roundTrips, phases.roundTripSeconds * 1000.0);
            std::fputc('\n', file);
            std::fclose(file);
        }
    }
    // NOTE: the program's own shutdown is not measured, and some would wait for a key.
    _exit(0);
}

void countSwap()
{
    if (!mapped)
        return;
    const double now = seconds(CLOCK_MONOTONIC);
    ++measurement.swaps;
    if (measurement.swaps == 1) {
        trafficAtFirstFrame = traffic;
        measurement.firstFrame = seconds(CLOCK_REALTIME);
        note("first frame", measurement.firstFrame);
        measurement.steadyStart = now + setting("BENCH_WARMUP", 1.0);
        if (realGetProcAddress || realEglGetProcAddress) {
            const auto getIntegerv = reinterpret_cast<GetIntegerv>(
                realEglGetProcAddress ? realEglGetProcAddress("glGetIntegerv")
                                      : realGetProcAddress(reinterpret_cast<const unsigned char*>("glGetIntegerv")));
            if (getIntegerv)
                getIntegerv(glSamples, &measurement.samples);
        }
        return;
    }
    rusage usage{};
    if (measurement.steadySwaps == 0) {
        if (now < measurement.steadyStart)
            return;
        measurement.steadyStart = now;
        measurement.steadySwaps = measurement.swaps;
        measurement.steadyCpu = cpuSeconds(usage);
        return;
    }
    if (now - measurement.steadyStart < setting("BENCH_SECONDS", 5.0))
        return;
    const double cpu = cpuSeconds(usage) - measurement.steadyCpu;
    report(now, measurement.swaps - measurement.steadySwaps, cpu, usage.ru_maxrss);
}

void swapBuffers(Display* display, XID drawable)
{
    if (realSwap)
        realSwap(display, drawable);
    countSwap();
}

// libEGL may hand a swap on to its vendor through the same name: one frame counts once.
unsigned int eglSwap(void* display, void* surface)
{
    static thread_local bool swapping = false;
    if (swapping)
        return realEglSwap ? realEglSwap(display, surface) : 0;
    swapping = true;
    if (measurement.swaps == 0 && phases.swapStart == 0)
        phases.swapStart = seconds(CLOCK_REALTIME);
    const unsigned int swapped = realEglSwap ? realEglSwap(display, surface) : 0;
    swapping = false;
    mapped = true;
    countSwap();
    return swapped;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(realDlsym()(RTLD_NEXT, name));
}

// The same, also where the program loaded the library of soname out of the global scope (dlopen
// with RTLD_LOCAL, as Lumarel loads the X11 libraries), where RTLD_NEXT does not reach.
template <typename Function>
Function next(const char* name, const char* soname)
{
    if (Function found = next<Function>(name))
        return found;
    void* library = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<Function>(realDlsym()(library, name)) : nullptr;
}

SyncFunction realSync = nullptr;
MapFunction realMapWindow = nullptr;
MapFunction realMapRaised = nullptr;

Procedure getProcAddress(const unsigned char* name);

// A GLX call timed for the timeline: its real function and the wrapper handed out instead.
template <const char* name, typename Signature>
struct Traced;
template <const char* name, typename Result, typename... Arguments>
struct Traced<name, Result (*)(Arguments...)> {
    static inline Result (*real)(Arguments...) = nullptr;
    static Result call(Arguments... arguments)
    {
        const double start = seconds(CLOCK_REALTIME);
        if constexpr (std::is_void_v<Result>) {
            real(arguments...);
            note(name, start);
        } else {
            const Result result = real(arguments...);
            note(name, start);
            return result;
        }
    }
};

#define BENCH_TRACED_GLX(X)                                                           \
    X(glXMakeCurrent, int (*)(Display*, XID, void*))                                  \
    X(glXMakeContextCurrent, int (*)(Display*, XID, XID, void*))                      \
    X(glXCreateContext, void* (*)(Display*, void*, void*, int))                       \
    X(glXCreateNewContext, void* (*)(Display*, void*, int, void*, int))               \
    X(glXCreateContextAttribsARB, void* (*)(Display*, void*, void*, int, const int*)) \
    X(glXDestroyContext, void (*)(Display*, void*))                                   \
    X(glXGetFBConfigs, void** (*)(Display*, int, int*))                               \
    X(glXChooseFBConfig, void** (*)(Display*, int, const int*, int*))                 \
    X(eglGetConfigs, unsigned int (*)(void*, void**, int, int*))                      \
    X(eglChooseConfig, unsigned int (*)(void*, const int*, void**, int, int*))        \
    X(eglCreateWindowSurface, void* (*)(void*, void*, void*, const int*))             \
    X(eglDestroySurface, unsigned int (*)(void*, void*))                              \
    X(eglDestroyContext, unsigned int (*)(void*, void*))
#define BENCH_TRACED_NAME(name, signature) constexpr char name##Name[] = #name;
BENCH_TRACED_GLX(BENCH_TRACED_NAME)
#undef BENCH_TRACED_NAME

// The timed wrapper of a traced GLX function, or null.
void* traced(const char* name, void* real)
{
    static const bool tracing = std::getenv("BENCH_TRACE") != nullptr;
    if (!tracing)
        return nullptr;
#define BENCH_TRACED_WRAPPER(function, signature)        \
    if (std::strcmp(name, #function) == 0) {             \
        using Timed = Traced<function##Name, signature>; \
        Timed::real = reinterpret_cast<signature>(real); \
        return reinterpret_cast<void*>(&Timed::call);    \
    }
    BENCH_TRACED_GLX(BENCH_TRACED_WRAPPER)
#undef BENCH_TRACED_WRAPPER
    return nullptr;
}

// The EGL and Wayland calls that mark the phases, each counted once where one calls another.
using EglInitialize = unsigned int (*)(void*, int*, int*);
using EglMakeCurrent = unsigned int (*)(void*, void*, void*, void*);
using EglCreateContext = void* (*)(void*, void*, void*, const int*);
using EglGetConfigAttrib = unsigned int (*)(void*, void*, int, int*);
using RoundTrip = int (*)(void*);
using RoundTripQueue = int (*)(void*, void*);
EglInitialize realEglInitialize = nullptr;
EglMakeCurrent realEglMakeCurrent = nullptr;
EglCreateContext realEglCreateContext = nullptr;
EglGetConfigAttrib realEglGetConfigAttrib = nullptr;
RoundTrip realRoundTrip = nullptr;
RoundTripQueue realRoundTripQueue = nullptr;
thread_local int phaseCalls = 0;

struct PhaseCall {
    PhaseCall() : outermost(phaseCalls++ == 0 && measurement.swaps == 0) {}
    ~PhaseCall() { --phaseCalls; }
    PhaseCall(const PhaseCall&) = delete;
    PhaseCall& operator=(const PhaseCall&) = delete;
    const bool outermost;  // the program's own call, before the first frame
};

unsigned int initialise(void* display, int* major, int* minor)
{
    const PhaseCall call;
    const double start = seconds(CLOCK_REALTIME);
    const unsigned int initialised = realEglInitialize(display, major, minor);
    if (call.outermost)
        note("eglInitialize", start);
    if (call.outermost && initialised && phases.displayUp == 0)
        phases.displayUp = seconds(CLOCK_REALTIME);
    return initialised;
}

unsigned int makeCurrent(void* display, void* draw, void* read, void* context)
{
    const PhaseCall call;
    const double start = seconds(CLOCK_REALTIME);
    const unsigned int made = realEglMakeCurrent(display, draw, read, context);
    if (call.outermost)
        note(context ? "eglMakeCurrent" : "eglMakeCurrent (none)", start);
    if (call.outermost && made && context)
        phases.contextReady = seconds(CLOCK_REALTIME);
    return made;
}

void* createContext(void* display, void* config, void* share, const int* attributes)
{
    const PhaseCall call;
    const double start = seconds(CLOCK_REALTIME);
    void* context = realEglCreateContext(display, config, share, attributes);
    if (call.outermost) {
        ++phases.contexts;
        note("eglCreateContext", start);
    }
    return context;
}

unsigned int getEglConfigAttribute(void* display, void* config, int attribute, int* value)
{
    const PhaseCall call;
    if (call.outermost)
        ++phases.configReads;
    return realEglGetConfigAttrib(display, config, attribute, value);
}

template <typename Function, typename... Arguments>
int timedRoundTrip(Function real, Arguments... arguments)
{
    const PhaseCall call;
    const double start = seconds(CLOCK_REALTIME);
    const int result = real(arguments...);
    if (call.outermost) {
        ++phases.roundTrips;
        phases.roundTripSeconds += seconds(CLOCK_REALTIME) - start;
        note("wl_display_roundtrip", start);
    }
    return result;
}

int roundTrip(void* display)
{
    return timedRoundTrip(realRoundTrip, display);
}

int roundTripQueue(void* display, void* queue)
{
    return timedRoundTrip(realRoundTripQueue, display, queue);
}

// The phase wrapper of an EGL or Wayland function, or null.
void* phaseReplacement(const char* name, void* real)
{
#define BENCH_PHASE(function, pointer, wrapper)              \
    if (std::strcmp(name, function) == 0) {                  \
        pointer = reinterpret_cast<decltype(pointer)>(real); \
        return reinterpret_cast<void*>(&wrapper);            \
    }
    BENCH_PHASE("eglInitialize", realEglInitialize, initialise)
    BENCH_PHASE("eglMakeCurrent", realEglMakeCurrent, makeCurrent)
    BENCH_PHASE("eglCreateContext", realEglCreateContext, createContext)
    BENCH_PHASE("eglGetConfigAttrib", realEglGetConfigAttrib, getEglConfigAttribute)
    BENCH_PHASE("wl_display_roundtrip", realRoundTrip, roundTrip)
    BENCH_PHASE("wl_display_roundtrip_queue", realRoundTripQueue, roundTripQueue)
#undef BENCH_PHASE
    return nullptr;
}

int getConfigAttribute(Display* display, void* config, int attribute, int* value)
{
    ++traffic.configReads;
    return realGetConfigAttribute(display, config, attribute, value);
}

bool isGetProcAddress(const char* name)
{
    return std::strcmp(name, "glXGetProcAddressARB") == 0 || std::strcmp(name, "glXGetProcAddress") == 0;
}

// The probe's own function in place of the one a program asks libGL for, or null.
// The X calls that a program finds by dlsym in the library it loaded (Lumarel's, in libX11).
void* xReplacement(const char* name, void* real)
{
    if (std::strcmp(name, "XSync") == 0) {
        realSync = reinterpret_cast<SyncFunction>(real);
        return reinterpret_cast<void*>(&XSync);
    }
    MapFunction* map = std::strcmp(name, "XMapWindow") == 0   ? &realMapWindow
                       : std::strcmp(name, "XMapRaised") == 0 ? &realMapRaised
                                                              : nullptr;
    if (!map)
        return nullptr;
    *map = reinterpret_cast<MapFunction>(real);
    return reinterpret_cast<void*>(map == &realMapWindow ? &XMapWindow : &XMapRaised);
}

void* replacement(const char* name, void* real)
{
    if (!real || !name)
        return nullptr;
    if (std::strcmp(name, "glXSwapBuffers") == 0) {
        realSwap = reinterpret_cast<Swap>(real);
        return reinterpret_cast<void*>(&swapBuffers);
    }
    if (std::strcmp(name, "glXGetFBConfigAttrib") == 0) {
        realGetConfigAttribute = reinterpret_cast<GetConfigAttribute>(real);
        return reinterpret_cast<void*>(&getConfigAttribute);
    }
    if (std::strcmp(name, "eglSwapBuffers") == 0) {
        realEglSwap = reinterpret_cast<EglSwap>(real);
        return reinterpret_cast<void*>(&eglSwap);
    }
    if (std::strcmp(name, "eglGetProcAddress") == 0)
        realEglGetProcAddress = reinterpret_cast<EglGetProcAddress>(real);
    if (isGetProcAddress(name)) {
        realGetProcAddress = reinterpret_cast<GetProcAddress>(real);
        return reinterpret_cast<void*>(&getProcAddress);
    }
    if (void* phase = phaseReplacement(name, real))
        return phase;
    if (void* x = xReplacement(name, real))
        return x;
    return traced(name, real);
}

Procedure getProcAddress(const unsigned char* name)
{
    if (!realGetProcAddress)
        realGetProcAddress = next<GetProcAddress>("glXGetProcAddressARB");
    const Procedure found = realGetProcAddress ? realGetProcAddress(name) : nullptr;
    void* own = replacement(reinterpret_cast<const char*>(name), reinterpret_cast<void*>(found));
    return own ? reinterpret_cast<Procedure>(own) : found;
}

}  // namespace

extern "C" {

// NOTE: a caller's dlsym(RTLD_NEXT, ...) now searches after this library instead of after
// the caller; the programs measured here make no such call.
void* dlsym(void* handle, const char* name)
{
    void* real = realDlsym()(handle, name);
    void* own = replacement(name, real);
    return own ? own : real;
}

Procedure glXGetProcAddressARB(const unsigned char* name)
{
    return getProcAddress(name);
}
Procedure glXGetProcAddress(const unsigned char* name)
{
    return getProcAddress(name);
}

unsigned int eglSwapBuffers(void* display, void* surface)
{
    if (!realEglSwap)
        realEglSwap = next<EglSwap>("eglSwapBuffers");
    if (!realEglGetProcAddress)
        realEglGetProcAddress = next<EglGetProcAddress>("eglGetProcAddress");
    return eglSwap(display, surface);
}

unsigned int eglInitialize(void* display, int* major, int* minor)
{
    if (!realEglInitialize)
        realEglInitialize = next<EglInitialize>("eglInitialize");
    return initialise(display, major, minor);
}

unsigned int eglMakeCurrent(void* display, void* draw, void* read, void* context)
{
    if (!realEglMakeCurrent)
        realEglMakeCurrent = next<EglMakeCurrent>("eglMakeCurrent");
    return makeCurrent(display, draw, read, context);
}

void* eglCreateContext(void* display, void* config, void* share, const int* attributes)
{
    if (!realEglCreateContext)
        realEglCreateContext = next<EglCreateContext>("eglCreateContext");
    return createContext(display, config, share, attributes);
}

int wl_display_roundtrip(void* display)
{
    if (!realRoundTrip)
        realRoundTrip = next<RoundTrip>("wl_display_roundtrip");
    return roundTrip(display);
}

int wl_display_roundtrip_queue(void* display, void* queue)
{
    if (!realRoundTripQueue)
        realRoundTripQueue = next<RoundTripQueue>("wl_display_roundtrip_queue");
    return roundTripQueue(display, queue);
}

void glXSwapBuffers(Display* display, XID drawable)
{
    if (!realSwap)
        realSwap = next<Swap>("glXSwapBuffers");
    swapBuffers(display, drawable);
}

void* xcb_wait_for_reply(XcbConnection* connection, unsigned int request, XcbError** error)
{
    static const WaitForReply real = next<WaitForReply>("xcb_wait_for_reply", "libxcb.so.1");
    const Wait wait(connection, request);
    return real(connection, request, error);
}

void* xcb_wait_for_reply64(XcbConnection* connection, std::uint64_t request, XcbError** error)
{
    static const WaitForReply64 real = next<WaitForReply64>("xcb_wait_for_reply64", "libxcb.so.1");
    const Wait wait(connection, request);
    return real(connection, request, error);
}

XcbError* xcb_request_check(XcbConnection* connection, XcbVoidCookie cookie)
{
    static const RequestCheck real = next<RequestCheck>("xcb_request_check", "libxcb.so.1");
    const Wait wait(connection, cookie.sequence);
    return real(connection, cookie);
}

int poll(pollfd* fds, nfds_t count, int timeout)
{
    static const PollFunction real = next<PollFunction>("poll");
    if (waiting > 0)
        slept = true;
    return real(fds, count, timeout);
}

int XSync(Display* display, Bool discard)
{
    if (!realSync)
        realSync = next<SyncFunction>("XSync", "libX11.so.6");
    ++traffic.syncs;
    return realSync(display, discard);
}

int glXGetFBConfigAttrib(Display* display, void* config, int attribute, int* value)
{
    if (!realGetConfigAttribute)
        realGetConfigAttribute = next<GetConfigAttribute>("glXGetFBConfigAttrib");
    return getConfigAttribute(display, config, attribute, value);
}

int XMapWindow(Display* display, Window window)
{
    if (!realMapWindow)
        realMapWindow = next<MapFunction>("XMapWindow", "libX11.so.6");
    mapped = true;
    note("XMapWindow", seconds(CLOCK_REALTIME));
    return realMapWindow(display, window);
}

int XMapRaised(Display* display, Window window)
{
    if (!realMapRaised)
        realMapRaised = next<MapFunction>("XMapRaised", "libX11.so.6");
    mapped = true;
    note("XMapRaised", seconds(CLOCK_REALTIME));
    return realMapRaised(display, window);
}

}  // extern "C"

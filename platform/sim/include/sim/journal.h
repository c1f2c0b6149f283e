// The sim driver's record of the platform calls a test made, in order.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct Call {
    std::string function;  // the platform name, e.g. "CreateWindowExA", "wglChoosePixelFormatARB"
    std::string detail;    // what the call was given, when a test needs it ("DummyGLWindowClass", "samples=16")
};

class Journal {
public:
    void record(const char* function, std::string detail = {});
    const std::vector<Call>& calls() const;
    std::vector<Call> callsOf(const std::string& function) const;
    void clear();
    // Recording allocates; tests that count allocations switch it off.
    void setEnabled(bool enabled);
    // Callers that compose a detail ask first, so a switched-off journal costs nothing.
    bool enabled() const;
};

Journal& journal();

}  // namespace sim

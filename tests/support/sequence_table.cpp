// The unit tests' sequence comparisons and the journal views they compare.
#include "support/sequence_table.h"

#include "opengl/dummy_gl_window.h"
#include "support/sequence_report.h"

#include <gtest/gtest.h>

// A difference is recorded as a non-fatal failure, so the test goes on to its later checks and can
// report several sequences.
void expectSequence(const MessageLog& log, const std::vector<MessageRow>& expected, const char* what)
{
    const std::string difference = sequenceDifference(expected, log.entries(), what);
    if (!difference.empty())
        ADD_FAILURE() << difference;
}

void expectSequence(const std::vector<sim::Call>& calls, const std::vector<CallRow>& expected, const char* what)
{
    const std::string difference = sequenceReport(
        expected, calls, what,
        [](const CallRow& row, const sim::Call& call) {
            // The function must be equal in full, but the detail only has to begin with the row's:
            // a row detail "12" accepts "12" and "12 34", not "1". An empty row detail accepts
            // any.
            return row.function == call.function && call.detail.compare(0, row.detail.size(), row.detail) == 0;
        },
        [](const CallRow& row) { return (row.flags & optional) != 0; },
        [](const CallRow& row) { return (row.flags & repeated) != 0; },
        [](const CallRow& row) {
            return row.function + (row.detail.empty() ? "" : " " + row.detail) +
                   (row.flags & optional ? " (optional)" : "");
        },
        [](const sim::Call& call) { return call.function + (call.detail.empty() ? "" : " " + call.detail); });
    if (!difference.empty())
        ADD_FAILURE() << difference;
}

std::vector<sim::Call> callsSinceMark()
{
    std::vector<sim::Call> calls;
    // Each mark empties what was gathered before it, so a, mark, b, mark, c leaves only c, and no
    // mark is returned.
    for (const sim::Call& call : sim::journal().calls()) {
        if (call.function == "mark")
            calls.clear();
        else
            calls.push_back(call);
    }
    return calls;
}

std::vector<sim::Call> callsOutsideDummyWindows()
{
    std::vector<sim::Call> calls;
    bool inDummy = false;
    for (const sim::Call& call : sim::journal().calls()) {
        // The detail must equal the class name exactly. The registering and unregistering calls
        // are dropped too, and without an unregistering call everything after the registration
        // stays out.
        const bool dummyClass = call.detail == DummyGLWindow::className;
        if (dummyClass && call.function == "RegisterClassExA")
            inDummy = true;
        else if (dummyClass && call.function == "UnregisterClassA")
            inDummy = false;
        else if (!inDummy)
            calls.push_back(call);
    }
    return calls;
}

std::vector<sim::Call> callsAmong(const std::vector<sim::Call>& calls, const std::vector<std::string>& functions)
{
    // Walking the calls outermost keeps their order whatever the order of functions; a name listed
    // twice would pick its calls twice.
    std::vector<sim::Call> picked;
    for (const sim::Call& call : calls)
        for (const std::string& function : functions)
            if (call.function == function)
                picked.push_back(call);
    return picked;
}

std::vector<sim::Call> callsStartingWith(const std::vector<sim::Call>& calls, const std::string& prefix)
{
    std::vector<sim::Call> picked;
    for (const sim::Call& call : calls)
        if (call.function.rfind(prefix, 0) == 0)
            picked.push_back(call);
    return picked;
}

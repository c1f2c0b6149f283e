// Expected sequences as tables in the unit tests: the messages a window procedure received
// (support/message_sequence.h) or the calls the sim journaled, each checked by one
// comparison that fails the test with both sequences side by side.
#pragma once

#include "sim/journal.h"
#include "support/message_sequence.h"

#include <string>
#include <vector>

// A sim journal row: the call, and the start of its detail where the row gives one.
struct CallRow {
    std::string function;
    std::string detail = {};
    unsigned flags = 0;  // optional
};

void expectSequence(const MessageLog& log, const std::vector<MessageRow>& expected, const char* what = "");
void expectSequence(const std::vector<sim::Call>& calls, const std::vector<CallRow>& expected, const char* what = "");

// Journal views that the tables are compared with.
// The calls journaled since the last "mark" entry (all of them without one).
std::vector<sim::Call> callsSinceMark();
// The calls made outside the extension layer's temporary windows, whose calls run from
// registering DummyGLWindow::className to unregistering it.
std::vector<sim::Call> callsOutsideDummyWindows();
// The calls of these functions, in order.
std::vector<sim::Call> callsAmong(const std::vector<sim::Call>& calls, const std::vector<std::string>& functions);
// The calls whose function starts with this prefix ("gl", "wgl").
std::vector<sim::Call> callsStartingWith(const std::vector<sim::Call>& calls, const std::string& prefix);

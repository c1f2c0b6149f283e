// The sim's journal of platform calls.
#include "sim/journal.h"

namespace sim {
namespace {

// All Journal methods work on one process-wide list of calls and one on/off switch, held in a
// function-local static that is built on first use. Static initialisers in other files can
// therefore already record. Switching recording off keeps the calls made so far.
struct Record {
    std::vector<Call> calls;
    bool enabled = true;
};

Record& record()
{
    static Record journalRecord;
    return journalRecord;
}

}  // namespace

void Journal::record(const char* function, std::string detail)
{
    // The qualified name is needed: inside the class, record alone would mean this method.
    if (sim::record().enabled)
        sim::record().calls.push_back({function, std::move(detail)});
}

const std::vector<Call>& Journal::calls() const
{
    return sim::record().calls;
}

std::vector<Call> Journal::callsOf(const std::string& function) const
{
    std::vector<Call> matching;
    for (const Call& call : sim::record().calls)
        if (call.function == function)
            matching.push_back(call);
    return matching;
}

void Journal::clear()
{
    sim::record().calls.clear();
}

void Journal::setEnabled(bool enabled)
{
    sim::record().enabled = enabled;
}

bool Journal::enabled() const
{
    return sim::record().enabled;
}

Journal& journal()
{
    static Journal theJournal;
    return theJournal;
}

}  // namespace sim

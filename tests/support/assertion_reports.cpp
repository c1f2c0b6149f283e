// AssertionReports: a recording report hook for the loader.
#include "support/assertion_reports.h"

#include "opengl/gl.h"

namespace {

// One list and one saved hook serve all objects of the class, so only one AssertionReports may
// live at a time.
std::vector<AssertionReport> recorded;
gl::AssertionReport previousReport = nullptr;

void recordReport(const char* expression, const char* source, unsigned line, const char* function)
{
    // The expression, source and function texts are copied into strings here, so a report does not
    // depend on the caller's pointers afterwards.
    recorded.push_back({expression, source, line, function});
}

}  // namespace

AssertionReports::AssertionReports()
{
    recorded.clear();
    previousReport = gl::setAssertionReport(recordReport);
}

AssertionReports::~AssertionReports()
{
    gl::setAssertionReport(previousReport);
    recorded.clear();
}

const std::vector<AssertionReport>& AssertionReports::reports() const
{
    return recorded;
}

// AssertionReports: while one lives, the loader's reports of missing entry points are
// recorded here instead of ending the process, so a test can see every one of them.
#pragma once

#include <string>
#include <vector>

struct AssertionReport {
    std::string expression;
    std::string source;
    unsigned line;
    std::string function;
};

class AssertionReports {
public:
    AssertionReports();
    ~AssertionReports();
    AssertionReports(const AssertionReports&) = delete;
    AssertionReports& operator=(const AssertionReports&) = delete;

    const std::vector<AssertionReport>& reports() const;
};

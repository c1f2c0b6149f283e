// The benchmark's table: medians with min-max of each program's figures per group, frame
// rates as fractions of the group's ceiling, the X traffic before the first frame, the start-up's
// phases on EGL, and ratios of paired programs taken round by round.
// Usage: bench_table RESULTS CEILING[,CEILING...] PROGRAM/REFERENCE[,PROGRAM/REFERENCE...]
// A line of RESULTS: group=G program=P round=N key=value... (the probe's keys).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Figures = std::map<std::string, double>;
// One usable line of RESULTS. Every key other than group, program and round lands in figures, so a
// new key from the probe is read without a change here but shows only once main asks for it by
// name.
struct Run {
    std::string group, program;
    int round = 0;
    Figures figures;
};

// Empty pieces are dropped: "a,,b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Takes each line as words parted by white space, with keys in any order. A file that cannot be
// opened gives no runs, which main turns into exit status 1. Values other than group and program
// must begin with a number, as std::stoi and std::stod throw otherwise.
std::vector<Run> read(const char* path)
{
    std::vector<Run> runs;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Run run;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            // The first equals sign parts key from value, so a value may hold further ones; a word
            // without one is passed over.
            const auto equals = word.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
            if (key == "group")
                run.group = value;
            else if (key == "program")
                run.program = value;
            else if (key == "round")
                run.round = std::stoi(value);
            else
                run.figures[key] = std::stod(value);
        }
        // The probe writes fps in the same call as first_ms, rss_mb and cpu_ms_per_frame, so its
        // presence vouches for all of them. ratios relies on this when it reads those figures with
        // at().
        if (!run.group.empty() && !run.program.empty() && run.figures.count("fps"))
            runs.push_back(run);
    }
    return runs;
}

// "median [min-max]", or "-" without values.
std::string spread(std::vector<double> values, const char* format)
{
    // Returning here also keeps front(), back() and the median's indexes below within bounds.
    if (values.empty())
        return "-";
    std::sort(values.begin(), values.end());
    // With 1, 2, 4 and 9 middle is 2, and the median is the mean of elements 1 and 2, (2 + 4) / 2
    // = 3. With three values middle is 1, the central element itself.
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    char text[96];
    // format must hold exactly one conversion, for a double, as it is used three times: "%.1f"
    // becomes "%.1f [%.1f-%.1f]", matching the three arguments below.
    const std::string pattern = std::string(format) + " [" + format + "-" + format + "]";
    std::snprintf(text, sizeof text, pattern.c_str(), median, values.front(), values.back());
    return text;
}

// The first match wins if a round is recorded twice. The pointer leads into runs, so it holds only
// while that vector stays unchanged; null means the program has no such round.
const Run* find(const std::vector<Run>& runs, const std::string& group, const std::string& program, int round)
{
    for (const Run& run : runs)
        if (run.group == group && run.program == program && run.round == round)
            return &run;
    return nullptr;
}

// figure(program) / figure(reference), one value per round that has both.
std::vector<double> ratios(const std::vector<Run>& runs, const std::string& group, const std::string& program,
                           const std::string& reference, const char* figure)
{
    // Dividing within a round cancels what slowed both programs alike in it. Rates of 120 against
    // 100 in one round and 90 against 60 in the next give 1.2 and 1.5, and spread takes the median
    // of these ratios, not a ratio of medians.
    std::vector<double> values;
    for (const Run& run : runs) {
        if (run.group != group || run.program != program)
            continue;
        const Run* other = find(runs, group, reference, run.round);
        // A reference of zero, such as a CPU figure too small to show, would make the ratio
        // infinite or undefined, so that round is left out.
        if (other && other->figures.at(figure) > 0)
            values.push_back(run.figures.at(figure) / other->figures.at(figure));
    }
    return values;
}

// Runs without the figure are skipped, unlike in ratios, since the EGL keys appear only where the
// probe saw a display initialised. An empty result prints as "-".
std::vector<double> values(const std::vector<Run>& runs, const std::string& group, const std::string& program,
                           const char* figure)
{
    std::vector<double> found;
    for (const Run& run : runs)
        if (run.group == group && run.program == program && run.figures.count(figure))
            found.push_back(run.figures.at(figure));
    return found;
}

}  // namespace

// Exit status is 2 for a wrong number of arguments, 1 when no usable run was read and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_table RESULTS CEILING[,...] PROGRAM/REFERENCE[,...]\n");
        return 2;
    }
    const std::vector<Run> runs = read(argv[1]);
    const std::vector<std::string> ceilings = split(argv[2], ',');
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& pair : split(argv[3], ',')) {
        const auto slash = pair.find('/');
        // An entry without a slash is dropped silently.
        if (slash != std::string::npos)
            pairs.emplace_back(pair.substr(0, slash), pair.substr(slash + 1));
    }
    // A vector searched linearly keeps the groups in their order of appearance, where a set would
    // sort them.
    std::vector<std::string> groups;
    for (const Run& run : runs)
        if (std::find(groups.begin(), groups.end(), run.group) == groups.end())
            groups.push_back(run.group);

    for (const std::string& group : groups) {
        std::vector<std::string> programs;
        std::string ceiling;
        int rounds = 0;
        for (const Run& run : runs) {
            if (run.group != group)
                continue;
            // This is the highest round number, which equals the count when rounds are numbered
            // from 1 without gaps.
            rounds = std::max(rounds, run.round);
            if (std::find(programs.begin(), programs.end(), run.program) == programs.end())
                programs.push_back(run.program);
            // One list of ceilings serves all groups: each group takes the listed program that ran
            // in it, the last in file order if there are several. With none, the ceiling column
            // shows "-".
            if (std::find(ceilings.begin(), ceilings.end(), run.program) != ceilings.end())
                ceiling = run.program;
        }
        std::printf("\n%s, %d rounds: median [min-max]\n", group.c_str(), rounds);
        std::printf("%-12s %-24s %-24s %-20s %-20s %-22s %s\n", "program", "first frame ms", "frames per second",
                    "fps / ceiling", "peak RSS MB", "CPU ms per frame", "GL_SAMPLES");
        for (const std::string& program : programs) {
            // The ceiling's own row comes out as 1.000.
            const std::string toCeiling =
                ceiling.empty() ? "-" : spread(ratios(runs, group, program, ceiling, "fps"), "%.3f");
            // The widths must match those of the heading above. The temporary strings behind
            // c_str() live until the whole printf call ends.
            std::printf("%-12s %-24s %-24s %-20s %-20s %-22s %s\n", program.c_str(),
                        spread(values(runs, group, program, "first_ms"), "%.0f").c_str(),
                        spread(values(runs, group, program, "fps"), "%.0f").c_str(), toCeiling.c_str(),
                        spread(values(runs, group, program, "rss_mb"), "%.1f").c_str(),
                        spread(values(runs, group, program, "cpu_ms_per_frame"), "%.2f").c_str(),
                        spread(values(runs, group, program, "samples"), "%.0f").c_str());
        }
        std::printf("%-12s %-24s %-24s %-24s %s\n", "X traffic", "round trips", "replies", "XSync",
                    "FBConfig attribute reads");
        for (const std::string& program : programs)
            std::printf("%-12s %-24s %-24s %-24s %s\n", program.c_str(),
                        spread(values(runs, group, program, "round_trips"), "%.0f").c_str(),
                        spread(values(runs, group, program, "replies"), "%.0f").c_str(),
                        spread(values(runs, group, program, "xsyncs"), "%.0f").c_str(),
                        spread(values(runs, group, program, "fbconfig_reads"), "%.0f").c_str());
        bool phased = false;
        // Only a run that initialised an EGL display carries egl_ms, so a group with none skips
        // the phases table.
        for (const std::string& program : programs)
            phased = phased || !values(runs, group, program, "egl_ms").empty();
        if (phased) {
            std::printf("%-12s %-20s %-20s %-20s %-20s %-10s %-18s %s\n", "phases ms", "EGL initialised",
                        "context current", "first swap begins", "first swap ends", "contexts", "config reads",
                        "compositor round trips (ms)");
            for (const std::string& program : programs) {
                if (values(runs, group, program, "egl_ms").empty())
                    continue;
                // first_ms serves as the end of the first swap because the probe stamps it after
                // the real eglSwapBuffers returns; its distance from swap_ms is about the time
                // that swap took.
                std::printf("%-12s %-20s %-20s %-20s %-20s %-10s %-18s %s (%s)\n", program.c_str(),
                            spread(values(runs, group, program, "egl_ms"), "%.0f").c_str(),
                            spread(values(runs, group, program, "context_ms"), "%.0f").c_str(),
                            spread(values(runs, group, program, "swap_ms"), "%.0f").c_str(),
                            spread(values(runs, group, program, "first_ms"), "%.0f").c_str(),
                            spread(values(runs, group, program, "contexts"), "%.0f").c_str(),
                            spread(values(runs, group, program, "egl_config_reads"), "%.0f").c_str(),
                            spread(values(runs, group, program, "wl_round_trips"), "%.0f").c_str(),
                            spread(values(runs, group, program, "wl_round_trip_ms"), "%.1f").c_str());
            }
        }
        // The pairs are tried in each group, and one is passed over where either program did not
        // run.
        for (const auto& [program, reference] : pairs) {
            if (std::find(programs.begin(), programs.end(), program) == programs.end() ||
                std::find(programs.begin(), programs.end(), reference) == programs.end())
                continue;
            // Above 1 favours the program for fps; below 1 favours it for the other three.
            std::printf("%s / %s, paired by round: first frame %s, fps %s, CPU per frame %s, peak RSS %s\n",
                        program.c_str(), reference.c_str(),
                        spread(ratios(runs, group, program, reference, "first_ms"), "%.3f").c_str(),
                        spread(ratios(runs, group, program, reference, "fps"), "%.3f").c_str(),
                        spread(ratios(runs, group, program, reference, "cpu_ms_per_frame"), "%.3f").c_str(),
                        spread(ratios(runs, group, program, reference, "rss_mb"), "%.3f").c_str());
        }
    }
    return runs.empty() ? 1 : 0;
}

// The test's side of a compositor: everything goes through tools/wayland.sh, which knows
// how each compositor is asked and told.
#include "compositor.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace wayland {

// Keeps only the path of the state file. Settings are read from that file and everything else is
// asked by running the script with the path, both afresh at each call, so no answer is cached.
Compositor::Compositor(std::string state) : state_(std::move(state))
{
}

// Forks, runs the script without a shell, so that an argument such as "Input probe" stays one
// word, and blocks until it ends.
Answer Compositor::script(const std::vector<std::string>& arguments)
{
    int output[2];
    if (pipe(output) != 0)
        return {Told::failed, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv{const_cast<char*>(LUMAREL_WAYLAND_SCRIPT)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent's copy of the write end must go first: while it is open, the read below never
    // sees the end of the output.
    close(output[1]);
    std::string text;
    char buffer[4096];
    // Reading to the end comes before waitpid, since a child that fills the pipe would block and
    // never exit.
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A script killed by a signal becomes -1 and a failed execv 127; both count as failed, and
    // only 3 means cannot.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {code == 0 ? Told::done : code == 3 ? Told::cannot : Told::failed, text};
}

std::string Compositor::setting(const std::string& name) const
{
    // Words are split at blanks, so a value ends at its first one; the first match wins, and a
    // missing file or name gives an empty string.
    std::ifstream file(state_);
    for (std::string word; file >> word;)
        if (word.rfind(name + "=", 0) == 0)
            return word.substr(name.size() + 1);
    return {};
}

pid_t Compositor::pid() const
{
    // Check for -1 before signalling: kill takes it as every process it may reach.
    const std::string text = setting("pid");
    return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

std::string Compositor::xDisplay() const
{
    return setting("xdisplay");
}

std::vector<std::string> Compositor::clientSettings() const
{
    std::vector<std::string> settings{"DISPLAY"};
    std::istringstream lines(script({"env", state_}).output);
    // The script's own DISPLAY line is dropped so that it cannot undo the bare DISPLAY entry
    // above.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("DISPLAY=", 0) != 0 && line.find('=') != std::string::npos)
            settings.push_back(line);
    return settings;
}

std::optional<Window> Compositor::window(const std::string& title) const
{
    const Answer answer = script({"window", state_, title});
    if (answer.told != Told::done)
        return std::nullopt;
    Window window;
    std::string line = answer.output.substr(0, answer.output.find('\n'));
    // The title is cut off before the rest is split, as it may hold blanks: "pid=7 x=0 title=My
    // file" leaves "pid=7 x=0" for the words and "My file" as title.
    const std::size_t titleAt = line.find(" title=");
    if (titleAt == std::string::npos)
        return std::nullopt;
    window.title = line.substr(titleAt + 7);
    std::istringstream words(line.substr(0, titleAt));
    const auto number = [](const std::string& text) { return text == "?" ? -1 : std::stoi(text); };
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
        if (name == "app_id")
            window.appId = value;
        else if (name == "pid")
            window.pid = static_cast<pid_t>(number(value));
        else if (name == "x")
            window.left = number(value);
        else if (name == "y")
            window.top = number(value);
        else if (name == "width")
            window.width = number(value);
        else if (name == "height")
            window.height = number(value);
        else if (name == "focused")
            window.focused = number(value);
        else if (name == "fullscreen")
            window.fullScreen = number(value);
        else if (name == "visible")
            window.visible = number(value);
    }
    return window;
}

std::optional<std::string> Compositor::revive() const
{
    const Answer answer = script({"revive", state_});
    if (answer.told == Told::done)
        return std::nullopt;
    return answer.output;
}

Answer Compositor::tell(const std::string& verb, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> all{verb, state_};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return script(all);
}

}  // namespace wayland

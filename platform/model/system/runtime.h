// What the program entry hands the model before WinMain runs: the parsed command line.
#pragma once

namespace platform::model {

// Sets __argc, __argv and the text GetCommandLineA answers (the arguments joined by
// spaces, quoted where they contain one). The model keeps the vector, not a copy.
void setCommandLine(int argc, char** argv);

// The command line without the program name, as WinMain receives it.
char* commandLineArguments();

}  // namespace platform::model

#!/usr/bin/env bash
# The platform's targets and what each links, from cmake --graphviz: the system's subsystems,
# programs, tests and host libraries left out. Writes BUILD/platform-graph/platform.dot and
# prints one line per target.
# Usage: tools/platform-graph.sh [BUILD]   (default: build)
set -euo pipefail
build=${1:-build}
out=$build/platform-graph
mkdir -p "$out"
cat >"$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^lumarel_(warnings|math|input|opengl|resources|application|demo|framework|tested_system|allocation_counter|scratch_folder|content)$;.*test.*;.*fuzz.*;.*bench.*;.*probe.*;.*_only$")
OPTIONS
cmake --graphviz="$out/platform.dot" "$build" >/dev/null
rm "$build/CMakeGraphVizOptions.cmake"
python3 - "$out/platform.dot" <<'LIST'
import re, sys
from collections import defaultdict
text = open(sys.argv[1]).read()
names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
links = defaultdict(list)
for source, target, style in re.findall(r'"(node\d+)" -> "(node\d+)"(?: \[ style = (\w+) \])?', text):
    links[names[source]].append(names[target] + {"dotted": " (private)", "dashed": " (interface)"}.get(style, ""))
for source in sorted(links):
    print(source, "->", ", ".join(sorted(links[source])))
LIST

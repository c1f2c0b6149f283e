#!/usr/bin/env python3
"""opengl/gl.h as the compiler sees it holds every function and constant of the OpenGL 3.3 core
profile that Khronos' registry lists, with the registry's values, and no function beyond it: the
header's macros are read back from the preprocessor and held to gl.xml, read here on its own.

Usage: gl_api_registry.py GL_XML CXX INCLUDE_DIR...
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

gl_xml, cxx, include_dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
registry = ElementTree.parse(gl_xml).getroot()


def version(feature):
    return tuple(int(part) for part in feature.get("number").split("."))


def core_names(kind):
    wanted, removed = set(), set()
    for feature in registry.findall("feature[@api='gl']"):
        if version(feature) <= (3, 3):
            for require in feature.findall("require"):
                if require.get("profile", "core") == "core":
                    wanted |= {item.get("name") for item in require.findall(kind)}
            for remove in feature.findall("remove[@profile='core']"):
                removed |= {item.get("name") for item in remove.findall(kind)}
    return wanted - removed


def number(text):
    return int(text.rstrip("uUlL"), 0)


preprocessed = subprocess.run(
    [cxx, "-std=c++17", "-dM", "-E", "-x", "c++", "-"] + [f"-I{d}" for d in include_dirs],
    input='#include "opengl/gl.h"\n', capture_output=True, text=True, check=True).stdout
macros = dict(re.findall(r"^#define (\w+)(?:\([^)]*\))? ?(.*)$", preprocessed, re.MULTILINE))


def listed(macro, prefix):
    return {prefix + name for name in re.findall(r"\bX\([^,]+, (\w+),", macros.get(macro, ""))}


header_functions = (listed("GL_LATER_ENTRY_POINTS", "gl") | listed("GL_UNEXPORTED_ENTRY_POINTS", "gl")
                    | listed("PLATFORM_GL11_FUNCTIONS", ""))
values = {e.get("name"): e.get("value") for e in registry.iter("enum") if e.get("api", "gl") == "gl" and e.get("value")}

failures = []
core_functions = core_names("command")
failures += [f"{name} is in the 3.3 core profile but not in the header" for name in sorted(core_functions - header_functions)]
failures += [f"{name} is in the header but not in the 3.3 core profile" for name in sorted(header_functions - core_functions)]
for name in sorted(core_names("enum")):
    if name not in macros:
        failures.append(f"{name} is in the 3.3 core profile but not defined")
    elif number(macros[name]) != number(values[name]):
        failures.append(f"{name} is {macros[name]}, the registry says {values[name]}")

print("\n".join(failures) or f"{len(core_functions)} functions and {len(core_names('enum'))} constants as the registry has them")
sys.exit(1 if failures else 0)

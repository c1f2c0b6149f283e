#!/usr/bin/env python3
"""Writes opengl/gl_api.h from Khronos' registry (gl.xml): the types, constants and entry-point
lists of an OpenGL core profile, and of the extensions named, for the loader's GL_ENTRY_POINT.

Usage: generate_gl_api.py GL_XML GL11_FUNCTIONS_INC OUTPUT [--version 3.3] [--extension NAME]...

The OpenGL 1.0 and 1.1 functions are the platform library's own: on Windows its gl.h declares
them all; elsewhere the stand-in exports those of GL11_FUNCTIONS_INC, and the rest are wrapped.
"""
import argparse
import re
import xml.etree.ElementTree as ElementTree

# The registry spells its sized types through khrplatform.h, which a program need not have.
KHRONOS_TYPES = {
    "khronos_int8_t": "std::int8_t",
    "khronos_uint8_t": "std::uint8_t",
    "khronos_int16_t": "std::int16_t",
    "khronos_uint16_t": "std::uint16_t",
    "khronos_int32_t": "std::int32_t",
    "khronos_int64_t": "std::int64_t",
    "khronos_uint64_t": "std::uint64_t",
    "khronos_intptr_t": "std::intptr_t",
    "khronos_ssize_t": "std::ptrdiff_t",
    "khronos_float_t": "float",
}
PLATFORM_VERSIONS = ("1.0", "1.1")


def c_declaration(element):
    """The text of a <proto> or <param> without its <name>, with the pointer marks on the type."""
    text = (element.text or "") + "".join(
        "".join(child.itertext()) + (child.tail or "") if child.tag != "name" else (child.tail or "")
        for child in element
    )
    return re.sub(r"\s*\*\s*", "* ", text).strip()


def version_of(number):
    return tuple(int(part) for part in number.split("."))


def add_required(require, since, commands, enums):
    for kind, into in (("command", commands), ("enum", enums)):
        for item in require.findall(kind):
            into.setdefault(item.get("name"), since)


def core_profile(registry, version):
    """Commands and enums of the core profile of that version, each with the version that brought it."""
    commands, enums = {}, {}
    features = [f for f in registry.iter("feature") if f.get("api") == "gl"]
    for feature in sorted(features, key=lambda f: version_of(f.get("number"))):
        number = feature.get("number")
        if version_of(number) > version_of(version):
            continue
        for require in feature.findall("require"):
            if require.get("profile") in (None, "core"):
                add_required(require, number, commands, enums)
        for remove in feature.findall("remove"):
            if remove.get("profile") in (None, "core"):
                for item in remove:
                    commands.pop(item.get("name"), None)
                    enums.pop(item.get("name"), None)
    return commands, enums


def platform_commands(registry):
    """Every command of OpenGL 1.0 and 1.1, the compatibility profile's too: the platform's gl.h has their types."""
    return {
        command.get("name")
        for feature in registry.iter("feature")
        if feature.get("api") == "gl" and feature.get("number") in PLATFORM_VERSIONS
        for command in feature.iter("command")
    }


def add_extensions(registry, names, commands, enums):
    found = {e.get("name"): e for e in registry.iter("extension")}
    for name in names:
        if name not in found or "gl" not in found[name].get("supported", "").split("|"):
            raise SystemExit(f"generate_gl_api: {name} is no OpenGL extension of the registry")
        for require in found[name].findall("require"):
            if require.get("api") in (None, "gl") and require.get("profile") in (None, "core"):
                add_required(require, name, commands, enums)


def enum_values(registry):
    values = {}
    for enum in registry.iter("enum"):
        if enum.get("value") is not None and enum.get("api") in (None, "gl"):
            values[enum.get("name")] = enum.get("value") + {"u": "u", "ull": "ull"}.get(enum.get("type"), "")
    return values


def signatures(registry):
    """name -> (result, [(parameter declaration, parameter name)], [types it names])"""
    found = {}
    for command in registry.find("commands"):
        proto = command.find("proto")
        name = proto.find("name").text
        params = [p for p in command.findall("param") if p.get("api") in (None, "gl")]
        declared = [(f"{c_declaration(p)} {p.find('name').text}", p.find("name").text) for p in params]
        types = [t.text for t in command.iter("ptype")]
        found[name] = (c_declaration(proto), declared, types)
    return found


def type_definitions(registry, wanted):
    lines = []
    for definition in registry.find("types"):
        name = definition.find("name")
        if name is None or name.text not in wanted:
            continue
        text = "".join(definition.itertext())
        for khronos, standard in KHRONOS_TYPES.items():
            text = text.replace(khronos, standard)
        lines.append(text)
    return lines


def entry_point_list(macro, names, found):
    rows = []
    for name in names:
        result, params, _ = found[name]
        declaration = ", ".join(d for d, _ in params)
        arguments = ", ".join(n for _, n in params)
        rows.append(f"    X({result}, {name[2:]}, ({declaration}), ({arguments}))")
    return [f"#define {macro}(X)" + (" \\" if rows else "")] + [
        row + (" \\" if i + 1 < len(rows) else "") for i, row in enumerate(rows)
    ]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gl_xml")
    parser.add_argument("gl11_functions")
    parser.add_argument("output")
    parser.add_argument("--version", default="3.3")
    parser.add_argument("--extension", action="append", default=[])
    options = parser.parse_args()

    registry = ElementTree.parse(options.gl_xml).getroot()
    with open(options.gl11_functions) as listing:
        exported = set(re.findall(r"X\([^,]+,\s*(gl\w+),", listing.read()))
    commands, enums = core_profile(registry, options.version)
    add_extensions(registry, options.extension, commands, enums)
    found = signatures(registry)
    values = enum_values(registry)

    platform = [name for name, since in commands.items() if since in PLATFORM_VERSIONS]
    later = [name for name in commands if name not in platform]
    unexported = [name for name in platform if name not in exported]
    platform_types = {t for name in platform_commands(registry) for t in found[name][2]}
    wanted_types = {t for name in later for t in found[name][2]} - platform_types

    title = f"OpenGL {options.version} core profile" + "".join(f", {e}" for e in options.extension)
    out = [
        f"// {title}: generated by opengl/generate_gl_api.py from Khronos' registry (gl.xml); not edited.",
        "// The types and constants beyond OpenGL 1.1's (a platform header may have some already) and",
        "// the functions, listed once for GL_ENTRY_POINT: X(result, name without gl, (parameters), (arguments)).",
        "#pragma once",
        "",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
    ]
    out += type_definitions(registry, wanted_types)
    out.append("")
    for name in enums:
        out += [f"#ifndef {name}", f"#define {name} {values[name]}", "#endif"]
    out += ["", "// clang-format off", "// The functions of OpenGL 1.2 on and of the extensions: always wrapped."]
    out += entry_point_list("GL_LATER_ENTRY_POINTS", later, found)
    out += [
        "",
        "// The OpenGL 1.0 and 1.1 functions that the platform library does not export: on Windows none,",
        "// elsewhere those that the stand-in leaves out.",
        "#ifdef _WIN32",
        "#define GL_UNEXPORTED_ENTRY_POINTS(X)",
        "#else",
    ]
    out += entry_point_list("GL_UNEXPORTED_ENTRY_POINTS", unexported, found)
    out += [
        "#endif",
        "",
        "#define GL_ENTRY_POINTS(X) GL_LATER_ENTRY_POINTS(X) GL_UNEXPORTED_ENTRY_POINTS(X)",
        "// clang-format on",
        "",
    ]
    with open(options.output, "w") as header:
        header.write("\n".join(out))
    print(f"generate_gl_api: {title}: {len(commands)} functions ({len(later)} wrapped, "
          f"{len(unexported)} more off Windows), {len(enums)} constants")


if __name__ == "__main__":
    main()

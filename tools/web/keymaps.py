#!/usr/bin/env python3
"""Writes the keymaps of xkb layouts as text, which the browser build writes into key tables.

Usage: keymaps.py FOLDER LAYOUT...   -- FOLDER/LAYOUT.xkb, compiled by the host's libxkbcommon
from xkb-data's rules on the pc105 model.
"""
import ctypes
import os
import sys


class RuleNames(ctypes.Structure):
    _fields_ = [(name, ctypes.c_char_p) for name in ("rules", "model", "layout", "variant", "options")]


def main():
    folder, layouts = sys.argv[1], sys.argv[2:]
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.POINTER(RuleNames), ctypes.c_int]
    xkb.xkb_keymap_get_as_string.restype = ctypes.c_void_p
    xkb.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]
    context = xkb.xkb_context_new(0)
    os.makedirs(folder, exist_ok=True)
    for layout in layouts:
        names = RuleNames(b"evdev", b"pc105", layout.encode(), None, None)
        keymap = xkb.xkb_keymap_new_from_names(context, ctypes.byref(names), 0)
        if not keymap:
            sys.exit(f"keymaps: xkb cannot compile the layout {layout}")
        text = xkb.xkb_keymap_get_as_string(keymap, 1)
        with open(os.path.join(folder, layout + ".xkb"), "wb") as out:
            out.write(ctypes.string_at(text))
        libc.free(text)


if __name__ == "__main__":
    main()

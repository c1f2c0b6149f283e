/// \file
/// Extension queries: exact names against the set gathered once from a dummy legacy context,
/// and substrings of the extension strings of the context that is current.
#pragma once

/// True when name is exactly one of the driver's GL or WGL extension names. The first call
/// gathers them through a dummy GL window of its own; while none were found, every call
/// tries again. Leaves no context current when it made one.
bool isExtensionSupported(const char* name);

/// True when name occurs anywhere in the GL or WGL extension string of the current context.
/// The strings are fetched at the first call and kept until forgetExtensionStrings.
bool extensionStringsContain(const char* name);

/// Drops the strings that extensionStringsContain kept; they belong to a context that is
/// going away.
void forgetExtensionStrings();

/// Empties the set of names, so the next isExtensionSupported gathers them again (tests).
void resetExtensionNames();

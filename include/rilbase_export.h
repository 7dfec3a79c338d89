#pragma once

// What the shared library exports: the library is built with hidden
// visibility, and every class, function and data object that the daemon
// calls or reads carries this mark. Internal helpers stay unmarked.

#if defined(_WIN32)
#define RILBASE_EXPORT
#define RILBASE_INTERNAL
#else
#define RILBASE_EXPORT __attribute__((visibility("default")))
// A member of an exported class that only the library itself calls: it
// stays out of the exported interface.
#define RILBASE_INTERNAL __attribute__((visibility("hidden")))
#endif

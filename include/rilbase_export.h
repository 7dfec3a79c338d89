#pragma once

// What the shared library exports: the library is built with hidden
// visibility, and every class, function and data object that the daemon
// calls or reads carries this mark. Internal helpers stay unmarked.

#if defined(_WIN32)
#define RILBASE_EXPORT
#else
#define RILBASE_EXPORT __attribute__((visibility("default")))
#endif

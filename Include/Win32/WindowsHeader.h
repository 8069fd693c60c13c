#ifndef TESSARO_WIN32_WINDOWS_HEADER_H
#define TESSARO_WIN32_WINDOWS_HEADER_H

// The one way Windows code includes the platform header: without the rarely
// used parts and without the min and max macros that break the standard
// library.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#endif

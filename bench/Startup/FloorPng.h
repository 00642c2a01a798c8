#pragma once
// The floor's own PNG writer, the plainest that writes the editor's bytes:
// opaque RGB, the Up filter on every row, zlib at its fastest level, its
// output cut into IDAT chunks of the editor's size. The editor's writer is
// set against this one, so it is not built in here.
#include <cairo.h>

namespace StartupFloor {

bool WritePng(cairo_surface_t* surface, const char* path);

}  // namespace StartupFloor

// Linked into every test of the sanitizer build (cmake/VordanthisHelpers.cmake).
//
// Mesa loads its OpenGL driver when a window first renders and unloads it when the display
// connection closes, before the leak check runs at exit. The blocks the driver still holds
// then look leaked, and from a module that no longer has a name, so no suppression can match
// them. Loading the driver once more, never to be unloaded, keeps it and its blocks reachable
// to the end; the driver's own loads and unloads stay as they are.
#include <dlfcn.h>

namespace {

struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() { dlopen(VORDANTHIS_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE); }
};

const KeepGlDriverLoaded keepGlDriverLoaded;

} // namespace

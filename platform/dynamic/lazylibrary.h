#pragma once

#include <cstring>

/// Libraries that few starts need are opened on their first use instead of linked: linked, they
/// and the libraries they need would be mapped and relocated before every first frame. A user
/// names a function by its name in the library's own header and gets it typed from there:
///
///     void *zipLibrary()
///     {
///         static void *const handle = LazyLibrary::open(VORDANTHIS_ZIP_LIBRARY, "zip");
///         return handle;
///     }
///     #define LIBZIP(name) LAZY_LIBRARY_FUNCTION(zipLibrary(), VORDANTHIS_ZIP_LIBRARY, name)
///
/// A library or function that cannot be found stops the program with a message naming it, as
/// the system loader refuses to start a program whose linked library is missing.
namespace LazyLibrary {

/// The handle of the library fileName (its shared object name); title names it in the message.
void *open(const char *fileName, const char *title);

/// The address of name in the library of handle.
void *symbol(void *handle, const char *fileName, const char *name);

/// The function name of the library, typed as Function.
template<typename Function>
Function function(void *handle, const char *fileName, const char *name)
{
    void *address = symbol(handle, fileName, name);
    Function typed;
    static_assert(sizeof(typed) == sizeof(address), "function and data pointers differ in size");
    std::memcpy(&typed, &address, sizeof(typed));
    return typed;
}

} // namespace LazyLibrary

/// The function name of the library of handle, typed as declared in its header, looked up once.
#define LAZY_LIBRARY_FUNCTION(handle, fileName, name) \
    ([] { \
        static const auto function = LazyLibrary::function<decltype(&::name)>(handle, fileName, #name); \
        return function; \
    }())

#include "platform/dynamic/lazylibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

void *LazyLibrary::open(const char *fileName, const char *title)
{
    void *opened = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!opened)
        qFatal("cannot open the %s library %s: %s", title, fileName, dlerror());
    return opened;
}

void *LazyLibrary::symbol(void *handle, const char *fileName, const char *name)
{
    void *address = dlsym(handle, name);
    if (!address)
        qFatal("the library %s has no %s", fileName, name);
    return address;
}

/*
 * Opens a library with dlopen and looks up its functions with dlsym, storing a failure as a
 * sentence instead of throwing.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "the library " + soname_ + " cannot be loaded: " + (why ? why : "unknown reason");
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    // The first failure is kept: later missing symbols do not overwrite it.
    if (!symbol && error_.empty()) error_ = "the library " + soname_ + " has no " + name;
    return symbol;
}

}  // namespace eng

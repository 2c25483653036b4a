// Loading through the dynamic linker.
#include <dlfcn.h>

#include "library.h"

namespace conformance {

// RTLD_NOW resolves functions here, so an undefined one fails the load instead of a later call.
LoadedLibrary::LoadedLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    // dlerror clears the message it returns, so it is read once, before any other dl call.
    if (handle_ == nullptr) error_ = dlerror();
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

RawFunction LoadedLibrary::by_name(const char* name) const {
    return reinterpret_cast<RawFunction>(dlsym(handle_, name));
}

RawFunction LoadedLibrary::by_ordinal(unsigned /*ordinal*/) const { return nullptr; }

const char* default_library_name() { return "libsprdll.so"; }

}  // namespace conformance

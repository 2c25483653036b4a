// The library loaded the way a game loads it: by file name through the
// platform's loader, symbols looked up by name (and on Windows by ordinal).
#pragma once

#include <string>

#include "exports.h"

namespace conformance {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why the load failed, as the loader tells.
    const std::string& error() const { return error_; }

    RawFunction by_name(const char* name) const;
    // Null on platforms without export ordinals.
    RawFunction by_ordinal(unsigned ordinal) const;
    static constexpr bool kHasOrdinals =
#ifdef _WIN32
        true;
#else
        false;
#endif

private:
    void* handle_ = nullptr;
    std::string error_;
};

// The file name a game passes to the loader.
const char* default_library_name();

}  // namespace conformance

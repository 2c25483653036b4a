// Conformance runner: loads the library as a game does, checks that every
// export it has is reachable by name (and by ordinal where the platform has
// them) and that a reload starts from the load-time state, then runs every
// scenario on a freshly loaded library and writes one line per scenario:
//
//     missing NAME...            exports not implemented yet ("none" if all are)
//     SCENARIO DIGEST            a scenario that ran
//     SCENARIO skipped           a scenario that needs a missing export
//     cases N                    the number of scenarios that ran
//
// The same sources run on every platform, so the outputs of two builds must
// be identical. Usage: sprdll_conformance [-o FILE] [LIBRARY]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fresh_load.h"
#include "library.h"
#include "scenario.h"

namespace conformance {
namespace {

struct Arguments {
    std::string library = default_library_name();
    std::string output;  // standard output when empty
};

bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            args.output = argv[++i];
        } else if (argv[i][0] != '-') {
            args.library = argv[i];
        } else {
            return false;
        }
    }
    return true;
}

// On Windows, every ordinal must lead where its name leads (both nowhere for
// a missing export). Returns the number of faults, each reported on stderr.
int check_ordinals(const LoadedLibrary& library) {
    if (!LoadedLibrary::kHasOrdinals) return 0;
    int faults = 0;
    for (std::size_t i = 0; i < kExportCount; ++i) {
        const auto e = static_cast<Export>(i);
        const RawFunction by_name = library.by_name(name_of(e));
        const RawFunction by_ordinal = library.by_ordinal(ordinal_of(e));
        if (by_ordinal == by_name) continue;
        std::fprintf(stderr, "export %s: ordinal %u %s\n", name_of(e), ordinal_of(e),
                     by_name == nullptr ? "exists without the name"
                                        : "does not lead to the named function");
        ++faults;
    }
    return faults;
}

std::string missing_line(const Api& api) {
    std::string line = "missing";
    for (std::size_t i = 0; i < kExportCount; ++i) {
        if (!api.present[i]) line += std::string(" ") + kExportNames[i];
    }
    return line == "missing" ? "missing none" : line;
}

bool runnable(const Scenario& s, const Api& api) {
    for (const Export e : s.needs) {
        if (!api.has(e)) return false;
    }
    return true;
}

Api bind(const LoadedLibrary& library) {
    return bind_exports([&](const char* name) { return library.by_name(name); });
}

// One scenario on a library loaded for it alone; an empty string when the
// library cannot be loaded again. The library's tables are released before
// it is unloaded, as a game does on leaving, whether the scenario did or not.
std::string run_scenario(const std::string& path, const Scenario& s) {
    const LoadedLibrary library(path);
    if (!library.loaded()) return {};
    const Api api = bind(library);
    Digest digest;
    s.run(api, digest);
    if (api.has(Export::SprDll_Free)) api.SprDll_Free();
    return digest.hex();
}

int run(const Arguments& args, std::FILE* out) {
    std::vector<std::string> lines;
    Api api;
    {
        const LoadedLibrary library(args.library);
        if (!library.loaded()) {
            std::fprintf(stderr, "cannot load %s: %s\n", args.library.c_str(),
                         library.error().c_str());
            return 1;
        }
        api = bind(library);
        if (check_ordinals(library) != 0) return 1;
    }
    std::string why;
    if (!reload_starts_fresh(args.library, why)) {
        std::fprintf(stderr, "%s: %s\n", args.library.c_str(), why.c_str());
        return 1;
    }
    lines.push_back(missing_line(api));
    int cases = 0;
    for (const Scenario& s : all_scenarios()) {
        if (!runnable(s, api)) {
            lines.push_back(s.name + " skipped");
            continue;
        }
        const std::string digest = run_scenario(args.library, s);
        if (digest.empty()) {
            std::fprintf(stderr, "cannot load %s again\n", args.library.c_str());
            return 1;
        }
        lines.push_back(s.name + " " + digest);
        ++cases;
    }
    lines.push_back("cases " + std::to_string(cases));
    for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
    return 0;
}

}  // namespace
}  // namespace conformance

int main(int argc, char** argv) {
    conformance::Arguments args;
    if (!conformance::parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: %s [-o FILE] [LIBRARY]\n", argv[0]);
        return 2;
    }
    // A file is written in binary mode: the same bytes on every platform.
    std::FILE* out = args.output.empty() ? stdout : std::fopen(args.output.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", args.output.c_str());
        return 2;
    }
    const int status = conformance::run(args, out);
    if (out != stdout && std::fclose(out) != 0) return 2;
    return status;
}

// Ratio report over sprdll_bench's JSON output: each of sprdll's rows as a
// ratio to the best peer of its scene and family and to the bound, under
// every instruction set; the goals and whether they are met; with a second
// (32-bit) run, the same for it and its ratio to the first.
//
//   sprdll_bench_report [--markdown] RUN64.json[,MORE.json...] [RUN32.json[,MORE.json...]]
//
// Rates are covered pixels per second, the median of the repetitions when
// the run has them; given several runs of a build, the fastest median.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Turns benchmark JSON into tables of speed ratios and checks them against fixed goals. main
// splits the command line into one or two builds and loads each into a Run, which reduces the
// samples to one rate per row name. The table functions walk the scenes found in a run, look rates
// up by name and divide them; a missing rate travels as an empty optional and prints as a dash
// instead of stopping the report. A goal is judged by the lowest ratio over its scenes, so one
// slow scene is enough to miss it.
const std::vector<std::string> kIsas = {"scalar", "sse2", "avx2", "avx512"};
// These names are looked up as the second field of a row name, and their order is the order of the
// table rows. A family without measured rows drops out of the ratio tables but keeps its lines in
// the goal table.
const std::vector<std::string> kFamilies = {"plain_direct", "plain_pal", "scaled", "trs",
                                            "trs50",        "alpha",     "lighten", "shadow"};

// One scene: shape, size and pixel size.
struct Scene {
    std::string shape;
    int size;
    int bpp;
    bool operator<(const Scene& o) const {
        // Compares pixel size first, then shape, then size. The struct has no equality operator;
        // scenes() treats two scenes as equal when neither is less than the other.
        return std::tie(bpp, shape, size) < std::tie(o.bpp, o.shape, o.size);
    }
};

// Rates of one build by row name, "who/family/isa/shape/size/bpp": each
// row's median over its repetitions, and over several runs of the same
// binary the fastest of those medians (on a shared machine other work only
// ever slows a row down).
class Run {
public:
    explicit Run(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            for (const auto& [name, rate] : medians_of(path)) {
                // A name seen for the first time starts at 0, so its first rate replaces it. With
                // medians of 100 and 120 in two files the row keeps 120; a row found in just one
                // file is kept as it is.
                double& best = median_[name];
                best = std::max(best, rate);
            }
        }
    }

private:
    // Each row's median in one run's file.
    static std::map<std::string, double> medians_of(const std::string& path) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + ": cannot read");
        nlohmann::json doc;
        try {
            in >> doc;
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(path + ": not JSON (" + e.what() + ")");
        }
        // Valid JSON of another kind, such as a bare list, also ends here, because contains is
        // false for anything but an object.
        if (!doc.contains("benchmarks")) throw std::runtime_error(path + ": no benchmarks array");
        std::map<std::string, double> median;
        std::map<std::string, std::vector<double>> samples;
        for (const auto& b : doc["benchmarks"]) {
            // Rows without the pixels counter carry no rate this report can use.
            if (!b.contains("pixels")) continue;
            // The run name is shared by all repetitions of a row and their aggregates, while the
            // plain name of an aggregate has a suffix such as _median. Grouping by the plain name
            // would split the row.
            const std::string name = b.value("run_name", b.value("name", ""));
            // A row without a type counts as an ordinary measurement.
            const std::string type = b.value("run_type", "iteration");
            // Other aggregates, such as mean and stddev, match neither branch and are ignored.
            if (type == "aggregate" && b.value("aggregate_name", "") == "median") {
                median[name] = b["pixels"].get<double>();
            } else if (type == "iteration") {
                samples[name].push_back(b["pixels"].get<double>());
            }
        }
        for (auto& [name, values] : samples) {
            // A median reported in the file wins over one worked out from the samples.
            if (median.count(name)) continue;
            std::sort(values.begin(), values.end());
            // Takes the upper middle value, without averaging: 10, 20, 30, 40 gives index 2, so
            // 30. The list can't be empty, since a name enters the map together with its first
            // sample.
            median[name] = values[values.size() / 2];
        }
        // Stops on a file that would add nothing, rather than letting it pass as a run with gaps.
        if (median.empty()) throw std::runtime_error(path + ": no rows with a pixels rate");
        return median;
    }

public:
    std::optional<double> rate(const std::string& who, const std::string& family, const std::string& isa,
                               const Scene& s) const {
        // The key must match the row name character for character. Peers and bounds have no
        // instruction set, so callers pass a dash for them.
        const auto it = median_.find(who + "/" + family + "/" + isa + "/" + s.shape + "/" +
                                     std::to_string(s.size) + "/" + std::to_string(s.bpp));
        if (it == median_.end()) return std::nullopt;
        return it->second;
    }

    std::vector<Scene> scenes() const {
        std::vector<Scene> out;
        for (const auto& [name, rate] : median_) {
            std::vector<std::string> f;
            std::stringstream ss(name);
            for (std::string part; std::getline(ss, part, '/');) f.push_back(part);
            // Rows of ours alone define the scenes, so a scene measured only for peers or bounds
            // gets no line. The size check also keeps the indexing below in range:
            // "ours/trs/sse2/disc/64/16" splits into exactly 6 parts.
            if (f.size() != 6 || f[0] != "ours") continue;
            // A size or pixel size that isn't a number makes stoi throw, which main reports as an
            // error.
            Scene s{f[3], std::stoi(f[4]), std::stoi(f[5])};
            // The same scene returns for each family and instruction set, so it is added only if
            // no equal one is there yet.
            if (std::find_if(out.begin(), out.end(), [&](const Scene& o) {
                    return !(o < s) && !(s < o);
                }) == out.end()) {
                out.push_back(s);
            }
        }
        std::sort(out.begin(), out.end(), [](const Scene& a, const Scene& b) {
            const auto rank = [](const std::string& shape) {
                // Known shapes get a fixed order instead of the alphabetical one; any other shape,
                // sparse among them, comes last.
                return shape == "disc" ? 0 : shape == "block" ? 1 : shape == "stripes" ? 2 : 3;
            };
            // Pixel size comes first, so a 256-pixel disc at 16 bpp precedes a 32-pixel block at
            // 16 bpp, and both precede every scene at 32 bpp.
            return std::make_tuple(a.bpp, rank(a.shape), a.size) < std::make_tuple(b.bpp, rank(b.shape), b.size);
        });
        return out;
    }

    // Best rate of ours over the instruction sets.
    std::optional<double> best_ours(const std::string& family, const Scene& s) const {
        // Stays empty when no instruction set has a rate, which callers use as the test for a
        // family not measured in the scene. The winning set may differ from scene to scene.
        std::optional<double> best;
        for (const auto& isa : kIsas) {
            const auto r = rate("ours", family, isa, s);
            if (r && (!best || *r > *best)) best = r;
        }
        return best;
    }

private:
    std::map<std::string, double> median_;
};

// The peers a family is compared with, and its bound.
std::vector<std::string> peers_of(const std::string& family) {
    if (family == "plain_direct" || family == "plain_pal") return {"sdl_rle", "allegro_rle"};
    if (family == "scaled") return {"sdl_scaled", "allegro_stretch"};
    if (family == "trs" || family == "alpha") return {"sdl_alpha100", "allegro_trans"};
    if (family == "trs50") return {"sdl_alpha128"};
    // Lighten and shadow end up here, as would any family name not handled above.
    return {"allegro_lit"};
}

std::string bound_of(const std::string& family) {
    if (family == "plain_pal") return "palette_loop";
    if (family == "scaled") return "";  // no bound of the enlarged picture
    return "memcpy";
}

// The best of some peers' rates in a scene, with the winner's name.
std::optional<std::pair<double, std::string>> best_of(const Run& run, const std::vector<std::string>& peers,
                                                      const Scene& s) {
    std::optional<std::pair<double, std::string>> best;
    for (const auto& p : peers) {
        const auto r = run.rate("peer", p, "-", s);
        // The strict comparison keeps the peer listed first when two rates are equal. Peers
        // without a row in the scene are passed over, and with none at all the result is empty.
        if (r && (!best || *r > best->first)) best = std::make_pair(*r, p);
    }
    return best;
}

std::string fmt(std::optional<double> v, int decimals = 2) {
    if (!v) return "-";
    char buf[32];
    // snprintf cuts off what doesn't fit and still ends the string, so a huge value can't overrun
    // the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
    return buf;
}

std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
    // Either rate missing, or a divisor of zero or less, gives no ratio, so callers can pass
    // lookups straight in without testing them.
    if (!a || !b || *b <= 0) return std::nullopt;
    return *a / *b;
}

// A table printed as aligned text or as markdown.
class Table {
public:
    // The header is stored as row 0, which print relies on for the number of columns and for
    // placing the rule.
    explicit Table(std::vector<std::string> header) { rows_.push_back(std::move(header)); }
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    void print(bool markdown) const {
        // Widths are sized by the header, so a row may have fewer cells than the header but must
        // not have more.
        std::vector<std::size_t> width(rows_[0].size(), 0);
        for (const auto& r : rows_) {
            for (std::size_t i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
        }
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            const auto& r = rows_[n];
            std::string line = markdown ? "|" : "";
            for (std::size_t i = 0; i < r.size(); ++i) {
                std::string cell = r[i];
                // The width is the longest cell of the column, so this only ever pads and never
                // cuts.
                cell.resize(width[i], ' ');
                line += markdown ? " " + cell + " |" : cell + "  ";
            }
            std::cout << line << "\n";
            if (n == 0) {
                std::string rule = markdown ? "|" : "";
                // Markdown cells have a space on both sides, hence the two extra dashes: a column
                // of width 4 gets 6.
                for (std::size_t w : width) rule += markdown ? std::string(w + 2, '-') + "|" : std::string(w, '-') + "  ";
                std::cout << rule << "\n";
            }
        }
        std::cout << "\n";
    }

private:
    std::vector<std::vector<std::string>> rows_;
};

void heading(bool markdown, const std::string& text) {
    std::cout << (markdown ? "### " : "== ") << text << "\n\n";
}

// Every row of ours in a run: ratio to the best peer and to the bound,
// per instruction set.
void ratio_table(const Run& run, bool markdown) {
    std::vector<std::string> header = {"family", "shape", "size", "bpp", "best peer"};
    for (const auto& isa : kIsas) header.push_back("peer " + isa);
    header.push_back("bound");
    for (const auto& isa : kIsas) header.push_back("bound " + isa);
    Table t(header);
    for (const auto& family : kFamilies) {
        for (const auto& s : run.scenes()) {
            // Without a rate of ours the line would hold nothing but dashes.
            if (!run.best_ours(family, s)) continue;
            // The peer is chosen once per scene and used for all instruction sets, so the columns
            // of one line differ only by our own rate.
            const auto peer = best_of(run, peers_of(family), s);
            const std::string bound = bound_of(family);
            // The scaled family has no bound, so its rate stays empty and each of its bound cells
            // prints a dash.
            const auto bound_rate = bound.empty() ? std::nullopt : run.rate("bound", bound, "-", s);
            std::vector<std::string> row = {family, s.shape, std::to_string(s.size), std::to_string(s.bpp),
                                            peer ? peer->second : "-"};
            for (const auto& isa : kIsas) {
                row.push_back(fmt(ratio(run.rate("ours", family, isa, s),
                                        peer ? std::optional<double>(peer->first) : std::nullopt)));
            }
            // The cells have to be pushed in the order of the header: five describing the row,
            // four peer ratios, the bound's name, four bound ratios.
            row.push_back(bound.empty() ? "-" : bound);
            for (const auto& isa : kIsas) row.push_back(fmt(ratio(run.rate("ours", family, isa, s), bound_rate)));
            t.add(row);
        }
    }
    t.print(markdown);
}

// ours(best set) in the 32-bit run over ours(best set) in the 64-bit run.
void cross_table(const Run& run64, const Run& run32, bool markdown) {
    std::vector<std::string> header = {"family", "shape", "size", "bpp"};
    for (const auto& isa : kIsas) header.push_back(isa);
    header.push_back("best/best");
    Table t(header);
    for (const auto& family : kFamilies) {
        // The 64-bit run decides which lines appear. A scene missing from the 32-bit run shows
        // dashes, and one found only there is not listed.
        for (const auto& s : run64.scenes()) {
            if (!run64.best_ours(family, s)) continue;
            std::vector<std::string> row = {family, s.shape, std::to_string(s.size), std::to_string(s.bpp)};
            for (const auto& isa : kIsas) {
                row.push_back(fmt(ratio(run32.rate("ours", family, isa, s), run64.rate("ours", family, isa, s))));
            }
            // Each build uses its own fastest set, so this can compare, say, sse2 in one with avx2
            // in the other.
            row.push_back(fmt(ratio(run32.best_ours(family, s), run64.best_ours(family, s))));
            t.add(row);
        }
    }
    t.print(markdown);
}

// A goal: a family's best-set ratio to a reference on some scenes.
struct Goal {
    std::string text;
    std::string family;
    std::vector<std::string> reference;  // peers, or one bound
    // Chooses how the reference is read: true takes its first name as a bound row, false takes the
    // fastest of its names among the peer rows.
    bool bound;
    // The lowest ratio that counts as met; it has to be reached in every measured scene the goal
    // applies to.
    double target;
    bool (*applies)(const Scene&);
};

// Stripes count at any size, other shapes up to 64: a 256-pixel stripes scene is in, a 256-pixel
// disc is not. Sparse scenes are left out of all four filters because covered_range judges them
// separately.
bool small_or_stripes(const Scene& s) { return s.shape != "sparse" && (s.size <= 64 || s.shape == "stripes"); }
bool big_disc_block(const Scene& s) { return s.size == 256 && (s.shape == "disc" || s.shape == "block"); }
bool big(const Scene& s) { return s.size == 256 && s.shape != "sparse"; }
bool every(const Scene& s) { return s.shape != "sparse"; }

const std::vector<Goal>& goals() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The two goals for trs name one peer each, which sets a target against each peer
    // rather than against the faster one. Alpha has no goal in this list.
    static const std::vector<Goal> list = {
        {"plain direct, <= 64 px and stripes, vs best of SDL/Allegro RLE", "plain_direct",
         {"sdl_rle", "allegro_rle"}, false, 1.5, small_or_stripes},
        {"plain direct, 256-px disc and block, vs memcpy", "plain_direct", {"memcpy"}, true, 0.9, big_disc_block},
        {"plain paletted, <= 64 px and stripes, vs best peer direct-colour blit", "plain_pal",
         {"sdl_rle", "allegro_rle"}, false, 0.75, small_or_stripes},
        {"plain paletted, 256 px, vs scalar palette loop", "plain_pal", {"palette_loop"}, true, 1.5, big},
        {"variable transparency vs SDL alpha 100", "trs", {"sdl_alpha100"}, false, 2.0, every},
        {"variable transparency vs Allegro trans", "trs", {"allegro_trans"}, false, 5.0, every},
        {"50 % vs SDL alpha 128", "trs50", {"sdl_alpha128"}, false, 1.5, every},
        {"lighten vs Allegro lit", "lighten", {"allegro_lit"}, false, 4.0, every},
        {"shadow vs Allegro lit", "shadow", {"allegro_lit"}, false, 4.0, every},
        {"scaled vs best of stretch_sprite/SDL_BlitScaled", "scaled", {"sdl_scaled", "allegro_stretch"}, false,
         2.5, every},
    };
    return list;
}

struct Range {
    std::optional<double> low, high;
    std::string worst;
    void add(double v, const std::string& where) {
        // The place moves together with the low end, so worst names the scene of the lowest ratio.
        // Adding 1.2, 0.8 and 1.5 leaves 0.8 to 1.5 and the second place.
        if (!low || v < *low) {
            low = v;
            worst = where;
        }
        if (!high || v > *high) high = v;
    }
    // The first add sets both ends, so testing low is enough.
    std::string text() const { return low ? fmt(low) + "-" + fmt(high) : "-"; }
};

Range goal_range(const Run& run, const Goal& g) {
    Range r;
    for (const auto& s : run.scenes()) {
        if (!g.applies(s)) continue;
        // The reference is looked up anew for each scene, so different peers may serve within one
        // goal. With ours at 300 and peers at 100 and 150 the ratio is 2.
        const auto ref = g.bound ? run.rate("bound", g.reference[0], "-", s)
                                 : [&]() -> std::optional<double> {
                                       const auto b = best_of(run, g.reference, s);
                                       return b ? std::optional<double>(b->first) : std::nullopt;
                                   }();
        const auto v = ratio(run.best_ours(g.family, s), ref);
        // A scene lacking either rate is skipped, so the verdict speaks for the measured scenes
        // only.
        if (v) r.add(*v, s.shape + " " + std::to_string(s.size) + " @" + std::to_string(s.bpp));
    }
    return r;
}

std::string verdict(const Range& r, double target) {
    if (!r.low) return "no data";
    // Compares the unrounded ratio, while the text shows two decimals: 1.499 against a target of
    // 1.5 is missed although it prints as 1.50.
    return *r.low >= target ? "met" : "missed (worst " + fmt(r.low) + "x, " + r.worst + ")";
}

// Cost follows covered pixels: the sparse sprite (a 32-px disc in a 256-px
// box) against the 32-px disc, in covered pixels per second. An
// area-bound copy shows what following the box would cost.
constexpr double kCoveredTarget = 0.5;

Range covered_range(const Run& run, const std::string& family) {
    Range r;
    for (int bpp : {16, 32}) {
        // Rates count covered pixels, so a cost that follows them gives a ratio near 1. A cost
        // that follows the box would fall towards 32 * 32 / (256 * 256) = 1/64, about 0.016.
        const auto v = ratio(run.best_ours(family, {"sparse", 256, bpp}), run.best_ours(family, {"disc", 32, bpp}));
        if (v) r.add(*v, "@" + std::to_string(bpp));
    }
    return r;
}

void goal_table(const Run& run64, const Run* run32, bool markdown) {
    std::vector<std::string> header = {"goal", "target", "64-bit", "64-bit verdict"};
    // A null run32 means no second build. The same test guards the cells below, which keeps rows
    // and header at four columns without it and six with it.
    if (run32) {
        header.push_back("32-bit");
        header.push_back("32-bit verdict");
    }
    Table t(header);
    for (const Goal& g : goals()) {
        const Range r64 = goal_range(run64, g);
        std::vector<std::string> row = {g.text, fmt(g.target) + "x", r64.text(), verdict(r64, g.target)};
        if (run32) {
            const Range r32 = goal_range(*run32, g);
            row.push_back(r32.text());
            row.push_back(verdict(r32, g.target));
        }
        t.add(row);
    }
    for (const auto& family : kFamilies) {
        const Range r64 = covered_range(run64, family);
        std::vector<std::string> row = {family + ": sparse 256 box vs 32-px disc (per covered px)",
                                        fmt(kCoveredTarget) + "x", r64.text(), verdict(r64, kCoveredTarget)};
        if (run32) {
            const Range r32 = covered_range(*run32, family);
            row.push_back(r32.text());
            row.push_back(verdict(r32, kCoveredTarget));
        }
        t.add(row);
    }
    if (run32) {
        for (const auto& family : kFamilies) {
            Range r;
            for (const auto& s : run64.scenes()) {
                if (s.shape == "sparse") continue;
                const auto v = ratio(run32->best_ours(family, s), run64.best_ours(family, s));
                if (v) r.add(*v, s.shape + " " + std::to_string(s.size) + " @" + std::to_string(s.bpp));
            }
            // The 64-bit columns don't apply to a comparison between builds. The target stands
            // here twice, as text and as number, and both have to change together.
            t.add({family + ": 32-bit vs own 64-bit", "0.80x", "-", "-", r.text(), verdict(r, 0.8)});
        }
    }
    t.print(markdown);
    // Comes from the 64-bit run even when there are two. It prints with three decimals because a
    // value near 1/64 would lose most of its detail with two.
    const auto memcpy_ratio = ratio(run64.rate("bound", "memcpy", "-", {"sparse", 256, 16}),
                                    run64.rate("bound", "memcpy", "-", {"disc", 32, 16}));
    std::cout << "An area-bound copy (memcpy of the box) on the same pair: " << fmt(memcpy_ratio, 3)
              << "x (64-bit, 16 bpp).\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool markdown = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The flag is accepted at any position. Every other argument counts as a list of files, so
        // a mistyped option fails later as a file that cannot be read.
        if (arg == "--markdown") {
            markdown = true;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() || paths.size() > 2) {
        std::cerr << "usage: sprdll_bench_report [--markdown] RUN64.json[,MORE.json...] "
                     "[RUN32.json[,MORE.json...]]\n";
        return 2;
    }
    // Several runs of one build, comma-separated.
    const auto runs_of = [](const std::string& list) {
        std::vector<std::string> files;
        std::stringstream ss(list);
        for (std::string file; std::getline(ss, file, ',');) {
            // Empty pieces are dropped, so "a.json,,b.json" gives two files.
            if (!file.empty()) files.push_back(file);
        }
        return files;
    };
    try {
        // Both builds are loaded before anything is printed, so an unreadable file leaves no
        // half-written report.
        const Run run64(runs_of(paths[0]));
        const std::optional<Run> run32 =
            paths.size() == 2 ? std::optional<Run>(Run(runs_of(paths[1]))) : std::nullopt;
        heading(markdown, "Goals (best instruction set per row)");
        goal_table(run64, run32 ? &*run32 : nullptr, markdown);
        heading(markdown, "64-bit: sprdll / best peer and / bound, per instruction set");
        ratio_table(run64, markdown);
        if (run32) {
            heading(markdown, "32-bit (-m32, i386 peers): sprdll / best peer and / bound, per instruction set");
            ratio_table(*run32, markdown);
            heading(markdown, "32-bit sprdll / 64-bit sprdll, same shapes");
            cross_table(run64, *run32, markdown);
        }
    } catch (const std::exception& e) {
        std::cerr << "sprdll_bench_report: " << e.what() << "\n";
        return 1;
    }
    // Missed goals don't change the exit code: 0 means the report was printed, 1 that reading or
    // reporting failed, 2 that the arguments were wrong.
    return 0;
}

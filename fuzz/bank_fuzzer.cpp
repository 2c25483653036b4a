// Fuzzes the bank validator, and every one of the 25 calls on the banks it
// accepts: the input (fuzz_input.h) is a bank, its group sizes and a stream
// of calls with their arguments. Each accepted bank is copied into an
// allocation of its exact size and the stream is played in each of the
// four modes on a target of the exact size the mode needs, so that the
// sanitizers see any access outside either. After every call:
// - no target pixel outside the clip rectangle has changed (and none at all
//   after a call that does not draw);
// - a call that takes a const bank has left it unchanged;
// - after a call that writes the bank (MOD_SPROFF, CONV_SPR32_64, the
//   palette calls) the bank is valid still, a hot-spot move changed at most
//   four neighbouring bytes and a palette call nothing past the palette but
//   the converted-palette flag.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bank/bank_flags.h"
#include "bank/bank_validate.h"
#include "core/bytes.h"
#include "fuzz_input.h"
#include "sprdll.h"

namespace {

using namespace sprdll_fuzz;
using sprdll::bank::BankVerdict;

std::uint64_t g_inputs = 0;
std::uint64_t g_accepted = 0;

void report() {
    std::fprintf(stderr, "bank fuzzer: %llu inputs, %llu accepted banks\n",
                 static_cast<unsigned long long>(g_inputs),
                 static_cast<unsigned long long>(g_accepted));
}

// abort() ends the run at the first broken rule, so the fuzzer can report the input at hand. It
// does not run atexit handlers, so report() prints no totals after a failure.
[[noreturn]] void fail(const char* call, const char* what) {
    std::fprintf(stderr, "bank fuzzer: after %s: %s\n", call, what);
    std::abort();
}

// Heap bytes of an exact size.
class Block {
public:
    // The bytes come from new[] and not from a vector, so there is no spare capacity past size_ in
    // which a stray access could go unnoticed. They are left uninitialised until the caller fills
    // them.
    explicit Block(std::size_t size) : size_(size), bytes_(new std::uint8_t[size]) {}
    Block(const std::uint8_t* from, std::size_t size) : Block(size) {
        if (size != 0) std::memcpy(bytes_.get(), from, size);
    }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    Bytes copy() const { return Bytes(bytes_.get(), bytes_.get() + size_); }
    void fill(std::uint8_t seed) {
        // The step of 7 shares no factor with 256, so any 256 bytes in a row all differ and a
        // pixel overwritten by its neighbour shows up in a comparison. From seed 0x5A the bytes
        // run 0x5A, 0x61, 0x68.
        for (std::size_t i = 0; i < size_; ++i) bytes_[i] = static_cast<std::uint8_t>(seed + i * 7u);
    }

private:
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> bytes_;
};

// Row n starts with n, the byte that step() also takes as the mode when it reads options from the
// input. CallRun hands a whole row to SprDll_Init.
constexpr std::uint8_t kModeOptions[4][7] = {
    {0, 11, 3, 5, 2, 0, 3}, {1, 10, 3, 5, 3, 0, 3}, {2, 11, 3, 5, 2, 0, 3}, {3, 11, 3, 5, 2, 0, 3}};
const char* const kCpuNames[] = {"Pentium", "PentiumII", "PentiumPro", "K6"};

// The order must match kCallNames, since step() turns one input byte into a Call with % kCallCount
// and uses the same number to look up the name. Inserting a call also changes what saved inputs
// play, because the numbers after it shift.
enum class Call : std::uint8_t {
    AFF_SPR, AFF_SPRALPHA, AFF_SPRECL, AFF_SPROMB, AFF_SPRTRS, AFF_SPRTRS50, AFF_SPRZOOM,
    AFF_SPW, CONV_SPR32_64, GET_NBSPR, GET_SPROFF, GET_SPRT, GET_SPRZ, GET_SPWZ, MOD_SPROFF,
    SPR_COLLISION, SPW_COLLISION, SPR_CONVPAL16, SPR_CONVPAL32, SPR_OMBREPAL, SPR_REPAL,
    SPR_RESTOPAL, SPR_SAVPAL, SprDll_Free, SprDll_Init,
};
constexpr unsigned kCallCount = 25;
const char* const kCallNames[kCallCount] = {
    "AFF_SPR", "AFF_SPRALPHA", "AFF_SPRECL", "AFF_SPROMB", "AFF_SPRTRS", "AFF_SPRTRS50",
    "AFF_SPRZOOM", "AFF_SPW", "CONV_SPR32_64", "GET_NBSPR", "GET_SPROFF", "GET_SPRT",
    "GET_SPRZ", "GET_SPWZ", "MOD_SPROFF", "SPR_COLLISION", "SPW_COLLISION", "SPR_CONVPAL16",
    "SPR_CONVPAL32", "SPR_OMBREPAL", "SPR_REPAL", "SPR_RESTOPAL", "SPR_SAVPAL", "SprDll_Free",
    "SprDll_Init"};
constexpr int kMaxCalls = 48;

// The frame buffer: pitch x height pixels of the current mode's size, the
// clip rectangle chosen per call inside it.
class Target {
public:
    Target(int pitch, int height, int pixel_bytes)
        : pitch_(pitch), height_(height), pixel_bytes_(pixel_bytes),
          block_(static_cast<std::size_t>(pitch) * height * pixel_bytes) {
        block_.fill(0x5A);
    }

    TargetSurface surface(ByteReader& in) {
        // Each edge is drawn from the room the one before leaves, so top never passes bottom and
        // bottom never passes height_; left, right and pitch_ work the same way. With height_ 10
        // and input bytes 25 and 20, top is 25 % 11 = 3 and bottom is 3 + 20 % 8 = 7. Equal edges
        // are allowed and give an empty rectangle.
        const int top = in.u8() % (height_ + 1);
        const int bottom = top + in.u8() % (height_ - top + 1);
        const int left = in.u8() % (pitch_ + 1);
        const int right = left + in.u8() % (pitch_ - left + 1);
        // clip_ is kept for unchanged_outside() and the caller gets a copy, so whatever a call
        // does to the surface it is handed cannot move the rectangle being checked.
        clip_ = {block_.data(), pitch_, top, bottom, left, right};
        return clip_;
    }
    void snapshot() { before_ = block_.copy(); }

    // Bytes outside the clip rectangle (everywhere when `drew` is false)
    // are as the snapshot holds them.
    bool unchanged_outside(bool drew) const {
        const std::uint8_t* now = block_.data();
        const std::size_t row = static_cast<std::size_t>(pitch_) * pixel_bytes_;
        for (int y = 0; y < height_; ++y) {
            const std::size_t at = y * row;
            const bool clipped_row = drew && y >= clip_.clip_top && y < clip_.clip_bottom;
            if (!clipped_row) {
                if (std::memcmp(now + at, before_.data() + at, row) != 0) return false;
                continue;
            }
            // Within a clipped row only the two margins are compared. With a pitch of 10, 2-byte
            // pixels and a clip from 3 to 7, that is bytes 0 to 5 and 14 to 19 of the 20; bytes 6
            // to 13 may change.
            const std::size_t left = static_cast<std::size_t>(clip_.clip_left) * pixel_bytes_;
            const std::size_t right = static_cast<std::size_t>(clip_.clip_right) * pixel_bytes_;
            if (std::memcmp(now + at, before_.data() + at, left) != 0) return false;
            if (std::memcmp(now + at + right, before_.data() + at + right, row - right) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    int pitch_;
    int height_;
    int pixel_bytes_;
    Block block_;
    Bytes before_;
    TargetSurface clip_{};
};

class CallRun {
public:
    // The bank is copied and calls is taken by value, so each mode starts from the same bytes and
    // the same stream, whatever the runs before it wrote. sizes is only referenced and must
    // outlive the run.
    CallRun(const ByteReader& bank, const std::vector<std::uint32_t>& sizes, ByteReader calls,
            int mode)
        : bank_(bank.data(), bank.left()), sizes_(sizes), in_(calls) {
        SprDll_Init("Pentium", kModeOptions[mode]);
        mode_ = mode;
        pitch_ = 1 + in_.u8() % 48;
        height_ = 1 + in_.u8() % 48;
        new_target();
    }

    void run() {
        for (int n = 0; n < kMaxCalls && !in_.empty(); ++n) step();
        SprDll_Free();
    }

private:
    std::uint32_t flags() const { return sprdll::load_u32(bank_.data()); }
    std::uint32_t count() const { return GET_NBSPR(bank_.data()); }
    bool two_level() const { return (flags() & SPRF_SPW) != 0; }

    // Bit 1 of the mode chooses the pixel size: modes 0 and 1 get 2 bytes, modes 2 and 3 get 4.
    // The same test serves the larger modes step() may set, such as 6 with 4 bytes. The dimensions
    // stay as the constructor chose them.
    void new_target() { target_ = std::make_unique<Target>(pitch_, height_, (mode_ & 2) ? 4 : 2); }

    // Mostly near the target, sometimes anywhere, sometimes the marker.
    std::int32_t coordinate() {
        const std::uint8_t pick = in_.u8();
        // Gives -32 to 63, so sprites can hang over the edges of a target of at most 48 pixels a
        // side; a pick of 100 becomes 100 % 96 - 32 = -28.
        if (pick < 0xE0) return static_cast<std::int32_t>(pick % 96) - 32;
        if (pick < 0xF0) return SPRDLL_DEFAULT_POSITION;
        return static_cast<std::int32_t>(in_.u32());
    }
    // A sprite number: below the count or equal to it, sometimes any.
    std::uint32_t index() {
        const std::uint8_t pick = in_.u8();
        if (pick == 0xFF) return in_.u32();
        // Adding 1 lets the number just past the last sprite come up, and keeps the divisor from
        // being 0 for a bank with no sprites.
        return pick % (count() + 1);
    }
    std::uint32_t extent() {
        const std::uint8_t pick = in_.u8();
        if (pick < 0xF0) return pick % 80;
        return pick == 0xFF ? in_.u32() : in_.u16();
    }
    // A group and an element the caller may ask for: below the group size
    // the bank was checked with. False when there is none to ask for.
    bool element(std::uint32_t& group, std::uint32_t& element) {
        group = in_.u8() % (count() + 1);
        element = in_.u8();
        // A one-level bank or a group past the end goes through with the element as read, and the
        // call has to cope with it. Only for a real group must the element lie inside, because the
        // bank does not store its group sizes and the call cannot check them.
        if (!two_level() || group >= count()) return true;
        if (sizes_[group] == 0) return false;
        // The second byte reaches elements past 255. Bytes 0x05 and 0x01 make 0x0105 = 261, which
        // in a group of 100 gives element 61.
        element = (element | std::uint32_t{in_.u8()} << 8) % sizes_[group];
        return true;
    }

    void step();
    void draw(Call call, const char* name);
    void query(Call call, const char* name);
    void write(Call call, const char* name);
    void check_still_valid(const char* name) const {
        const auto check = sprdll::bank::check_bank(bank_.data(), bank_.size(), sizes_);
        if (check.verdict != BankVerdict::kValid) {
            std::fprintf(stderr, "%s\n", check.message.c_str());
            fail(name, "the bank it wrote is no longer valid");
        }
    }

    Block bank_;
    const std::vector<std::uint32_t>& sizes_;
    ByteReader in_;
    int mode_ = 0;
    int pitch_ = 1;
    int height_ = 1;
    std::unique_ptr<Target> target_;
};

void CallRun::step() {
    const auto call = static_cast<Call>(in_.u8() % kCallCount);
    const char* name = kCallNames[static_cast<unsigned>(call)];
    switch (call) {
    case Call::AFF_SPR:
    case Call::AFF_SPRALPHA:
    case Call::AFF_SPRECL:
    case Call::AFF_SPROMB:
    case Call::AFF_SPRTRS:
    case Call::AFF_SPRTRS50:
    case Call::AFF_SPRZOOM:
    case Call::AFF_SPW: draw(call, name); return;
    case Call::CONV_SPR32_64:
    case Call::MOD_SPROFF:
    case Call::SPR_CONVPAL16:
    case Call::SPR_CONVPAL32:
    case Call::SPR_OMBREPAL:
    case Call::SPR_REPAL:
    case Call::SPR_RESTOPAL: write(call, name); return;
    case Call::SprDll_Free: SprDll_Free(); return;
    case Call::SprDll_Init: {
        const char* cpu = kCpuNames[in_.u8() % 4];
        Block options(7);
        for (std::size_t i = 0; i < 7; ++i) options.data()[i] = in_.u8();
        // Modes beyond 0 to 3 too: the calls must stay safe in them.
        if (SprDll_Init(cpu, options.data()) == 0) {
            // Only a return of 0 changes the mode. The target must be rebuilt with it, since the
            // pixel size may differ and the old block could then be too small for the clip
            // rectangle.
            mode_ = options.data()[0];
            new_target();
        }
        return;
    }
    // Takes the GET_ calls, the two collision tests and SPR_SAVPAL. A new Call without a case of
    // its own lands here too, and query() would play it as SPR_SAVPAL.
    default: query(call, name); return;
    }
}

void CallRun::draw(Call call, const char* name) {
    const Bytes bank_before = bank_.copy();
    const TargetSurface surface = target_->surface(in_);
    target_->snapshot();
    const void* bank = bank_.data();
    // Arguments in a fixed order, whichever call takes them.
    const std::int32_t x = coordinate();
    const std::int32_t y = coordinate();
    const std::uint32_t i = index();
    const std::uint32_t r = in_.u8();
    const std::uint32_t g = in_.u8();
    const std::uint32_t b = in_.u8();
    switch (call) {
    case Call::AFF_SPR: AFF_SPR(bank, &surface, x, y, i); break;
    case Call::AFF_SPRALPHA: AFF_SPRALPHA(bank, &surface, x, y, i); break;
    case Call::AFF_SPRECL: AFF_SPRECL(bank, &surface, x, y, i, r, g, b); break;
    case Call::AFF_SPROMB: AFF_SPROMB(bank, &surface, x, y, i, r, g, b); break;
    case Call::AFF_SPRTRS: AFF_SPRTRS(bank, &surface, x, y, i, in_.u32()); break;
    case Call::AFF_SPRTRS50: AFF_SPRTRS50(bank, &surface, x, y, i); break;
    case Call::AFF_SPRZOOM: {
        // Read into variables first because C++ leaves open the order in which arguments are
        // evaluated; otherwise one input could give different sizes with different compilers.
        const std::uint32_t w = extent();
        const std::uint32_t h = extent();
        AFF_SPRZOOM(bank, &surface, x, y, w, h, i);
        break;
    }
    default: {
        std::uint32_t group = 0, e = 0;
        if (element(group, e)) AFF_SPW(bank, &surface, group, e);
        break;
    }
    }
    if (!target_->unchanged_outside(true)) fail(name, "a pixel outside the clip rectangle changed");
    if (bank_.copy() != bank_before) fail(name, "the const bank changed");
}

void CallRun::query(Call call, const char* name) {
    const Bytes bank_before = bank_.copy();
    target_->snapshot();
    const void* bank = bank_.data();
    // Results and points sit in heap blocks of exactly four and two integers, so that a call
    // reaching one value too far steps outside its allocation.
    Block out(4 * sizeof(std::int32_t));
    auto* values = reinterpret_cast<std::int32_t*>(out.data());
    Block point_block(2 * sizeof(std::int32_t));
    auto* point = reinterpret_cast<std::int32_t*>(point_block.data());
    switch (call) {
    case Call::GET_NBSPR: GET_NBSPR(bank); break;
    case Call::GET_SPROFF:
    case Call::GET_SPRT: {
        Block pair(2 * sizeof(std::int32_t));
        auto* p = reinterpret_cast<std::int32_t*>(pair.data());
        if (call == Call::GET_SPROFF) {
            GET_SPROFF(bank, index(), p);
        } else {
            GET_SPRT(bank, index(), p);
        }
        break;
    }
    case Call::GET_SPRZ: {
        const TargetSurface surface = target_->surface(in_);
        const std::int32_t x = coordinate();
        const std::int32_t y = coordinate();
        const std::uint32_t i = index();
        GET_SPRZ(bank, &surface, x, y, i, values);
        break;
    }
    case Call::GET_SPWZ: {
        const TargetSurface surface = target_->surface(in_);
        std::uint32_t group = 0, e = 0;
        if (element(group, e)) GET_SPWZ(bank, &surface, group, e, values);
        break;
    }
    case Call::SPR_COLLISION: {
        point[0] = coordinate();
        point[1] = coordinate();
        const std::int32_t x = coordinate();
        const std::int32_t y = coordinate();
        const std::uint32_t i = index();
        SPR_COLLISION(bank, point, x, y, i);
        break;
    }
    case Call::SPW_COLLISION: {
        point[0] = coordinate();
        point[1] = coordinate();
        std::uint32_t group = 0, e = 0;
        if (element(group, e)) SPW_COLLISION(bank, point, group, e);
        break;
    }
    default: {  // SPR_SAVPAL
        Block save(sprdll::bank::kPalette32Bytes);
        SPR_SAVPAL(bank, save.data());
        break;
    }
    }
    if (!target_->unchanged_outside(false)) fail(name, "a call that does not draw changed the target");
    if (bank_.copy() != bank_before) fail(name, "the const bank changed");
}

void CallRun::write(Call call, const char* name) {
    const Bytes before = bank_.copy();
    // Taken from the flags before the call, so that the range compared below does not depend on
    // what the call wrote.
    const std::size_t palette_end = sprdll::bank::count_offset(flags());
    void* bank = bank_.data();
    Block source(sprdll::bank::kPalette32Bytes);
    source.fill(in_.u8());
    // The lowest bit decides whether the palette calls that take a source get one or null, so both
    // ways of calling them come up.
    const void* from = (in_.u8() & 1) != 0 ? source.data() : nullptr;
    switch (call) {
    case Call::CONV_SPR32_64: CONV_SPR32_64(bank); break;
    case Call::MOD_SPROFF: {
        const std::int32_t hot_x = static_cast<std::int32_t>(in_.u32());
        const std::int32_t hot_y = static_cast<std::int32_t>(in_.u32());
        const std::uint32_t i = index();
        MOD_SPROFF(bank, hot_x, hot_y, i);
        break;
    }
    case Call::SPR_CONVPAL16: SPR_CONVPAL16(bank); break;
    case Call::SPR_CONVPAL32: SPR_CONVPAL32(bank); break;
    case Call::SPR_OMBREPAL: SPR_OMBREPAL(bank, in_.u32(), from); break;
    case Call::SPR_REPAL: {
        const std::uint32_t n = in_.u16();
        const std::uint32_t r = in_.u8();
        const std::uint32_t g = in_.u8();
        const std::uint32_t b = in_.u8();
        SPR_REPAL(bank, from, n, r, g, b);
        break;
    }
    default: SPR_RESTOPAL(bank, from); break;
    }
    // Runs before the byte comparisons and applies to all seven writing calls; for CONV_SPR32_64
    // it is the only check.
    check_still_valid(name);
    const Bytes after = bank_.copy();
    if (call == Call::MOD_SPROFF) {
        // first starts past the end, so an unchanged bank leaves it at the size and passes. A
        // change to bytes 20 to 23 gives 23 - 20 = 3 and passes; one that also touches byte 24
        // gives 4 and fails.
        std::size_t first = after.size(), last = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            first = std::min(first, i);
            last = i;
        }
        if (first < after.size() && last - first >= 4) fail(name, "more than a hot spot changed");
    } else if (call != Call::CONV_SPR32_64) {
        // XOR leaves a 1 in each flag bit that changed, and the mask then drops SPRF_PALCONV, the
        // one bit that may. Bytes after the flags and before palette_end are not compared.
        if ((sprdll::load_u32(after.data()) ^ sprdll::load_u32(before.data())) &
            ~std::uint32_t{SPRF_PALCONV}) {
            fail(name, "a flag other than the converted-palette flag changed");
        }
        if (!std::equal(after.begin() + static_cast<std::ptrdiff_t>(palette_end), after.end(),
                        before.begin() + static_cast<std::ptrdiff_t>(palette_end))) {
            fail(name, "a byte past the palette changed");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++g_inputs;
    const BankInput input = parse_input(data, size);
    const auto check = sprdll::bank::check_bank(input.bank.data(), input.bank.left(),
                                                input.group_sizes);
    if (check.verdict == BankVerdict::kValid && !check.message.empty()) {
        fail("validation", "a valid bank with a message");
    }
    if (check.verdict != BankVerdict::kValid && check.message.empty()) {
        fail("validation", "a fault without a message");
    }
    if (check.verdict != BankVerdict::kValid) return 0;
    ++g_accepted;
    // Each run is a temporary, destroyed before the next begins, so the modes are played one after
    // another; input outlives all four, as the reference in sizes_ needs.
    for (int mode = 0; mode < 4; ++mode) CallRun(input.bank, input.group_sizes, input.calls, mode).run();
    return 0;
}

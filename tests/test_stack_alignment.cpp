// 32-bit Windows callers may keep only 4-byte stack alignment, while the
// library's vector code keeps 16 bytes and may spill to aligned slots: each
// export realigns the stack on entry. These calls enter every drawing export
// with the stack 4, 8 and 12 bytes off 16 under every routine set, and must
// draw what the same call draws from an aligned stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sprdll.h"

#if defined(_WIN32) && defined(__i386__)

#include "blend_support.h"
#include "core/isa.h"
#include "fixture_bank.h"
#include "isa_support.h"
#include "test_support.h"

// fn(args[0], ..., args[count - 1]) with the stack pointer `skew` bytes
// below a 16-byte boundary at the call. Works for cdecl and stdcall alike:
// the stack pointer is restored from the frame.
extern "C" std::int32_t sprdll_test_call_skewed(void (*fn)(), std::uint32_t skew,
                                                std::uint32_t count, const std::uint32_t* args);
asm(R"(
    .text
    .globl _sprdll_test_call_skewed
_sprdll_test_call_skewed:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 8(%ebp), %eax
    movl 16(%ebp), %ecx
    movl 20(%ebp), %esi
    andl $-16, %esp
    leal (,%ecx,4), %edi
    negl %edi
    addl 12(%ebp), %edi
    andl $15, %edi
    subl %edi, %esp
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%esi,%ecx,4)
    decl %ecx
    jmp 1b
2:  call *%eax
    leal -8(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");

namespace {

using sprdll::core::Isa;
using sprdll_test::Bytes;
using sprdll_test::FixtureRecord;

struct ExportCall {
    const char* name;
    void (*fn)();
    std::vector<std::uint32_t> extra;  // arguments after (bank, target, x, y)
};

template <class F>
void (*any(F* f))() {
    return reinterpret_cast<void (*)()>(f);
}

std::uint32_t arg(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

// Records of copy, blend and both shade runs, wider than one vector.
FixtureRecord mixed_record() {
    FixtureRecord r;
    r.width = 40;
    for (std::uint8_t level : {3, 17, 30}) {
        Bytes line = sprdll_test::copy_line(32);
        line.pop_back();  // the end code: the mixed runs follow
        const Bytes tail = sprdll_test::mixed_line(level, static_cast<std::uint8_t>(31 - level));
        line.insert(line.end(), tail.begin() + 2, tail.end());
        r.lines.push_back(line);
    }
    return r;
}

using SkewedStack = sprdll_test::IsaForcingTestOf<::testing::TestWithParam<int>>;

TEST_P(SkewedStack, EveryDrawingExportDrawsAsFromAnAlignedStack) {
    const int mode = GetParam();
    const std::uint32_t flags =
        mode == 2 ? sprdll_test::bank_kinds::kFourPal32 : sprdll_test::bank_kinds::kFourPal16;
    const Bytes bank = sprdll_test::fixture_bank(
        flags, sprdll_test::palette_for_flags(flags, 0x00C08040u, 0x00102030u), {mixed_record()});
    const std::vector<ExportCall> calls = {
        {"AFF_SPR", any(&AFF_SPR), {0}},
        {"AFF_SPRZOOM", any(&AFF_SPRZOOM), {61, 5, 0}},
        {"AFF_SPRTRS", any(&AFF_SPRTRS), {0, 12}},
        {"AFF_SPRTRS50", any(&AFF_SPRTRS50), {0}},
        {"AFF_SPRALPHA", any(&AFF_SPRALPHA), {0}},
        {"AFF_SPRECL", any(&AFF_SPRECL), {0, 12, 20, 28}},
        {"AFF_SPROMB", any(&AFF_SPROMB), {0, 12, 20, 28}},
    };
    std::vector<Isa> isas = sprdll_test::vector_isas();
    isas.insert(isas.begin(), Isa::kScalar);
    for (const Isa isa : isas) {
        sprdll_test::set_environment("SPRDLL_ISA", sprdll::core::isa_name(isa));
        sprdll_test::init_mode(mode);
        for (const ExportCall& call : calls) {
            std::vector<std::uint32_t> frames[4];
            for (std::uint32_t skew = 0; skew < 16; skew += 4) {
                std::vector<std::uint32_t>& frame = frames[skew / 4];
                frame.assign(64 * 6, 0x5A5A5A5Au);
                const std::int32_t pitch = mode == 2 ? 64 : 128;  // 256 bytes a row
                const TargetSurface target = {frame.data(), pitch, 0, 6, 0, pitch};
                std::vector<std::uint32_t> args = {arg(bank.data()), arg(&target), 3, 1};
                args.insert(args.end(), call.extra.begin(), call.extra.end());
                EXPECT_EQ(sprdll_test_call_skewed(call.fn, skew, static_cast<std::uint32_t>(args.size()),
                                                  args.data()),
                          1)
                    << call.name << " under " << sprdll::core::isa_name(isa) << ", skew " << skew;
                if (skew != 0) {
                    EXPECT_EQ(frame, frames[0]) << call.name << " under "
                                                << sprdll::core::isa_name(isa) << ", skew " << skew;
                }
            }
            EXPECT_NE(frames[0], std::vector<std::uint32_t>(64 * 6, 0x5A5A5A5Au)) << call.name;
        }
    }
}

// 5:6:5 and 32-bit targets.
INSTANTIATE_TEST_SUITE_P(Modes, SkewedStack, ::testing::Values(0, 2));

}  // namespace

#endif

/*
 * Draws one small seeded bank through a table of drawing calls and records what comes back. The
 * table gives calls with different parameters a single signature, so one loop can run them all
 * with the same placements and indices. Results go into the digest as they are returned, followed
 * by the target and the bank, so equal seeds and colours make two probes comparable.
 */
#include "state_probe.h"

#include <array>
#include <vector>

#include "probe_bank.h"
#include "target_buffer.h"

namespace conformance {

namespace {

struct Placement {
    std::int32_t x, y;
};

// Inside, across the top-left corner, across the bottom-right corner (the
// hot spot is (1, 1), so each cut takes one line or column).
constexpr std::array<Placement, 3> kPlacements{{
    {12, 8},
    {TargetBuffer::kDefaultClip.left, TargetBuffer::kDefaultClip.top},
    {TargetBuffer::kDefaultClip.right - 6, TargetBuffer::kDefaultClip.bottom - 1},
}};

using DrawCall = std::int32_t (*)(const Api&, const void* bank, const TargetSurface* target,
                                  Placement at, std::uint32_t index, const ProbeColours& c);

// The name is what probe_state checks before it uses draw, so it must be the export that the
// lambda calls; otherwise an export could be called without having been checked.
struct ProbeDraw {
    Export name;
    DrawCall draw;
};

// The lambdas capture nothing, which lets them convert to the plain function pointer DrawCall.
// Table order is the order in which results reach the digest. Entries without a use for the
// colours leave that parameter unnamed.
const std::array<ProbeDraw, 6> kProbeDraws{{
    {Export::AFF_SPR,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours&) { return api.AFF_SPR(bank, t, at.x, at.y, index); }},
    {Export::AFF_SPRALPHA,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours&) {
         return api.AFF_SPRALPHA(bank, t, at.x, at.y, index);
     }},
    {Export::AFF_SPRECL,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours& c) {
         return api.AFF_SPRECL(bank, t, at.x, at.y, index, c.red, c.green, c.blue);
     }},
    {Export::AFF_SPROMB,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours& c) {
         return api.AFF_SPROMB(bank, t, at.x, at.y, index, c.red, c.green, c.blue);
     }},
    {Export::AFF_SPRTRS,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours& c) {
         return api.AFF_SPRTRS(bank, t, at.x, at.y, index, c.opacity);
     }},
    {Export::AFF_SPRTRS50,
     [](const Api& api, const void* bank, const TargetSurface* t, Placement at,
        std::uint32_t index, const ProbeColours&) {
         return api.AFF_SPRTRS50(bank, t, at.x, at.y, index);
     }},
}};

}  // namespace

void probe_state(const Api& api, Digest& digest, std::uint32_t seed,
                 const ProbeColours& colours) {
    // One bank serves every call in the table, so differences between their results do not come
    // from the sprites.
    const std::vector<std::uint8_t> bank = make_probe_bank(seed);
    for (const ProbeDraw& probe : kProbeDraws) {
        // A skipped call adds nothing to the digest, not even a placeholder, so the digest also
        // depends on which exports are present.
        if (!api.has(probe.name)) continue;
        // Mixing in the ordinal gives each call its own background, while the same seed still
        // reproduces it in a later probe.
        TargetBuffer target(seed ^ ordinal_of(probe.name));
        // The draws share one target and are not separated by a reset, so a later one may blend
        // with pixels an earlier one left. The second placement, (3, 2) less the hot spot (1, 1),
        // puts the corner at (2, 1), just outside the clip rectangle.
        for (const Placement at : kPlacements) {
            digest.add_i32(probe.draw(api, bank.data(), target.surface(), at, 0, colours));
        }
        const Placement inside = kPlacements[0];
        // Index 1 is the bank's empty slot, and kProbeBankSprites below is the first index past
        // the last one.
        digest.add_i32(probe.draw(api, bank.data(), target.surface(), inside, 1, colours));
        digest.add_i32(probe.draw(api, bank.data(), target.surface(), inside,
                                  kProbeBankSprites, colours));
        // Added once, after all five draws, so the bytes show their combined effect.
        target.add_to(digest);
        digest.add_bytes(bank);  // no drawing call writes into a bank
    }
}

}  // namespace conformance

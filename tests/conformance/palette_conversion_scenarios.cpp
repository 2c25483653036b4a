// Palette conversion: SPR_CONVPAL16 on 32-bit palettes and SPR_CONVPAL32 on
// 16-bit palettes, twice in a row, then the sprites drawn with the
// converted palette, in every mode and under random channel layouts; and
// each call on the banks it leaves alone (the other palette kind, both
// palette bits, no palette, and for SPR_CONVPAL16 a palette converted
// already).
#include <initializer_list>

#include "draw_harness.h"
#include "modes.h"
#include "palette_support.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 2;
// Numbers the scenarios .random_options.0 to .random_options.7. Each seeds itself from its own
// name, so raising the count adds scenarios and leaves the inputs of the first eight as they were.
constexpr std::uint32_t kRandomLayouts = 8;

using Conversion = void (*)(const Api&, void* bank);

void convpal16(const Api& api, void* bank) { api.SPR_CONVPAL16(bank); }
void convpal32(const Api& api, void* bank) { api.SPR_CONVPAL32(bank); }

// Digests the bank after each of the two conversions and draws between them, so the drawing uses a
// palette converted once. The three codings share one Random: an extra draw for one bank changes
// the inputs of those that follow.
void convert_twice_and_draw(const Api& api, Digest& d, Random& r, ColourSource source,
                            Conversion convert) {
    for (const LineCoding coding :
         {LineCoding::kTwoKind, LineCoding::kFourKind, LineCoding::kFourKindHalf}) {
        TestBank bank = random_bank(r, {coding, source}, IndexForm::kDefaultPositions);
        convert(api, bank.data());
        bank.add_to(d);
        const std::vector<SpriteCall> calls = sprite_calls(r, bank, Sizing::kNatural, kPlacements);
        draw_calls(r, d, bank, calls,
                   [&api](const void* b, const TargetSurface* t, const SpriteCall& c) {
                       return api.AFF_SPR(b, t, c.x, c.y, c.index);
                   });
        // The same bank, now already converted: if this call changes it again, the bytes added
        // next differ from those added after the first call.
        convert(api, bank.data());
        bank.add_to(d);
    }
}

// Makes no check itself: the bank's bytes after the call go into the digest, so a call that
// changes a palette it should leave alone shows as another digest value.
void convert_left_alone(const Api& api, Digest& d, Random& r, Conversion convert,
                        std::initializer_list<PaletteForm> forms) {
    for (const PaletteForm form : forms) {
        TestBank bank = palette_bank(api, r, form);
        convert(api, bank.data());
        bank.add_to(d);
    }
}

// Any layout the option bytes can describe, 16-bit positions and losses in
// the 16-bit modes.
void add_random_layouts(ScenarioList& list, const std::string& name, ColourSource source,
                        Conversion convert, Export call) {
    for (std::uint32_t k = 0; k < kRandomLayouts; ++k) {
        const std::string full = name + ".random_options." + std::to_string(k);
        // SprDll_Init is listed by hand because this entry bypasses add_per_mode, which appends it
        // itself. The captures are by value, as the function runs after this loop and its caller
        // have returned.
        list.push_back({full, {Export::SprDll_Init, call, Export::AFF_SPR},
                        [full, source, convert](const Api& api, Digest& d) {
                            Random r(seed_of(full));
                            const Options options = random_options(r);
                            d.add_bytes(options.data(), options.size());
                            d.add_i32(init(api, kAcceptedCpu, options));
                            convert_twice_and_draw(api, d, r, source, convert);
                        }});
    }
}

void add_palette_conversion_scenarios(ScenarioList& list) {
    // palette_bank calls SPR_CONVPAL32 to make kPal16Converted and SPR_CONVPAL16 to make
    // kPal32Converted, so a left-alone scenario can need the export it does not test.
    const std::vector<Export> both{Export::SPR_CONVPAL16, Export::SPR_CONVPAL32};
    add_per_mode(list, "SPR_CONVPAL16", {Export::SPR_CONVPAL16, Export::AFF_SPR},
                 [](const Api& api, Digest& d, Random& r, int) {
                     convert_twice_and_draw(api, d, r, ColourSource::kPal32, convpal16);
                 });
    add_per_mode(list, "SPR_CONVPAL16.left_alone", both,
                 [](const Api& api, Digest& d, Random& r, int) {
                     convert_left_alone(api, d, r, convpal16,
                                        {PaletteForm::kPal16, PaletteForm::kPal16Converted,
                                         PaletteForm::kPal32Converted, PaletteForm::kNone});
                 });
    add_random_layouts(list, "SPR_CONVPAL16", ColourSource::kPal32, convpal16,
                       Export::SPR_CONVPAL16);
    add_per_mode(list, "SPR_CONVPAL32", {Export::SPR_CONVPAL32, Export::AFF_SPR},
                 [](const Api& api, Digest& d, Random& r, int) {
                     convert_twice_and_draw(api, d, r, ColourSource::kPal16, convpal32);
                 });
    add_per_mode(list, "SPR_CONVPAL32.left_alone", both,
                 [](const Api& api, Digest& d, Random& r, int) {
                     // kPal16Converted is not in this list; the second SPR_CONVPAL32 call in
                     // convert_twice_and_draw already meets a converted 16-bit palette.
                     convert_left_alone(api, d, r, convpal32,
                                        {PaletteForm::kPal32, PaletteForm::kPal32Converted,
                                         PaletteForm::kBothBits, PaletteForm::kNone});
                 });
    add_random_layouts(list, "SPR_CONVPAL32", ColourSource::kPal16, convpal32,
                       Export::SPR_CONVPAL32);
}

// Nothing refers to this object by name; its constructor records the function during static
// initialisation, and the list is filled later, when all_scenarios calls it.
const ScenarioFamily kPaletteConversion(add_palette_conversion_scenarios);

}  // namespace

}  // namespace conformance

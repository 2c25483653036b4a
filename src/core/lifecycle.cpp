/*
 * Configures the global state at start-up and manages the two effect tables, which are built
 * lazily. Start-up stores the options first, because the table builders read them from the global
 * state. Each effect table is allocated on first use, selected as the current one on later uses,
 * and given back on release.
 */
#include "core/lifecycle.h"

#include <cstring>

#include "core/effect_heap.h"
#include "core/state.h"

namespace sprdll::core {

namespace {

// Processor names the library refuses to configure for.
constexpr const char* kRefusedProcessors[] = {"PentiumII", "PentiumPro"};

bool refused_processor(const char* name) {
    for (const char* refused : kRefusedProcessors) {
        if (std::strcmp(name, refused) == 0) return true;
    }
    return false;
}

EffectTable& table_of(EffectKind kind) {
    return kind == EffectKind::kLighten ? g_state.lighten : g_state.shadow;
}

void release(EffectTable& table) {
    if (table.built) {
        // The current effect only borrows the block, so it is cleared before the block is freed;
        // otherwise it would dangle.
        if (g_state.current_effect == table.entries) {
            g_state.current_effect = nullptr;
            g_state.current_effect_options = EffectOptions{};
        }
        effect_heap().release(table.entries);
    }
    table = EffectTable{};
}

}  // namespace

std::int32_t initialise(const char* cpu_name, const std::uint8_t* options) {
    // Comes before any write, so a refused name leaves the earlier configuration intact.
    if (refused_processor(cpu_name)) return kInitRefused;
    GlobalState& s = g_state;
    s.cpu_mode = static_cast<std::int8_t>(options[0]);
    // Options arrive as red, green, blue pairs of position and loss, but are stored by Channel
    // slot.
    s.position[kRed] = options[1];
    s.loss[kRed] = options[2];
    s.position[kGreen] = options[3];
    s.loss[kGreen] = options[4];
    s.position[kBlue] = options[5];
    s.loss[kBlue] = options[6];
    build_fade_tables();
    build_level_scale_table();
    s.isa = startup_isa();
    return kInitConfigured;
}

void release_effect_tables() {
    release(g_state.lighten);
    release(g_state.shadow);
}

bool prepare_effect_table(EffectKind kind) {
    EffectTable& table = table_of(kind);
    if (!table.built) {
        void* block = effect_heap().allocate(kEffectTableBytes);
        if (block == nullptr) return false;  // stays unbuilt: the next call retries
        table.entries = static_cast<std::uint32_t*>(block);
        table.built = true;
        table.options = build_effect_table(kind, table.entries);
    }
    // Set on every call, since lighten and shadow draws share this one pointer.
    g_state.current_effect = table.entries;
    g_state.current_effect_options = table.options;
    return true;
}

}  // namespace sprdll::core

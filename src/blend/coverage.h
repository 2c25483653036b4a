// Alpha drawing and lighten/shadow drawing: families that read a sprite's
// coverage only, from paletted or direct-colour FourKind lines.
#pragma once

#include <cstdint>

#include "bank/line_coding.h"
#include "bank/line_layout.h"
#include "blend/alpha_ops.h"
#include "blend/blend_member.h"
#include "blend/effect_ops.h"

namespace sprdll::blend {

using bank::Direct16;
using bank::Direct32;
using bank::FourKind;
using bank::FourKindHalf;
using bank::Indexed;

using AlphaFourIndexed = BlendMember<FourKind, Indexed, AlphaOps16>;
using AlphaHalfIndexed = BlendMember<FourKindHalf, Indexed, AlphaOps16>;
using AlphaFourDirect16 = BlendMember<FourKind, Direct16, AlphaOps16>;
using AlphaHalfDirect16 = BlendMember<FourKindHalf, Direct16, AlphaOps16>;
using AlphaFourIndexedMmx = BlendMember<FourKind, Indexed, AlphaOpsMmx>;
using AlphaHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, AlphaOpsMmx>;
using AlphaFourDirect32Mmx = BlendMember<FourKind, Direct32, AlphaOpsMmx>;
using AlphaHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, AlphaOpsMmx>;

using EffectFourIndexed = BlendMember<FourKind, Indexed, EffectOps16>;
using EffectHalfIndexed = BlendMember<FourKindHalf, Indexed, EffectOps16>;
using EffectFourDirect16 = BlendMember<FourKind, Direct16, EffectOps16>;
using EffectHalfDirect16 = BlendMember<FourKindHalf, Direct16, EffectOps16>;
using LightenFourIndexedMmx = BlendMember<FourKind, Indexed, LightenOpsMmx>;
using LightenHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, LightenOpsMmx>;
using LightenFourDirect32Mmx = BlendMember<FourKind, Direct32, LightenOpsMmx>;
using LightenHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, LightenOpsMmx>;
using ShadowFourIndexedMmx = BlendMember<FourKind, Indexed, ShadowOpsMmx>;
using ShadowHalfIndexedMmx = BlendMember<FourKindHalf, Indexed, ShadowOpsMmx>;
using ShadowFourDirect32Mmx = BlendMember<FourKind, Direct32, ShadowOpsMmx>;
using ShadowHalfDirect32Mmx = BlendMember<FourKindHalf, Direct32, ShadowOpsMmx>;

// Returns 1 when the sprite was drawn or its slot is empty, and 0 when the lookup refuses, the
// bank has no blend lines, or its direct colours are not of the current set's width. A 1 therefore
// does not prove that a pixel changed. The target must point to a surface whenever the slot can
// hold a sprite, since it is dereferenced once one is found.
std::int32_t draw_alpha(const void* bank, const TargetSurface* target, std::int32_t x,
                        std::int32_t y, std::uint32_t index);

// After the front step: the table-driven lighten/shadow operation (both
// calls in the 16-bit modes, lighten in the 32-bit modes) and the 32-bit
// shadow operation.
std::int32_t draw_effect(const void* bank, const TargetSurface* target, std::int32_t x,
                         std::int32_t y, std::uint32_t index, Strengths strengths);
// Draws in the 32-bit set only; in the 16-bit modes shadow goes through draw_effect with a shadow
// table current. Strengths must already be 0 to 31, as strengths_of leaves them, because each is
// packed times 8 into its own byte: 31 gives 248 and fits, but a green of 32 would give 256 and
// carry into red.
std::int32_t draw_shadow_32(const void* bank, const TargetSurface* target, std::int32_t x,
                            std::int32_t y, std::uint32_t index, Strengths strengths);

}  // namespace sprdll::blend

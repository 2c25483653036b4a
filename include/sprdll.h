/*
 * sprdll - run-coded sprite drawing.
 *
 * Public C interface: the 25 exported functions and the records they share
 * with the caller. Every argument is a native pointer or a 32-bit integer;
 * a byte argument uses only its low 8 bits. All multi-byte fields of banks
 * and records are little-endian.
 *
 * What every caller guarantees (nothing of it is checked per call):
 * - SprDll_Init has run first: drawing and the palette services read the
 *   mode, channel layout and tables it sets up. Only the bank queries
 *   (GET_*, MOD_SPROFF), CONV_SPR32_64, SPR_SAVPAL, SPR_RESTOPAL and the
 *   collision tests work without it.
 * - Every bank is a valid bank (the encoder's output, or one that
 *   sprdll::bank::validate_bank accepted): offsets, counts, line lengths and
 *   levels are trusted. The bank stays the caller's; only MOD_SPROFF,
 *   CONV_SPR32_64 and the palette services write into it.
 * - A target's pitch is positive, its clip rectangle lies inside its buffer
 *   (0 <= left, 0 <= top, right <= pitch, bottom rows exist) and its pixels
 *   are 2 bytes wide in modes 0 and 1, 4 bytes in modes 2 and 3. Nothing is
 *   ever written outside the clip rectangle.
 * - Calls come from one thread at a time.
 *
 * Bank kinds. A bank's flags (SPRF_*) give it one line coding and one
 * colour source:
 *   codings:        two-kind   SPRF_RUNS (skip and copy runs)
 *                   four-kind  SPRF_RUNS | SPRF_BLEND (blend runs, shades
 *                              darkening by a level)
 *                   half-shade SPRF_RUNS | SPRF_BLEND | SPRF_HALFSHADE
 *                              (blend runs, shades halving)
 *   colour sources: Pal16      SPRF_INDEXED | SPRF_PAL16 (indices, 16-bit palette)
 *                   Pal32      SPRF_INDEXED | SPRF_PAL32 (indices, 32-bit palette)
 *                   Direct16   SPRF_DIRECT16 (16-bit colours)
 *                   Direct32   SPRF_DIRECT32 (32-bit colours)
 * and is single-level, or two-level with SPRF_SPW (groups of elements).
 * Each function below names the kinds it draws, tests or changes. It
 * leaves every other kind alone and returns 0 for it, except AFF_SPR and
 * AFF_SPRZOOM, which return 1 there too.
 *
 * Positions. Drawing and GET_SPRZ put a sprite's top-left pixel at
 * (x - hot x, y - hot y) computed on 16 bits, so positions wrap modulo
 * 65536; AFF_SPRZOOM and the collision tests compute on 32 bits. Passing
 * x = SPRDLL_DEFAULT_POSITION to a single-level call on a bank with
 * SPRF_DEFPOS uses the record's stored position instead of x and y.
 * Elements of two-level banks sit at (0, 0): their hot spot alone places
 * them.
 */
#ifndef SPRDLL_H
#define SPRDLL_H

#include <stdint.h>

/* Calling convention of every exported function. Empty (the compiler's
 * default, cdecl on 32-bit x86) unless the library is built with
 * SPRDLL_STDCALL, which selects __stdcall on 32-bit Windows. Callers must
 * use the same setting as the library they load. */
#if defined(SPRDLL_STDCALL) && defined(_WIN32)
#define SPRDLL_CALL __stdcall
#else
#define SPRDLL_CALL
#endif

/* Symbol visibility: the shared library exports these names and nothing
 * else. The Windows DLL names its exports in a module-definition file;
 * its 32-bit callers may keep only 4-byte stack alignment, so each export
 * realigns the stack once for the code below it, which keeps 16 bytes. */
#if defined(SPRDLL_BUILDING) && !defined(_WIN32) && defined(__GNUC__)
#define SPRDLL_API __attribute__((visibility("default")))
#elif defined(SPRDLL_BUILDING) && defined(_WIN32) && defined(__i386__) && defined(__GNUC__)
#define SPRDLL_API __attribute__((force_align_arg_pointer))
#else
#define SPRDLL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Bank flags (first 32-bit word of a sprite bank) ------------------ */
#define SPRF_SPW 0x001u        /* two-level index: groups of elements */
#define SPRF_FORM1 0x002u      /* palette form 1: no palette block */
#define SPRF_PAL16 0x004u      /* 512-byte palette of 16-bit colours */
#define SPRF_PAL32 0x008u      /* 1024-byte palette of 32-bit colours */
#define SPRF_BLEND 0x010u      /* four-kind lines: blend and shade runs */
#define SPRF_RUNS 0x020u       /* lines are run-coded */
#define SPRF_INDEXED 0x040u    /* pixels are palette indices in the line */
#define SPRF_DIRECT16 0x080u   /* 16-bit colours in a separate stream */
#define SPRF_DIRECT32 0x100u   /* 32-bit colours in a separate stream */
#define SPRF_HALFSHADE 0x200u  /* shade runs halve and carry no level */
#define SPRF_PALCONV 0x400u    /* 32-bit palette holds converted colours */
#define SPRF_DEFPOS 0x800u     /* records start with a default position */

/* x argument meaning "use the record's default position". */
#define SPRDLL_DEFAULT_POSITION ((int32_t)0x80000000u)

/* ---- Results ---------------------------------------------------------- */

/* Drawing calls. */
#define SPRDLL_REFUSED 0  /* not drawn: bad index, wrong kind of bank or mode */
#define SPRDLL_HANDLED 1  /* drawn, wholly clipped away, or an empty slot */
/* AFF_SPRECL, AFF_SPROMB in modes 0 and 1: no memory for the effect table. */
#define SPRDLL_EFFECT_TABLE_UNAVAILABLE 7

/* Collision tests. */
#define SPRDLL_MISS 0  /* no visible pixel there, or the request was refused */
#define SPRDLL_HIT 1   /* the point lies on a copy or blend pixel */

/* SprDll_Init. */
#define SPRDLL_INIT_OK 0       /* options stored, tables built */
#define SPRDLL_INIT_REFUSED 1  /* processor name refused, nothing changed */

/* ---- Modes (byte 0 of the SprDll_Init options) ------------------------ */

#define SPRDLL_MODE_RGB565 0  /* 16-bit targets, 5:6:5 pixels */
#define SPRDLL_MODE_RGB555 1  /* 16-bit targets, 5:5:5 pixels */
#define SPRDLL_MODE_RGB32 2   /* 32-bit targets, byte 0 blue, 1 green, 2 red */
/* Mode 3 behaves as mode 2. Other values have no use: the lighten and
 * shadow calls refuse them, and nothing else is promised for them. */

/* ---- Records ---------------------------------------------------------- */

/* The frame buffer a drawing call writes into. The pitch counts pixels;
 * the clip rectangle is half-open: top <= row < bottom,
 * left <= column < right. The caller keeps it inside the buffer. */
typedef struct TargetSurface {
    void* pixels;
    int32_t pitch;
    int32_t clip_top;
    int32_t clip_bottom;
    int32_t clip_left;
    int32_t clip_right;
} TargetSurface;

/* The clipped rectangle a sprite would cover (GET_SPRZ, GET_SPWZ). */
typedef struct SpriteZone {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
} SpriteZone;

/* The seven option bytes of SprDll_Init, in this order.
 * cpu_mode: SPRDLL_MODE_* (0 to 3); it fixes the target pixel size and the
 *   drawing routines, and is read by every drawing call. Which instruction
 *   set the routines use (SSE2, AVX2, AVX-512 or none) is chosen here too,
 *   from the processor, capped by the environment variable SPRDLL_ISA
 *   (scalar, sse2, avx2, avx512); every set draws the same pixels.
 * *_position: bit number of the channel's lowest bit in a 16-bit host pixel.
 * *_loss: 8 minus the channel's width in bits (3 for 5 bits, 2 for 6).
 *   5:6:5 is red 11/3, green 5/2, blue 0/3; 5:5:5 is red 10/3, green 5/3,
 *   blue 0/3. Positions and losses serve the palette conversions, the
 *   tinting of SPR_REPAL and the lighten and shadow tables; no value is
 *   checked. Example for 5:6:5: {0, 11, 3, 5, 2, 0, 3}. */
typedef struct PixelFormatOptions {
    uint8_t cpu_mode;
    uint8_t red_position;
    uint8_t red_loss;
    uint8_t green_position;
    uint8_t green_loss;
    uint8_t blue_position;
    uint8_t blue_loss;
} PixelFormatOptions;

/* Start of every bank. A palette of 512 (SPRF_PAL16) or 1024 (SPRF_PAL32)
 * bytes may follow, then the 32-bit entry count and the index. */
typedef struct SpriteBankHeader {
    uint32_t flags;
} SpriteBankHeader;

/* Stored before a record's header in banks with SPRF_DEFPOS. */
typedef struct SpriteDefaultPosition {
    uint16_t x;
    uint16_t y;
} SpriteDefaultPosition;

/* Header of every sprite record; the line offset table follows it. */
typedef struct SpriteRecordHeader {
    uint16_t width;
    uint16_t height;
    int16_t hot_x;
    int16_t hot_y;
} SpriteRecordHeader;

/* ---- Start-up and shutdown -------------------------------------------- */

/* Configures the library: call it before anything else, and again to
 * change the mode. cpu_name is a zero-terminated processor name; options
 * points to the seven bytes of a PixelFormatOptions.
 * Returns SPRDLL_INIT_REFUSED (1) for the names "PentiumII" and
 * "PentiumPro" (compared exactly, case included) and changes nothing;
 * otherwise stores the options, builds the blending tables of the mode and
 * returns SPRDLL_INIT_OK (0). The lighten and shadow tables are built later,
 * on their first use, with the options then in force, and a later call
 * does not rebuild them. */
SPRDLL_API int32_t SPRDLL_CALL SprDll_Init(const char* cpu_name, const uint8_t* options);

/* Returns the lighten and shadow tables to the heap; the caller's last
 * call. A later lighten or shadow draw would build them anew. */
SPRDLL_API void SPRDLL_CALL SprDll_Free(void);

/* ---- Drawing ----------------------------------------------------------
 * Every call draws sprite `index` of a single-level bank (AFF_SPW: an
 * element of a two-level bank) into *target, clipped to its rectangle.
 * Common results: SPRDLL_REFUSED (0) when index is not below the bank's
 * count; SPRDLL_HANDLED (1) for an empty slot, which draws nothing, and for
 * a sprite drawn or lying wholly outside the clip rectangle. Each call adds
 * its own refusals.
 * Opacities and strengths run from 0 (none) to 31 (full); the calls use
 * their low 5 bits. */

/* Draws sprite `index` with its hot spot at (x, y).
 * Draws: in modes 0 and 1 every coding with Pal16, Pal32 or Direct16
 * (Pal32 drawn from the low 16 bits of each entry); in modes 2 and 3 every
 * coding with Pal32 or Direct32. The format is read from the palette,
 * direct-colour and coding bits (SPRF_INDEXED is not needed).
 * Returns 0 for an index not below the count or a two-level bank (an empty
 * slot of one still returns 1); 1 otherwise, also for a kind it does not
 * draw, which is left undrawn. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPR(const void* bank, const TargetSurface* target,
                                       int32_t x, int32_t y, uint32_t index);

/* Draws the sprite's coverage only, never its colours: copy pixels become
 * 0, blend pixels and shades keep (31 - level) / 32 of the target, half
 * shades half of it.
 * Draws: four-kind and half-shade banks (SPRF_BLEND set) of palette
 * indices (SPRF_INDEXED, either palette), or of direct colours of the
 * mode's own width: Direct16 in modes 0 and 1, Direct32 in modes 2 and 3.
 * Returns 0 for an index not below the count, any two-level bank (even on
 * an empty slot), a bank without SPRF_BLEND, and any other colour source
 * (a Direct32 bank in modes 0 and 1, a Direct16 bank in modes 2 and 3);
 * 1 for an empty slot and for every sprite it draws. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRALPHA(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index);

/* Lightens what lies under the sprite: copy pixels by the full strengths,
 * blend pixels by the strengths scaled by their level; skip and shade runs
 * leave the target alone. red, green, blue: strengths 0 to 31.
 * Draws the same bank kinds as AFF_SPRALPHA, and returns the same, but in
 * addition: SPRDLL_EFFECT_TABLE_UNAVAILABLE (7) when, in mode 0 or 1, the
 * heap has no room for the lighten table at its first use (nothing is
 * drawn; the next call tries again). Pass modes 0 to 3 only: a larger mode
 * whose bit value 2 is clear (4, 5, 8, ...) is refused with 0; any other
 * mode outside 0 to 3 draws with the 32-bit routines. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRECL(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t red, uint32_t green, uint32_t blue);

/* Darkens what lies under the sprite, as AFF_SPRECL lightens it: same
 * arguments, bank kinds and results, with the shadow table. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPROMB(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t red, uint32_t green, uint32_t blue);

/* Draws the sprite see-through: opacity 0 (invisible) to 31 (full
 * strength) weighs its colours, and scales its blend levels and shades.
 * Draws: paletted four-kind and half-shade banks whose flag bits from
 * SPRF_FORM1 to SPRF_HALFSHADE are exactly SPRF_RUNS | SPRF_BLEND |
 * SPRF_INDEXED, SPRF_HALFSHADE or not, and one palette bit: Pal16 or Pal32
 * in modes 0 and 1, Pal32 alone in modes 2 and 3.
 * Returns 0 for an index not below the count, a two-level bank (an empty
 * slot of one still returns 1) and every other kind: two-kind lines, direct
 * colours, both palette bits, SPRF_FORM1; 1 otherwise. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t opacity);

/* Draws the sprite at 50 %: copy pixels averaged with the target, blend
 * levels and (in modes 0 and 1) shades at half strength.
 * Draws exactly the bank kinds of AFF_SPRTRS, and returns the same. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS50(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index);

/* Draws the sprite scaled to drawn_w x drawn_h pixels (0 to 65535; 0 draws
 * nothing) by point sampling; its hot spot is scaled with it and lands on
 * (x, y), computed on 32 bits.
 * Draws: in modes 0 and 1 every coding with Pal16, Pal32 or Direct16; in
 * modes 2 and 3 every coding with Pal32 only (no Direct32 anywhere).
 * Returns as AFF_SPR: 0 for an index not below the count or a two-level
 * bank, 1 otherwise, also for a kind it does not draw. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRZOOM(const void* bank, const TargetSurface* target,
                                           int32_t x, int32_t y, uint32_t drawn_w,
                                           uint32_t drawn_h, uint32_t index);

/* Draws element `element` of group `group` of a two-level bank, at (0, 0).
 * The caller names an element that exists: the group's table holds no
 * count.
 * Draws the kinds AFF_SPR draws, except half-shade banks.
 * Returns 1 only when the element was drawn (or clipped away); 0 for a
 * bank without SPRF_SPW, a half-shade bank, a group not below the count,
 * an empty element, and a kind it does not draw in the mode. */
SPRDLL_API int32_t SPRDLL_CALL AFF_SPW(const void* bank, const TargetSurface* target,
                                       uint32_t group, uint32_t element);

/* ---- Bank queries, hot spots and conversion ----------------------------
 * These read no table and no option. The sprite index of GET_SPROFF,
 * GET_SPRT, GET_SPRZ and MOD_SPROFF names a sprite of a single-level bank;
 * for an index not below the count, an empty slot or a two-level bank they
 * find no sprite, as described per call. */

/* Rewrites every colour of a Direct16 bank from 5:5:5 to 5:6:5, in place,
 * for drawing in mode 0; levels, control bytes, offsets and flags stay.
 * Converts: single-level banks with SPRF_RUNS and SPRF_DIRECT16, without
 * SPRF_DIRECT32 and without a palette, of any coding. Every other bank is
 * left unchanged. Nothing marks a converted bank: convert it once. */
SPRDLL_API void SPRDLL_CALL CONV_SPR32_64(void* bank);

/* Returns the bank's entry count: sprites (empty slots included), or
 * groups for a two-level bank. Any bank. */
SPRDLL_API int32_t SPRDLL_CALL GET_NBSPR(const void* bank);

/* Writes the hot spot of sprite `index`: out[0] = hot x, out[1] = hot y, the
 * stored 16-bit values zero-extended (a hot x of -5 reads 65531). Writes
 * nothing when there is no such sprite. */
SPRDLL_API void SPRDLL_CALL GET_SPROFF(const void* bank, uint32_t index, int32_t out[2]);

/* Writes the size of sprite `index`: out[0] = width, out[1] = height, or 0
 * and 0 when there is no such sprite. */
SPRDLL_API void SPRDLL_CALL GET_SPRT(const void* bank, uint32_t index, int32_t out[2]);

/* Writes, as a SpriteZone in out[0..3], the part of target's clip
 * rectangle that AFF_SPR(bank, target, x, y, index) would cover: left, top,
 * width, height. Width and height are set to 0 first and stay 0 when there
 * is no such sprite or it lies wholly outside; left and top are then only
 * partly written. A zone of width or height 0 is possible at an edge. */
SPRDLL_API void SPRDLL_CALL GET_SPRZ(const void* bank, const TargetSurface* target,
                                     int32_t x, int32_t y, uint32_t index, int32_t out[4]);

/* The same for element `element` of group `group` of a two-level bank,
 * placed as AFF_SPW places it. On a single-level bank, for a group not below
 * the count or an empty element, width and height stay 0. */
SPRDLL_API void SPRDLL_CALL GET_SPWZ(const void* bank, const TargetSurface* target,
                                     uint32_t group, uint32_t element, int32_t out[4]);

/* Stores the low 16 bits of hot_x and hot_y as the hot spot of sprite
 * `index` (note: the index comes last). Changes nothing when there is no
 * such sprite. */
SPRDLL_API void SPRDLL_CALL MOD_SPROFF(void* bank, int32_t hot_x, int32_t hot_y,
                                       uint32_t index);

/* ---- Collision --------------------------------------------------------
 * A point (point[0] = x, point[1] = y, target coordinates) hits when it
 * lies on a copy or blend pixel of the sprite, whatever the blend level.
 * Neither the bank nor the point is written; no table or mode is read. */

/* Tests the point against sprite `index` placed with its hot spot at
 * (x, y), on 32 bits.
 * Tests: single-level four-kind and half-shade banks (SPRF_BLEND set) of
 * palette indices (SPRF_INDEXED) or 16-bit colours (SPRF_DIRECT16).
 * Returns SPRDLL_HIT (1) for a hit; SPRDLL_MISS (0) for a miss, an empty
 * slot, an index not below the count, a two-level bank and every other
 * kind (two-kind lines, Direct32). */
SPRDLL_API int32_t SPRDLL_CALL SPR_COLLISION(const void* bank, const int32_t point[2],
                                             int32_t x, int32_t y, uint32_t index);

/* Tests the point against element `element` of group `group` of a
 * two-level bank, at (0, 0). The caller names an element that exists.
 * Tests: two-level four-kind banks of palette indices or 16-bit colours.
 * Returns 1 for a hit; 0 for a miss, a bank without SPRF_SPW, a half-shade
 * or two-kind bank, a group not below the count, an empty element and
 * Direct32. */
SPRDLL_API int32_t SPRDLL_CALL SPW_COLLISION(const void* bank, const int32_t point[2],
                                             uint32_t group, uint32_t element);

/* ---- Palettes ---------------------------------------------------------
 * The palette lies 4 bytes into the bank. These write only inside it (and
 * SPR_CONVPAL16 the flags word); on a bank without a palette they do
 * nothing. The conversions and SPR_REPAL use the channel positions and
 * losses of SprDll_Init; SPR_OMBREPAL the fade tables it builds in modes
 * 0 and 1. */

/* Converts a 32-bit palette of 0x00RRGGBB entries to 16-bit pixels of the
 * host's layout, kept twice in each entry: low half the colour drawn,
 * high half the original kept for later recolouring; sets SPRF_PALCONV.
 * Converts: banks with SPRF_PAL32 and without SPRF_PALCONV; others are left
 * unchanged. */
SPRDLL_API void SPRDLL_CALL SPR_CONVPAL16(void* bank);

/* Converts a 16-bit palette of 5:5:5 entries to the host's 16-bit layout.
 * Converts: banks with SPRF_PAL16 and without SPRF_PAL32; others are left
 * unchanged. Nothing marks a converted palette: convert it once. */
SPRDLL_API void SPRDLL_CALL SPR_CONVPAL32(void* bank);

/* Darkens all 256 palette entries by `level` (0 keeps 31/32 of each
 * channel, 31 makes every entry 0; the low 5 bits are used), reading the
 * colours from `source` (entries with the palette's own stride, low 16
 * bits each) or, when it is null, from the bank: the original colours of
 * a converted 32-bit palette, else the entries themselves. For 16-bit
 * pixels in the host's layout, in modes 0 and 1. */
SPRDLL_API void SPRDLL_CALL SPR_OMBREPAL(void* bank, uint32_t level, const void* source);

/* Tints the last `count` entries (1 to 256; more means all, 0 none) with
 * the colour (red, green, blue: bytes 0 to 254), keeping each entry's
 * brightness; no channel of a tinted entry reaches full intensity. Source
 * as for SPR_OMBREPAL. For 16-bit pixels in the host's layout. */
SPRDLL_API void SPRDLL_CALL SPR_REPAL(void* bank, const void* source, uint32_t count,
                                      uint32_t red, uint32_t green, uint32_t blue);

/* Writes palette entries back from a save area of SPR_SAVPAL, or, with a
 * null source, puts back the original colours of a converted 32-bit
 * palette (and changes nothing on other palettes). A converted 32-bit
 * palette has only its drawn colours rewritten. */
SPRDLL_API void SPRDLL_CALL SPR_RESTOPAL(void* bank, const void* source);

/* Copies the palette into save_area: 512 bytes for a bank with SPRF_PAL16
 * (tested first), 1024 for SPRF_PAL32; from a converted 32-bit palette the
 * original colours, each zero-extended to 32 bits. */
SPRDLL_API void SPRDLL_CALL SPR_SAVPAL(const void* bank, void* save_area);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* SPRDLL_H */

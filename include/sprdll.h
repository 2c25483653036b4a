/*
 * sprdll - run-coded sprite drawing.
 *
 * Public C interface: the 25 exported functions and the records they share
 * with the caller. Every argument is a native pointer or a 32-bit integer;
 * a byte argument uses only its low 8 bits. All multi-byte fields of banks
 * and records are little-endian.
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
 * else. The Windows DLL names its exports in a module-definition file. */
#if defined(SPRDLL_BUILDING) && !defined(_WIN32) && defined(__GNUC__)
#define SPRDLL_API __attribute__((visibility("default")))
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

/* The seven option bytes of SprDll_Init. cpu_mode: 0 = 16-bit 5:6:5,
 * 1 = 16-bit 5:5:5, 2 or 3 = 32-bit. A loss is 8 minus the field width. */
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

/* Returns 1 (and changes nothing) for the names "PentiumII" and
 * "PentiumPro", else stores the options, builds the tables and returns 0. */
SPRDLL_API int32_t SPRDLL_CALL SprDll_Init(const char* cpu_name, const uint8_t* options);
/* Releases the lighten and shadow tables. */
SPRDLL_API void SPRDLL_CALL SprDll_Free(void);

/* ---- Drawing ---------------------------------------------------------- */

SPRDLL_API int32_t SPRDLL_CALL AFF_SPR(const void* bank, const TargetSurface* target,
                                       int32_t x, int32_t y, uint32_t index);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRALPHA(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRECL(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t red, uint32_t green, uint32_t blue);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPROMB(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t red, uint32_t green, uint32_t blue);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS(const void* bank, const TargetSurface* target,
                                          int32_t x, int32_t y, uint32_t index,
                                          uint32_t opacity);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRTRS50(const void* bank, const TargetSurface* target,
                                            int32_t x, int32_t y, uint32_t index);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPRZOOM(const void* bank, const TargetSurface* target,
                                           int32_t x, int32_t y, uint32_t drawn_w,
                                           uint32_t drawn_h, uint32_t index);
SPRDLL_API int32_t SPRDLL_CALL AFF_SPW(const void* bank, const TargetSurface* target,
                                       uint32_t group, uint32_t element);

/* ---- Bank queries and hot spots --------------------------------------- */

SPRDLL_API void SPRDLL_CALL CONV_SPR32_64(void* bank);
SPRDLL_API int32_t SPRDLL_CALL GET_NBSPR(const void* bank);
SPRDLL_API void SPRDLL_CALL GET_SPROFF(const void* bank, uint32_t index, int32_t out[2]);
SPRDLL_API void SPRDLL_CALL GET_SPRT(const void* bank, uint32_t index, int32_t out[2]);
SPRDLL_API void SPRDLL_CALL GET_SPRZ(const void* bank, const TargetSurface* target,
                                     int32_t x, int32_t y, uint32_t index, int32_t out[4]);
SPRDLL_API void SPRDLL_CALL GET_SPWZ(const void* bank, const TargetSurface* target,
                                     uint32_t group, uint32_t element, int32_t out[4]);
SPRDLL_API void SPRDLL_CALL MOD_SPROFF(void* bank, int32_t hot_x, int32_t hot_y,
                                       uint32_t index);

/* ---- Collision -------------------------------------------------------- */

SPRDLL_API int32_t SPRDLL_CALL SPR_COLLISION(const void* bank, const int32_t point[2],
                                             int32_t x, int32_t y, uint32_t index);
SPRDLL_API int32_t SPRDLL_CALL SPW_COLLISION(const void* bank, const int32_t point[2],
                                             uint32_t group, uint32_t element);

/* ---- Palettes --------------------------------------------------------- */

SPRDLL_API void SPRDLL_CALL SPR_CONVPAL16(void* bank);
SPRDLL_API void SPRDLL_CALL SPR_CONVPAL32(void* bank);
SPRDLL_API void SPRDLL_CALL SPR_OMBREPAL(void* bank, uint32_t level, const void* source);
SPRDLL_API void SPRDLL_CALL SPR_REPAL(void* bank, const void* source, uint32_t count,
                                      uint32_t red, uint32_t green, uint32_t blue);
SPRDLL_API void SPRDLL_CALL SPR_RESTOPAL(void* bank, const void* source);
SPRDLL_API void SPRDLL_CALL SPR_SAVPAL(const void* bank, void* save_area);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* SPRDLL_H */

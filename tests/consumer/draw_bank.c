#include <stdio.h>
#include "sprdll.h"

/* Draws sprite 0 of a bank file into a 320 x 200 frame of 5:6:5 pixels. */
int main(int argc, char** argv) {
    static uint8_t bank[1 << 20];
    static uint16_t pixels[320 * 200];
    static const uint8_t options[7] = {0, 11, 3, 5, 2, 0, 3}; /* 5:6:5 */
    /* 5:5:5: {1, 10, 3, 5, 3, 0, 3}; 32-bit 0x00RRGGBB: {2, 16, 0, 8, 0, 0, 0} */
    TargetSurface screen = {pixels, 320, 0, 200, 0, 320}; /* pitch in pixels; clip
                                                  top, bottom, left, right */
    FILE* file;
    size_t size;

    if (argc != 2 || (file = fopen(argv[1], "rb")) == NULL) return 1;
    size = fread(bank, 1, sizeof bank, file); /* a bank is used as it is stored */
    fclose(file);
    if (size == 0) return 1;

    SprDll_Init("Pentium", options);
    AFF_SPR(bank, &screen, 100, 50, 0);             /* hot spot at (100, 50) */
    AFF_SPRTRS(bank, &screen, 160, 50, 0, 16);      /* at half opacity */
    AFF_SPRZOOM(bank, &screen, 220, 50, 64, 64, 0); /* scaled to 64 x 64 */
    printf("%04X %04X\n", pixels[46 * 320 + 95], pixels[46 * 320 + 96]);
    SprDll_Free();
    return 0;
}

/*
 * Holds the 32 factory voices as compact rows of numbers and text and turns them into a bank of
 * packed 128-byte voices. voix parses the rows, with lireOp reading each operator string; banque
 * then writes each parsed voice into one reused FmParams and has emballer pack it. emballer works
 * from an FmParams and a name alone, and its byte layout is the one depuisVoixSimple produces. The
 * bank is built once, on the first call of banque, and shared from then on.
 */
#include "engines/fm/FmUsine.h"
#include "engines/fm/FmParams.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// One factory voice as written: voice-wide values, then each operator as
//   "coarse [fN] [d±N], level velN, R1/R2/R3/R4, L2/L3[, rsN amsN bpN rdN rcN]"
// (L1 is 99, L4 0, Ld 0 and Lc 0 in every factory operator).
struct Ligne
{
    // At most ten characters survive packing; emballer cuts off the rest.
    const char* nom;
    // Rows fill these fields by position and the neighbours are all int, so swapping two columns
    // still compiles and silently changes the voice. algo counts from 1 to 32; emballer stores it
    // less one.
    int algo, feedback, lfoWave, lfoSpeed, lfoDelay, lfoPmd, lfoAmd, lfoPms;
    int pegR[4], pegL[4];
    // Signed, such as -12 in Steel Bass; emballer shifts it by 24 so that it fits an unsigned
    // byte.
    int transpose;
    // ops[0] is operator 1, while the packed voice starts with operator 6. All six strings are
    // needed, because lireOp hands each pointer to strtol; an operator that a voice does not use
    // is written at level 0, as in Init Voice.
    const char* ops[6];
};

// The row order is the voice order in the bank, so moving a row changes the number under which its
// voice is found. The size 32 returns as the reserve in voix and the cap in banque. With fewer
// rows than the size, the remaining ones would be zero-filled, with null operator strings that
// lireOp cannot read.
const Ligne lignes[32] = {
    { "Glass Tine", 5, 6, 4, 34, 20, 6, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1 d+1, 99 vel2, 95/31/24/63, 84/0, rs3 rd14",
        "1 d-1, 63 vel6, 94/47/31/71, 72/0, rs3 rd32 rc1",
        "1, 96 vel2, 96/29/21/61, 86/0, rs2 bp46 rd22",
        "13, 57 vel7, 98/59/45/74, 0/0, rs4 bp41 rd40 rc1",
        "1 d+3, 93 vel1, 93/27/20/64, 87/0, rs2 ams1",
        "1 d-3, 71 vel5, 92/41/28/66, 75/0, rs3" } },
    { "Warm Keys", 5, 3, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 96/25/25/67, 75/0, rs2",
        "1, 70 vel6, 95/50/35/78, 65/0, rs3",
        "1 d+2, 99 vel2, 96/28/25/67, 78/0, rs2",
        "1, 62 vel6, 95/45/30/78, 60/0, rs3",
        "1 d-2, 80 vel3, 96/28/25/67, 78/0, rs2",
        "14, 55 vel7, 97/70/40/80, 0/0, rs4 bp44 rd50 rc1" } },
    { "Brass Rise", 22, 7, 4, 33, 45, 5, 0, 3, { 70, 99, 99, 60 }, { 50, 50, 50, 47 }, 0,
      { "1, 99 vel1, 62/40/30/58, 92/88",
        "1, 84 vel4, 52/35/30/55, 90/82",
        "1 d+3, 92 vel1, 62/40/30/58, 92/88",
        "1 d-3, 92 vel1, 62/40/30/58, 92/88",
        "1 d+1, 88 vel1, 62/40/30/58, 92/88",
        "1, 80 vel3, 50/35/28/55, 88/80" } },
    { "Hollow Pad", 15, 4, 0, 25, 30, 4, 8, 2, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel0, 40/30/20/40, 95/90",
        "1, 72 vel2, 35/25/20/40, 90/85",
        "2 d+4, 90 vel0, 38/30/20/40, 95/90",
        "3, 70 vel2, 30/20/20/40, 80/75, ams1",
        "1 d-4, 60 vel0, 30/25/20/40, 90/85",
        "0, 55 vel0, 25/20/20/40, 85/80" } },
    { "Wood Knock", 16, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel3, 99/45/30/55, 0/0, rs3",
        "3 f50, 70 vel6, 99/70/40/70, 0/0",
        "1, 60 vel3, 99/60/40/70, 0/0",
        "7, 50 vel4, 99/80/40/70, 0/0",
        "4, 65 vel5, 99/75/40/70, 0/0",
        "10, 40 vel5, 99/85/50/70, 0/0" } },
    { "Steel Bass", 3, 6, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, -12,
      { "1, 99 vel2, 99/40/30/70, 85/0",
        "1, 80 vel5, 99/55/30/70, 70/0",
        "3, 65 vel3, 99/65/30/70, 40/0",
        "1 d+2, 90 vel2, 99/40/30/70, 85/0",
        "1, 78 vel4, 99/55/30/70, 65/0",
        "1, 70 vel3, 99/60/30/70, 50/0" } },
    { "Bell Choir", 5, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 99/25/20/30, 70/0",
        "3 f50, 75 vel3, 99/30/20/30, 60/0",
        "2 d+3, 85 vel1, 99/28/20/30, 65/0",
        "5 f40, 68 vel3, 99/35/20/30, 50/0",
        "4 d-3, 70 vel1, 99/30/22/35, 60/0",
        "7 f10, 65 vel3, 99/40/20/30, 40/0" } },
    { "Pluck 7", 2, 5, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/55/35/70, 0/0, rs3",
        "1, 85 vel6, 99/75/40/70, 0/0",
        "2 d+2, 85 vel2, 99/50/35/70, 0/0, rs3",
        "7, 60 vel5, 99/80/40/70, 0/0",
        "1, 50 vel3, 99/70/40/70, 0/0",
        "3, 40 vel3, 99/70/40/70, 0/0" } },
    { "Synth Horn", 18, 6, 4, 30, 50, 4, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 70/40/30/60, 95/90",
        "1 d+2, 80 vel3, 55/30/30/60, 90/85",
        "1, 70 vel3, 60/30/30/60, 90/85",
        "2, 60 vel2, 60/30/30/60, 85/80",
        "1, 55 vel2, 60/30/30/60, 85/80",
        "1, 50 vel2, 60/30/30/60, 85/80" } },
    { "Sub Thump", 1, 6, 4, 35, 0, 0, 0, 3, { 99, 70, 99, 99 }, { 70, 50, 50, 50 }, 0,
      { "0, 99 vel2, 99/40/25/70, 80/0",
        "0, 70 vel6, 99/85/40/70, 0/0",
        "1, 60 vel3, 99/60/30/70, 60/0",
        "1, 50 vel3, 99/60/30/70, 60/0",
        "2, 40 vel3, 99/70/30/70, 40/0",
        "1, 30 vel3, 99/70/30/70, 40/0" } },
    { "Clav Pop", 4, 5, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel3, 99/60/40/80, 60/0, rs3",
        "3, 80 vel6, 99/70/40/80, 40/0",
        "1, 75 vel4, 99/80/40/80, 0/0",
        "1 d+3, 90 vel3, 99/60/40/80, 60/0, rs3",
        "5, 70 vel5, 99/75/40/80, 30/0",
        "1, 60 vel4, 99/75/40/80, 30/0" } },
    { "Air Organ", 32, 4, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "0, 90 vel0, 99/80/99/85, 99/99",
        "1, 99 vel0, 99/80/99/85, 99/99",
        "2, 85 vel0, 99/80/99/85, 99/99",
        "3, 80 vel0, 99/80/99/85, 99/99",
        "4, 75 vel0, 99/80/99/85, 99/99",
        "6, 70 vel0, 99/80/99/85, 99/99" } },
    { "Tubular", 5, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 99/24/18/30, 75/0",
        "3 f50, 78 vel3, 99/28/20/35, 70/0",
        "1 d+4, 85 vel1, 99/24/18/30, 75/0",
        "3 f50, 72 vel3, 99/28/20/35, 70/0",
        "2 f70, 70 vel1, 99/26/18/30, 70/0",
        "5 f10, 60 vel3, 99/35/20/35, 50/0" } },
    { "Marimba", 17, 3, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/50/35/60, 0/0, rs4",
        "4, 70 vel6, 99/80/40/60, 0/0",
        "10, 55 vel5, 99/85/40/60, 0/0",
        "1, 50 vel3, 99/80/40/60, 0/0",
        "3, 40 vel3, 99/80/40/60, 0/0",
        "1, 30 vel3, 99/80/40/60, 0/0" } },
    { "Harp Glide", 2, 4, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/35/25/45, 0/0, rs3",
        "1, 75 vel6, 99/55/30/50, 0/0",
        "1 d+3, 85 vel2, 99/38/25/45, 0/0, rs3",
        "3, 60 vel5, 99/70/30/50, 0/0",
        "1, 50 vel3, 99/60/30/50, 0/0",
        "2, 45 vel3, 99/60/30/50, 0/0" } },
    { "Slap Bass", 16, 6, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "0, 99 vel3, 99/45/30/75, 80/0",
        "1, 82 vel6, 99/70/35/75, 40/0",
        "2, 70 vel5, 99/75/40/75, 0/0",
        "5, 60 vel5, 99/85/40/75, 0/0",
        "1, 75 vel4, 99/55/35/75, 50/0",
        "3, 55 vel4, 99/70/35/75, 30/0" } },
    { "Voice Ahh", 5, 2, 4, 33, 40, 6, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel0, 55/40/30/50, 95/90",
        "1, 60 vel2, 50/40/30/50, 90/85",
        "3 d+2, 85 vel0, 55/40/30/50, 95/90",
        "1, 50 vel2, 50/40/30/50, 90/85",
        "5 d-2, 78 vel0, 55/40/30/50, 95/90",
        "1, 45 vel2, 50/40/30/50, 90/85" } },
    { "Sitar Ring", 14, 7, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/30/25/40, 80/0",
        "1, 82 vel5, 99/40/30/45, 70/0",
        "3 d+2, 80 vel2, 99/35/25/40, 75/0",
        "1, 75 vel4, 99/40/30/45, 70/0",
        "5, 65 vel4, 99/45/30/45, 60/0",
        "7, 60 vel4, 99/45/30/45, 60/0" } },
    { "Gong Wash", 5, 5, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 90/15/15/25, 80/0",
        "1 f41, 85 vel3, 70/20/15/25, 90/0",
        "0 d+5, 90 vel1, 90/15/15/25, 80/0",
        "2 f73, 80 vel3, 50/18/15/25, 90/0",
        "1 d-5, 80 vel1, 90/15/15/25, 80/0",
        "3 f17, 78 vel3, 60/18/15/25, 90/0" } },
    { "Flute Air", 9, 7, 4, 32, 50, 5, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 65/40/30/60, 95/92",
        "1, 55 vel2, 60/40/30/60, 85/80",
        "2, 70 vel3, 90/60/30/60, 30/0",
        "11, 55 vel3, 99/80/40/60, 0/0",
        "1, 40 vel2, 60/40/30/60, 85/80",
        "7, 30 vel2, 99/70/40/60, 0/0" } },
    { "Odd Lead", 8, 3, 4, 34, 35, 5, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 99/40/30/70, 95/92",
        "2, 78 vel2, 99/40/30/70, 95/92",
        "1 d+4, 85 vel1, 99/40/30/70, 95/92",
        "2 d+4, 76 vel2, 99/40/30/70, 95/92",
        "1, 40 vel2, 99/40/30/70, 90/85",
        "1, 30 vel2, 99/40/30/70, 90/85" } },
    { "Pipe Organ", 32, 2, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel0, 80/80/99/70, 99/99",
        "2, 90 vel0, 80/80/99/70, 99/99",
        "3, 82 vel0, 80/80/99/70, 99/99",
        "4, 80 vel0, 80/80/99/70, 99/99",
        "8, 72 vel0, 80/80/99/70, 99/99",
        "0, 88 vel0, 80/80/99/70, 99/99" } },
    { "Kalimba", 5, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/45/30/60, 0/0, rs3",
        "5 f20, 60 vel6, 99/75/40/60, 0/0",
        "1 d+3, 70 vel2, 99/55/30/60, 0/0, rs3",
        "6, 55 vel6, 99/80/40/60, 0/0",
        "3, 50 vel2, 99/60/30/60, 0/0",
        "1, 50 vel5, 99/70/40/60, 0/0" } },
    { "Steam Pad", 11, 6, 0, 22, 30, 3, 10, 2, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel0, 35/25/20/35, 95/90, ams1",
        "1, 75 vel1, 30/20/20/35, 90/85",
        "2 d+3, 60 vel1, 30/20/20/35, 90/85",
        "1 d-4, 92 vel0, 35/25/20/35, 95/90",
        "3, 65 vel1, 30/20/20/35, 90/85",
        "1, 70 vel1, 30/20/20/35, 90/85" } },
    { "Low Brass", 22, 7, 4, 35, 0, 0, 0, 3, { 65, 99, 99, 60 }, { 50, 50, 50, 46 }, -12,
      { "1, 99 vel1, 58/40/30/58, 92/88",
        "1, 88 vel4, 48/35/30/55, 90/82",
        "1 d+4, 92 vel1, 58/40/30/58, 92/88",
        "1 d-4, 92 vel1, 58/40/30/58, 92/88",
        "0, 88 vel1, 58/40/30/58, 92/88",
        "1, 84 vel3, 46/35/28/55, 88/80" } },
    { "Koto Pick", 2, 5, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/40/30/55, 0/0, rs3",
        "3, 80 vel6, 99/60/35/55, 0/0",
        "1 d+2, 80 vel2, 99/42/30/55, 0/0, rs3",
        "4, 70 vel5, 99/75/35/55, 0/0",
        "1, 60 vel3, 99/60/35/55, 0/0",
        "7, 50 vel3, 99/75/35/55, 0/0" } },
    { "Celesta", 5, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel2, 99/40/28/50, 0/0, rs3",
        "4, 68 vel5, 99/55/30/50, 0/0",
        "4, 70 vel2, 99/55/30/50, 0/0, rs3",
        "14, 55 vel6, 99/80/40/50, 0/0",
        "2, 60 vel2, 99/45/30/50, 0/0",
        "5, 55 vel5, 99/60/30/50, 0/0" } },
    { "Fretless", 16, 4, 4, 30, 60, 4, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, -12,
      { "1, 99 vel2, 90/35/30/60, 85/70",
        "1, 70 vel4, 90/40/30/60, 80/60",
        "1, 60 vel3, 90/40/30/60, 80/60",
        "2, 50 vel3, 90/50/30/60, 60/40",
        "1 d+2, 50 vel3, 90/40/30/60, 80/60",
        "1, 40 vel3, 90/40/30/60, 80/60" } },
    { "Noise Hit", 31, 7, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 85 vel3, 99/65/40/60, 0/0",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 99 vel3, 99/60/40/60, 0/0",
        "13, 99 vel3, 99/50/40/60, 0/0" } },
    { "Wide Tine", 5, 6, 4, 28, 0, 3, 18, 2, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1 d+5, 99 vel2, 95/31/24/63, 84/0, rs3 ams1",
        "1 d-5, 66 vel6, 94/47/31/71, 72/0, rs3",
        "1 d-6, 96 vel2, 96/29/21/61, 86/0, rs2 ams1",
        "14, 55 vel7, 98/59/45/74, 0/0, rs4",
        "1 d+7, 93 vel1, 93/27/20/64, 87/0, rs2 ams1",
        "1 d-7, 71 vel5, 92/41/28/66, 75/0, rs3" } },
    { "Mod Bells", 7, 4, 0, 40, 0, 0, 40, 0, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel1, 99/30/22/35, 70/0",
        "3 f50, 75 vel3, 99/35/22/35, 65/0, ams2",
        "1 d+5, 90 vel1, 99/30/22/35, 70/0",
        "7, 60 vel3, 99/40/22/35, 55/0",
        "2 f41, 65 vel3, 99/40/22/35, 60/0, ams2",
        "1, 55 vel3, 99/40/22/35, 60/0" } },
    { "Init Voice", 1, 0, 4, 35, 0, 0, 0, 3, { 99, 99, 99, 99 }, { 50, 50, 50, 50 }, 0,
      { "1, 99 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99",
        "1, 0 vel0, 99/99/99/99, 99/99" } },
};

// Reads one decimal integer at p and moves p just past it. strtol skips leading white space and
// accepts a sign, so the +2 after a d gives 2 and -3 gives -3; it stops at the first other
// character, such as a slash or a comma. Where there is no number it returns 0 and leaves p in
// place.
int lireEntier (const char*& p) noexcept
{
    char* fin = nullptr;
    const long v = std::strtol (p, &fin, 10);
    p = fin;
    return (int) v;
}

// Blanks and commas count alike here, in runs of any length; the terminating zero ends the skip.
void sauterBlancs (const char*& p) noexcept
{
    while (*p == ' ' || *p == ',')
        ++p;
}

// Parses one operator string from left to right with p as the only cursor, so the reads must
// follow the order of the text. Example: "13, 57 vel7, 98/59/45/74, 0/0, rs4 bp41 rd40 rc1" gives
// coarse 13, level 57, vel 7, r = 98, 59, 45, 74 and l = 99, 0, 0, 0, then rs 4, bp 41, rd 40 and
// rc 1. Fields that the text leaves out keep the values Op starts with.
FmUsine::Op lireOp (const char* p) noexcept
{
    FmUsine::Op o;
    o.coarse = (float) lireEntier (p);
    // Only a blank continues this loop; the comma after the group ends it, so the level is not
    // mistaken for part of it. In "1 f41, 85", fine becomes 41 and p stops at the comma.
    while (*p == ' ')
    {
        ++p;
        if (*p == 'f') { ++p; o.fine = (float) lireEntier (p); }
        else if (*p == 'd') { ++p; o.detune = (float) lireEntier (p); }
    }
    sauterBlancs (p);
    o.level = (float) lireEntier (p);
    sauterBlancs (p);
    // Without the prefix, p does not move and the next number is read as the first of the four r
    // values.
    if (std::strncmp (p, "vel", 3) == 0) { p += 3; o.vel = (float) lireEntier (p); }
    sauterBlancs (p);
    for (int k = 0; k < 4; ++k)
    {
        o.r[k] = (float) lireEntier (p);
        // strtol stops at the slash, and a second call there would return 0 without advancing, so
        // the slash is stepped over by hand. None follows the fourth value.
        if (*p == '/') ++p;
    }
    sauterBlancs (p);
    // The text carries just the two middle values: 84/0 gives l = 99, 84, 0, 0.
    o.l[0] = 99;
    o.l[1] = (float) lireEntier (p);
    if (*p == '/') ++p;
    o.l[2] = (float) lireEntier (p);
    o.l[3] = 0;
    // The options may come in any order, since each pass tries the prefixes afresh, and the list
    // may be absent altogether. An unknown word has to end the loop, because p would not move past
    // it.
    for (sauterBlancs (p); *p != 0; sauterBlancs (p))
    {
        // The prefix is skipped before the number is read; otherwise strtol would meet a letter,
        // return 0 and leave p on it.
        if (std::strncmp (p, "rs", 2) == 0) { p += 2; o.rs = (float) lireEntier (p); }
        else if (std::strncmp (p, "ams", 3) == 0) { p += 3; o.ams = (float) lireEntier (p); }
        else if (std::strncmp (p, "bp", 2) == 0) { p += 2; o.bp = (float) lireEntier (p); }
        else if (std::strncmp (p, "rd", 2) == 0) { p += 2; o.rd = (float) lireEntier (p); }
        else if (std::strncmp (p, "rc", 2) == 0) { p += 2; o.rc = lireEntier (p); }
        else { jassertfalse; break; }
    }
    return o;
}

// Rounds to the nearest integer and limits it to 0..127, the seven bits of a packed byte. In the
// default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Negative
// values become 0, so a signed parameter must not come through here before it has been shifted.
int octet (float v) noexcept
{
    const float r = std::nearbyint (v);
    return r < 0.0f ? 0 : (r > 127.0f ? 127 : (int) r);
}
} // namespace

// Parses the whole table again on each call and returns a new vector, so it allocates; banque
// calls it once and keeps only the packed result.
std::vector<FmUsine::V> FmUsine::voix()
{
    std::vector<V> t;
    t.reserve (32);
    for (const Ligne& l : lignes)
    {
        V v;
        v.nom = l.nom;
        v.algo = l.algo;
        v.feedback = (float) l.feedback;
        // ops[k] belongs to operator k + 1, which banque relies on when it reads ops[n - 1].
        for (int k = 0; k < 6; ++k)
            v.ops[k] = lireOp (l.ops[k]);
        v.lfoWave = l.lfoWave;
        v.lfoSpeed = (float) l.lfoSpeed;
        v.lfoDelay = (float) l.lfoDelay;
        v.lfoPmd = (float) l.lfoPmd;
        v.lfoAmd = (float) l.lfoAmd;
        v.lfoPms = (float) l.lfoPms;
        for (int k = 0; k < 4; ++k)
        {
            v.pegR[k] = (float) l.pegR[k];
            v.pegL[k] = (float) l.pegL[k];
        }
        v.transpose = l.transpose;
        t.push_back (v);
    }
    return t;
}

// Packs p into six operator blocks of 17 bytes (0..101), the voice-wide values (102..117) and the
// name (118..127). Small fields share a byte, each masked to its own width so that a large value
// cannot spill into its neighbour. The On switches are not read, so an operator turned off packs
// like one turned on.
FmBanque::Voix FmUsine::emballer (const FmParams& p, const juce::String& nom)
{
    using namespace FmIdx;
    FmBanque::Voix v {};
    // Detune and transpose can be negative, so they do not use this shortcut and are rounded
    // separately below.
    auto b = [&p] (int i) { return octet (p.get (i)); };
    for (int n = 1; n <= 6; ++n)
    {
        // n = 6 starts at byte 0 and n = 1 at byte 85, so the blocks end right before byte 102.
        unsigned char* o = v.data() + (6 - n) * 17;
        for (int k = 0; k < 4; ++k)
        {
            // R1 + k and L1 + k need the four indices of each group to be consecutive, as pegR1 +
            // k and pegL1 + k do further down.
            o[k] = (unsigned char) b (op (n, R1 + k));
            o[4 + k] = (unsigned char) b (op (n, L1 + k));
        }
        o[8] = (unsigned char) b (op (n, Bp));
        o[9] = (unsigned char) b (op (n, Ld));
        o[10] = (unsigned char) b (op (n, Rd));
        // Two bits each: Lc 0 with Rc 1 gives 4.
        o[11] = (unsigned char) ((b (op (n, Lc)) & 3) | ((b (op (n, Rc)) & 3) << 2));
        // octet would flatten a negative detune to 0, so only the rounding is done here.
        const int detune = (int) std::nearbyint (p.get (op (n, Detune)));
        // Detune -7..7 is moved to 0..14 and placed in bits 3 to 6, above the three bits of Rs:
        // detune +1 with Rs 3 gives (8 * 8) | 3 = 67. The mask does not clamp, so detune must
        // already be in range: 9 would wrap round to the code of -7.
        o[12] = (unsigned char) ((b (op (n, Rs)) & 7) | (((detune + 7) * 8) & 0x78));
        // Ams 1 with Vel 7 gives 1 | 28 = 29.
        o[13] = (unsigned char) ((b (op (n, Ams)) & 3) | ((b (op (n, Vel)) & 7) << 2));
        o[14] = (unsigned char) b (op (n, Level));
        // Coarse has five bits, so 31 is the largest value it can hold; coarse 13 with Fixed 0
        // gives 26.
        o[15] = (unsigned char) ((b (op (n, Fixed)) & 1) | ((b (op (n, Coarse)) & 31) << 1));
        o[16] = (unsigned char) b (op (n, Fine));
    }
    for (int k = 0; k < 4; ++k)
    {
        v[(size_t) (102 + k)] = (unsigned char) b (pegR1 + k);
        v[(size_t) (106 + k)] = (unsigned char) b (pegL1 + k);
    }
    // Algorithms 1..32 are stored as 0..31, so the 5 of Glass Tine becomes 4.
    v[110] = (unsigned char) ((b (FmIdx::algo) - 1) & 31);
    // Feedback 6 with oscSync 1 gives 6 | 8 = 14.
    v[111] = (unsigned char) ((b (feedback) & 7) | ((b (oscSync) & 1) << 3));
    v[112] = (unsigned char) b (lfoSpeed);
    v[113] = (unsigned char) b (lfoDelay);
    v[114] = (unsigned char) b (lfoPmd);
    v[115] = (unsigned char) b (lfoAmd);
    // Three fields fill the seven bits: lfoSync 0, lfoWave 4 and lfoPms 3 give 0 | 8 | 48 = 56.
    v[116] = (unsigned char) ((b (lfoSync) & 1) | ((b (lfoWave) & 7) << 1) | ((b (lfoPms) & 7) << 4));
    const int tr = (int) std::nearbyint (p.get (transpose));
    // Limited to -24..24 first, then moved to 0..48: -12 is stored as 12 and 0 as 24. Clamping
    // after the shift with octet would let values up to 127 through.
    v[117] = (unsigned char) ((tr < -24 ? -24 : (tr > 24 ? 24 : tr)) + 24);
    // The name takes exactly ten bytes: a longer one is cut, a shorter one is filled with spaces,
    // so "Low Brass" gets one. Only the low seven bits of a character are kept, which turns one
    // outside ASCII into another character.
    for (int k = 0; k < 10; ++k)
        v[(size_t) (118 + k)] = (unsigned char) (k < nom.length() ? (nom[k] & 0x7F) : ' ');
    return v;
}

// The first call parses the table and allocates; later calls just return the reference, which
// stays valid until the program shuts down. The language runs the initialisation of a local static
// once even if several threads arrive together, the others waiting until it is finished.
const FmBanque& FmUsine::banque()
{
    static const FmBanque bank = []
    {
        using namespace FmIdx;
        FmBanque b;
        // One FmParams serves all the voices, so each pass must set every parameter that emballer
        // reads. A parameter added to the packing but not set in this loop would carry over from
        // whatever the object held before.
        auto scratch = std::make_unique<FmParams>();
        const auto defs = voix();
        // Limits the count to the 32 voices of a bank, even if the table grows.
        b.nombre = (int) std::min<size_t> (defs.size(), 32);
        for (int i = 0; i < b.nombre; ++i)
        {
            const V& d = defs[(size_t) i];
            FmParams& p = *scratch;
            p.set (FmIdx::algo, (float) d.algo);
            p.set (feedback, d.feedback);
            p.set (transpose, (float) d.transpose);
            // The same for the whole bank, as are lfoSync, On and Fixed below, because Ligne has
            // no column for them. It sets bit 3 of byte 111 in each packed voice.
            p.set (oscSync, 1.0f);
            p.set (lfoWave, (float) d.lfoWave);
            p.set (lfoSpeed, d.lfoSpeed);
            p.set (lfoDelay, d.lfoDelay);
            p.set (lfoPmd, d.lfoPmd);
            p.set (lfoAmd, d.lfoAmd);
            p.set (lfoPms, d.lfoPms);
            p.set (lfoSync, 0.0f);
            for (int k = 0; k < 4; ++k)
            {
                p.set (pegR1 + k, d.pegR[k]);
                p.set (pegL1 + k, d.pegL[k]);
            }
            for (int n = 1; n <= 6; ++n)
            {
                // The parsed array counts from 0, the parameter indices built by op from operator
                // 1.
                const Op& o = d.ops[n - 1];
                p.set (op (n, On), 1.0f);
                p.set (op (n, Fixed), 0.0f);
                p.set (op (n, Coarse), o.coarse);
                p.set (op (n, Fine), o.fine);
                p.set (op (n, Detune), o.detune);
                p.set (op (n, Level), o.level);
                p.set (op (n, Vel), o.vel);
                for (int k = 0; k < 4; ++k)
                {
                    p.set (op (n, R1 + k), o.r[k]);
                    p.set (op (n, L1 + k), o.l[k]);
                }
                p.set (op (n, Bp), o.bp);
                // lireOp never writes ld or lc, so both arrive here with the values Op starts
                // with.
                p.set (op (n, Ld), o.ld);
                p.set (op (n, Rd), o.rd);
                p.set (op (n, Lc), (float) o.lc);
                p.set (op (n, Rc), (float) o.rc);
                p.set (op (n, Rs), o.rs);
                p.set (op (n, Ams), o.ams);
            }
            // A null name becomes an empty string, which emballer fills up to ten spaces.
            b.voix[(size_t) i] = emballer (p, d.nom != nullptr ? juce::String (d.nom) : juce::String());
        }
        b.nom = "Factory";
        return b;
    }();
    return bank;
}

/*
 * Holds the constant data behind the reverb modes: lists that pair a parameter index with a value
 * from 0 to 1, and a table that joins each mode's name to a list, its length and a colour setting.
 * A mode's number is its position in that table. No index occurs twice within a list, so no entry
 * replaces an earlier one.
 */
#include "effects/cloudseed/ReverbModes.h"

namespace ReverbModes
{
// The extern declarations in the header give these const arrays external linkage and repeat their
// sizes, so a changed length must be changed there too. With fewer entries than the stated size,
// the rest would become { 0, 0.0f } and count as overrides of parameter 0.
const Override roomOv[21] = {
    { 9, 1.0f }, { 10, 0.06f }, { 13, 0.05f }, { 11, 0.45f }, { 12, 0.0f }, { 14, 1.0f },
    { 15, 0.2f }, { 16, 0.15f }, { 20, 0.0f }, { 21, 0.3f }, { 22, 1.0f }, { 23, 0.2f },
    { 26, 0.2f }, { 7, 1.0f }, { 8, 0.9f }, { 2, 1.0f }, { 5, 0.62f }, { 41, 0.2f },
    { 42, 0.55f }, { 43, 0.3f }, { 44, 0.45f },
};
// Index 9 is 0 here, and 10 to 13 are left out; the lists that set 9 to 1 give values for all
// four.
const Override plateOv[19] = {
    { 9, 0.0f }, { 14, 1.0f }, { 15, 0.3f }, { 16, 0.45f }, { 20, 1.0f }, { 21, 0.45f },
    { 22, 1.0f }, { 23, 0.3f }, { 26, 0.35f }, { 7, 1.0f }, { 8, 1.0f }, { 2, 0.0f },
    { 33, 1.0f }, { 36, 0.6f }, { 39, 0.55f }, { 41, 0.6f }, { 42, 0.15f }, { 43, 0.85f },
    { 44, 0.25f },
};
const Override hallOv[21] = {
    { 9, 1.0f }, { 10, 0.1f }, { 13, 0.14f }, { 11, 0.6f }, { 12, 0.04f }, { 14, 1.0f },
    { 15, 0.25f }, { 16, 0.4f }, { 20, 0.0f }, { 21, 0.5f }, { 22, 1.0f }, { 23, 0.3f },
    { 26, 0.4f }, { 7, 0.95f }, { 8, 1.0f }, { 2, 1.0f }, { 5, 0.72f }, { 41, 0.35f },
    { 42, 0.7f }, { 43, 0.5f }, { 44, 0.6f },
};
const Override chamberOv[20] = {
    { 9, 1.0f }, { 10, 0.08f }, { 13, 0.08f }, { 11, 0.5f }, { 12, 0.0f }, { 14, 1.0f },
    { 15, 0.3f }, { 16, 0.3f }, { 20, 1.0f }, { 21, 0.45f }, { 22, 1.0f }, { 23, 0.3f },
    { 26, 0.28f }, { 7, 1.0f }, { 8, 1.0f }, { 2, 0.0f }, { 41, 0.75f }, { 42, 0.3f },
    { 43, 0.15f }, { 44, 0.8f },
};
const Override ambienceOv[21] = {
    { 9, 1.0f }, { 10, 0.12f }, { 13, 0.1f }, { 11, 0.35f }, { 12, 0.0f }, { 14, 1.0f },
    { 15, 0.15f }, { 16, 0.2f }, { 20, 0.0f }, { 21, 0.25f }, { 22, 1.0f }, { 23, 0.15f },
    { 26, 0.18f }, { 7, 1.0f }, { 8, 0.55f }, { 2, 1.0f }, { 5, 0.78f }, { 41, 0.05f },
    { 42, 0.9f }, { 43, 0.6f }, { 44, 0.1f },
};
// Like the plate list, this one sets 9 to 0 and omits 10 to 13. It is the only list with entries
// for 1 and 4.
const Override eternalOv[19] = {
    { 9, 0.0f }, { 14, 1.0f }, { 15, 0.3f }, { 16, 0.6f }, { 20, 0.0f }, { 21, 0.5f },
    { 22, 1.0f }, { 23, 0.3f }, { 26, 0.55f }, { 7, 0.7f }, { 8, 1.0f }, { 2, 1.0f },
    { 5, 0.6f }, { 1, 1.0f }, { 4, 0.15f }, { 41, 0.45f }, { 42, 0.85f }, { 43, 0.95f },
    { 44, 0.35f },
};
const Override sanctuaryOv[21] = {
    { 9, 1.0f }, { 10, 0.04f }, { 13, 0.12f }, { 11, 0.7f }, { 12, 0.06f }, { 14, 1.0f },
    { 15, 0.2f }, { 16, 0.35f }, { 20, 1.0f }, { 21, 0.5f }, { 22, 1.0f }, { 23, 0.3f },
    { 26, 0.3f }, { 7, 1.0f }, { 8, 1.0f }, { 2, 1.0f }, { 5, 0.5f }, { 41, 0.9f },
    { 42, 0.05f }, { 43, 0.4f }, { 44, 0.7f },
};

// The order is part of the interface: clampMode sends an invalid number to entry 0, whose null
// list goes with a count of 0. The two DIRTY modes share the lists of HALL and PLATE and differ
// from them only in colour, so an edit to hallOv or plateOv changes two modes.
const Mode kModes[kModeCount] = {
    { "CLOUD", nullptr, 0, { 0.0f, 1, 0.0f, false } },
    { "ROOM", roomOv, (int) (sizeof (roomOv) / sizeof (roomOv[0])), { 0.0f, 1, 0.0f, false } },
    { "PLATE", plateOv, (int) (sizeof (plateOv) / sizeof (plateOv[0])), { 0.0f, 1, 0.0f, false } },
    { "HALL", hallOv, (int) (sizeof (hallOv) / sizeof (hallOv[0])), { 0.0f, 1, 0.0f, false } },
    { "CHAMBER", chamberOv, (int) (sizeof (chamberOv) / sizeof (chamberOv[0])), { 0.0f, 1, 0.0f, false } },
    { "AMBIENCE", ambienceOv, (int) (sizeof (ambienceOv) / sizeof (ambienceOv[0])), { 0.0f, 1, 0.0f, false } },
    { "ETERNAL", eternalOv, (int) (sizeof (eternalOv) / sizeof (eternalOv[0])), { 0.0f, 1, 0.0f, false } },
    { "DIRTY HALL", hallOv, (int) (sizeof (hallOv) / sizeof (hallOv[0])), { 12.0f, 1, 9000.0f, true } },
    { "DIRTY PLATE", plateOv, (int) (sizeof (plateOv) / sizeof (plateOv[0])), { 12.0f, 1, 11000.0f, true } },
    { "SANCTUARY", sanctuaryOv, (int) (sizeof (sanctuaryOv) / sizeof (sanctuaryOv[0])), { 10.0f, 2, 7000.0f, true } },
};
} // namespace ReverbModes

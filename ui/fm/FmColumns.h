#pragma once

/** Where the FM page's columns fall for its size: the cards place their controls from it. */
struct FmColumns
{
    int W = 0, H = 0;
    /** How much narrower the bank column is than the body's (0 to 110). */
    int d = 0;
    /** The width laid out (at least the least width) and the middle column's limit (at most 1468). */
    int Wc = 0, Q = 0;
    /** The left edge of the middle column and the top of the lower row less 64. */
    int c = 0, I = 0;
};

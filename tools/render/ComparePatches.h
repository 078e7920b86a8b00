#pragma once

class OndavellProcessor;

/** Patches the comparison scripts ask of the renderer, so that a peer and we play like sounds. */
namespace ComparePatches
{
/** --two-saws: synth layer 1 with oscillators 1 and 2 both saws (osc 2 a few cents sharp, the same
    level) into the ladder low-pass with some resonance, the amplitude ADSR at its defaults. */
void twoSaws (OndavellProcessor& processor);
} // namespace ComparePatches

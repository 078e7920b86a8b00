#pragma once

class MidiPageEditor;
class OndavellEditor;

/** Fills the MIDI page's take and save callbacks with the whole-instrument service's: the take
    file of a slot of the current preset (only inside the MIDI folder, never another preset's or
    a downloaded take), the written take referenced and rendered again, and the previews of the
    takes that use a saved MIDI file rendered again. Fills the takes panel's editor callbacks:
    the current preset, playing and rendering previews through the bank panel (unavailable
    while the editor holds none) and saving the preset under a name asked for. Thread: message. */
void connectMidiPage (MidiPageEditor&, OndavellEditor&);

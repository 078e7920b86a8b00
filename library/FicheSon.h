#pragma once
#include "library/DemoTakes.h"
#include <juce_core/juce_core.h>

/** What the front panel's poster shows of one whole-instrument preset, read from its files: the
    pack (Packs.xml beside it), the sidecar's description, tags and framing, the cover file, the
    expressions the sound answers ("responds to") and the demo takes offered.
    A plain value; `lire` reads everything afresh. Thread: message or worker (file I/O). */
struct FicheSon
{
    juce::File preset;
    juce::String ligneTags, description, pack;
    bool repondPression = false, repondPitchbend = false, repondCc74 = false;
    /** Framing of the cover: the crop's top-left in fractions of the picture, and its zoom. */
    float cadrageX = 0.5f, cadrageY = 0.27f, zoom = 0.5f;
    juce::File pochette;
    juce::int64 datePochette = 0, dateMeta = 0;
    /** The takes offered (at most three MIDI files) and their slots 0..4; the lengths of the
        five takes, for the take menu. */
    juce::Array<juce::File> prises;
    juce::Array<int> slotsPrises;
    EtatPrises etatPrises;

    /** Reads the poster data of a preset; an empty file gives the empty poster. */
    static FicheSon lire (const juce::File& preset);

    /** The sidecar's comment with CR and LF turned into spaces, trimmed, runs of spaces collapsed. */
    static juce::String nettoyerDescription (const juce::String& comment);
    /** The first three distinct canonical tags (ignoring case) of a tag list, upper-cased and
        joined by " · ". */
    static juce::String ligneDeTags (const juce::String& tags);
    /** Sets the "responds to" flags from a preset document, recursively: a non-zero attribute named
        "...Pressure", "...Cc74" or "...Pitchbend"; a sample or SoundFont file also follows bends. */
    void parcourir (const juce::XmlElement& element);
    /** The cover picture: Images/<name>.jpg|.jpeg|.png, else the pack's Images/Banks/<pack>.*;
        an empty file when none. */
    static juce::File fichierPochette (const juce::File& preset);
    /** The pack of a preset from Packs.xml beside it (empty when none). */
    static juce::String packDe (const juce::File& preset);
    /** The modification time of a file in ms, 0 when it does not exist as a file. */
    static juce::int64 dateDe (const juce::File& f);

    /** The takes offered for a preset (EtatPrises::lecteurs) and their slots. */
    static juce::Array<juce::File> prisesDe (const EtatPrises& etat, juce::Array<int>& slots);
    /** The take menu's text of slot k: "Take 2  ·  1:05", "Take 2  (none)" (no file) or
        "Take 2  (empty)" (a file without notes). */
    static juce::String texteMenuPrise (int slot, const EtatPrise& prise);
    /** Whole seconds as m:ss (7 s is 0:07, 750 s is 12:30); negative reads as 0. */
    static juce::String minutesSecondes (double secondes);
};

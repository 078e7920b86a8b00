#include "ui/front/Aide.h"

namespace Aide
{
const std::vector<Entree>& toutes()
{
    // The rows written so far, in table order; a key without a row is explained from the
    // control's own caption and tooltip by the help panel.
    static const std::vector<Entree> table {
        { "phys_malletStiff",
          "HARDNESS (strike)",
          "Chooses what strikes: FELT, YARN, RUBBER or WOOD, from soft to hard.",
          "Soft is round and dark, like a felt mallet on a marimba. Hard is bright and clicky, like a wooden stick on a xylophone.",
          {} },
        { "phys_noiseColor",
          juce::CharPointer_UTF8 ("COLOR (rub · blow)"),
          "Sets where the noise sits, from low to high.",
          "Low is a dull rumble. High is a bright hiss.",
          "What COLOR does depends on FILTER (LP, BP or HP)." },
        { "phys_aOn",
          "ON (object A)",
          "Turns this object on or off.",
          "With one object off you hear the other one alone.",
          {} },
        { "phys_aHit",
          "POINT (object A)",
          "Where the object is struck or bowed, from the centre to the edge.",
          "The centre is full and hollow. The edge is thin and bright, like plucking a guitar near the bridge.",
          "Does nothing on a PIPE. On a keyboard without MPE, SLIDE > POINT still moves it a little." },
        { "phys_bodySympa",
          "SYMP (body)",
          "Adds sympathetic strings: open strings that ring when you play their notes.",
          "A soft halo around the notes, like the open strings of a violin or the taraf of a sitar.",
          juce::CharPointer_UTF8 ("Their tuning is in the ⋯ panel next to the body.") },
        { "phys_type_pipe",
          "PIPE (object type)",
          "The object is a pipe closed at one end.",
          "Hollow and woody, like a clarinet.",
          "The bow and POINT do not work on a PIPE." },
        { "phys_link_driven",
          "DRIVEN BY A (A and B)",
          "Only A is played, and A makes B ring.",
          "Like a string on a body: A gives the note, B colours it.",
          "Needs both objects on." },
        { "flute_windJet",
          "JET (the jet)",
          "The length of the air jet, from the lips to the edge.",
          "Long plays the note you press, round and a little veiled. Shorter makes the flute jump to the octave, like a flutist tightening the lips.",
          "Above 0.70 you hear the note you play. Around 0.20 to 0.40 you hear the octave; lower, the twelfth. In between, the pitch is not steady and can sound out of tune." },
        { "flute_kind_shakuhachi",
          "SHAKUHACHI (flute)",
          "A Japanese end-blown bamboo flute, with a notch.",
          "Breathy and woody, with a dark top.",
          "No keys: KEY CLICKS is greyed out." },
        { "brass_windJet",
          "LIPS (the lips)",
          "The tension of the lips.",
          "Loose darkens the tone and lets it sag a hair; tight brightens it and pushes it a hair up.",
          "The note stays in tune over the whole travel (a few cents either way): LIPS is mostly colour, not pitch." },
        { "brass_windBend",
          juce::CharPointer_UTF8 ("PITCH BEND › TUBE (bend)"),
          "How much of the pitch bend the tube follows. The lips always follow all of it.",
          "1 bends cleanly, like a synth. Lower, the valves hold the tube: the note bends less and less, wobbles more and more as the lips leave the tube's note, then breaks to another note, like a real trumpet pushed too far.",
          "0.4 to 0.6 for a real trumpet. A trombone always follows (its slide moves)." },
        { "brass_windGrit",
          "GRIT (the horn)",
          "Grain: a soft drive, plus a little breath that follows the wave, like the buzz of the lips.",
          "At 0 it is clean. It starts at 0.25: a little grain, a little buzz.",
          "Too much GRIT flattens your dynamics." },
    };
    return table;
}

const Entree* chercher (const juce::String& cle)
{
    auto exact = [] (const juce::String& k) -> const Entree*
    {
        for (const auto& e : toutes())
            if (k == e.cle)
                return &e;
        return nullptr;
    };
    if (const auto* e = exact (cle))
        return e;
    // Object B's controls have no rows of their own: they show object A's.
    if (cle.startsWith ("phys_b"))
        return exact ("phys_a" + cle.substring (6));
    return nullptr;
}
} // namespace Aide

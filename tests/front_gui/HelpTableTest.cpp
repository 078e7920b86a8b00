// The whole help table: its rows in order with their families and sections, the rows whose
// texts are fixed word for word, the look-up's edge cases, and every knob's range ending made
// from the parameter's descriptor.
#include "ui/front/Aide.h"
#include "ui/front/HelpRows.h"
#include "ui/bricks/PhysiqueUI.h"
#include "engines/physical/PhysiqueParams.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
// The expected key of each row, by position: entry 0 is row 1. A row added, removed or moved in
// the table needs the same change here, along with the total and the family and section counts
// below.
const char* const order[] {
    "phys_malletLevel", "phys_malletStiff", "phys_malletNoise", "phys_malletVel", "phys_pickupBark",
    "phys_pickupVoicing", "phys_bowLevel", "phys_bowForce", "phys_bowSpeed", "phys_bowGrain", "phys_bowPress",
    "phys_bowAttack", "phys_bowRelease", "phys_bowAccent", "phys_noiseLevel", "phys_noiseColor",
    "phys_noiseSustain", "phys_noiseAttack", "phys_noiseDecay", "phys_noiseRelease", "phys_aOn",
    "phys_aMaterial", "phys_aTone", "phys_aHit", "phys_aShape", "phys_aLevel", "phys_aDecay", "phys_aTune",
    "phys_aFine", "phys_aIrreg", "phys_aStiff", "phys_aBeat", "phys_bodySize", "phys_bodyMaterial", "phys_bodyMix", "phys_bodySympa",
    "phys_bodyGrain",
    "phys_toneWarm", "phys_toneNasal", "phys_toneAir", "phys_toneBridge", "phys_sympTuning", "phys_sympRoot",
    "phys_sympCount", "phys_sympDecay", "phys_sympBuzz", "phys_touchFinger", "phys_touchSqueak",
    "phys_touchShift", "phys_shiftChance", "phys_shift_synth", "phys_shift_samples", "phys_squeakSpeed",
    "phys_touchCreak", "phys_buzz", "phys_buzzGap", "phys_buzzTone", "phys_buzzNose", "phys_buzzNoseHz",
    "phys_balance", "phys_morph", "phys_width", "phys_release", "phys_gain", "phys_pressNoise",
    "phys_pressBright", "phys_timbreHit", "phys_playMono", "phys_playLegato", "phys_glide", "phys_bowStroke",
    "phys_bowChange", "phys_vibDepth", "phys_vibRate", "phys_vibDelay", "phys_outCutoff", "phys_outReso",
    "phys_outLevel", "phys_type_string", "phys_type_skin", "phys_type_bar", "phys_type_tunedbar",
    "phys_type_plate", "phys_type_pipe", "phys_type_capture", "phys_madeof", "phys_link_struck", "phys_link_driven", "phys_body_none",
    "phys_body_violin", "phys_body_viola", "phys_body_cello", "phys_body_bass", "phys_body_guitar",
    "phys_noisefilter_lp", "phys_noisefilter_bp", "phys_noisefilter_hp", "phys_buzz_sitar", "phys_buzz_snare",
    "phys_buzz_rivet", "phys_squeak_wound", "phys_squeak_ribbed", "phys_squeak_nylon", "phys_squeak_steel",
    "phys_squeak_bass", "phys_squeak_fret", "phys_squeak_slide", "phys_squeak_meend", "phys_squeak_pick",
    "phys_outfilter_off", "phys_outfilter_lp", "phys_outfilter_bp", "phys_outfilter_hp", "flute_windBreath",
    "flute_windAttack", "flute_windRelease", "flute_windVel", "flute_windChiff", "flute_windFlutter",
    "flute_windJet", "flute_windOffset", "flute_windMaterial", "flute_windBright", "flute_windTune",
    "flute_windFine", "flute_windNoise", "flute_windNoiseColor", "flute_windClick", "flute_gain",
    "flute_toneWarm", "flute_toneNasal", "flute_toneAir", "flute_windPress", "flute_pressBright",
    "flute_windSlideJet", "flute_playMono", "flute_playLegato", "flute_glide", "flute_vibDepth", "flute_vibRate",
    "flute_vibDelay", "flute_outCutoff", "flute_outReso", "flute_outLevel", "flute_kind_concert",
    "flute_kind_baroque", "flute_kind_shakuhachi", "flute_kind_ney", "flute_kind_pan", "flute_madeof",
    "flute_outfilter_off", "flute_outfilter_lp", "flute_outfilter_bp", "flute_outfilter_hp", "brass_windBreath",
    "brass_windAttack", "brass_windRelease", "brass_windVel", "brass_windChiff", "brass_windFlutter",
    "brass_windJet", "brass_windOffset", "brass_windMaterial", "brass_windBright", "brass_windBell",
    "brass_windTune", "brass_windFine", "brass_windBend", "brass_windNoise", "brass_windNoiseColor",
    "brass_windClick", "brass_gain", "brass_toneWarm", "brass_toneNasal", "brass_toneAir", "brass_windPress",
    "brass_pressBright", "brass_windSlideJet", "brass_playMono", "brass_playLegato", "brass_glide",
    "brass_vibDepth", "brass_vibRate", "brass_vibDelay", "brass_outCutoff", "brass_outReso", "brass_outLevel",
    "brass_kind_trumpet", "brass_kind_flugel", "brass_kind_trombone", "brass_kind_horn", "brass_kind_tuba",
    "brass_mute_open", "brass_mute_straight", "brass_mute_cup", "brass_mute_harmon", "brass_mute_wah",
    "brass_madeof", "brass_outfilter_off", "brass_outfilter_lp", "brass_outfilter_bp", "brass_outfilter_hp",
    "flute_windSlur", "flute_windScoop", "flute_windFall", "brass_windSlur", "brass_windScoop", "brass_windFall",
    "flute_windGrit", "brass_windGrit", "brass_windBody", "brass_windCrack", "brass_windHiss", "brass_crackNextNote",
    "phys_aCapSize", "phys_aCapHarmonic", "phys_aCapDouble", "phys_aCapHit", "phys_aCapCount"
};

// Takes the text in the last pair of brackets of a title: "COLOR (rub · blow)" gives "rub · blow".
// A title without brackets comes back whole, so it would show up as a section of its own and fail
// the counts.
juce::String section (const juce::String& titre)
{
    return titre.fromLastOccurrenceOf ("(", false, false).upToLastOccurrenceOf (")", false, false);
}
} // namespace

TEST (HelpTableRows, EveryRowInOrderWithItsFamilyAndSectionCounts)
{
    const auto& rows = Aide::toutes();
    // An assertion, not an expectation: the loop below indexes `order` by row number, and a longer
    // table would read past its end.
    ASSERT_EQ (rows.size(), 219u);
    // Two calls must give the very same list, not an equal copy, so that pointers to its rows can
    // be compared, as the look-up tests do.
    EXPECT_EQ (&rows, &Aide::toutes());
    // Keys are C strings, so their characters are compared rather than their addresses. The row
    // number in the message counts from 1.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_STREQ (rows[i].cle, order[i]) << "row " << i + 1;

    // Counts per family, then per section in it. A missing entry starts at zero when first
    // touched, so the loop needs no set-up.
    std::map<juce::String, std::map<juce::String, int>> sections;
    std::map<juce::String, int> families;
    for (const auto& e : rows)
    {
        // The family ends at the first underscore: "phys_type_string" belongs to "phys", not to
        // "phys_type".
        const auto family = juce::String (e.cle).upToFirstOccurrenceOf ("_", false, false);
        ++families[family];
        ++sections[family][section (e.titre)];
        EXPECT_TRUE (e.titre.isNotEmpty() && e.ligne1.isNotEmpty() && e.ligne2.isNotEmpty()) << e.cle;
    }
    // The three add up to 118 + 45 + 56 = 219, the size asserted above, so a row with any other
    // prefix would make one of them fall short.
    EXPECT_EQ (families["phys"], 118);
    EXPECT_EQ (families["flute"], 45);
    EXPECT_EQ (families["brass"], 56);
    // Read as UTF-8, as the section names cut from the titles hold this character and the map
    // compares them exactly.
    const juce::String dot (juce::CharPointer_UTF8 ("\xc2\xb7"));
    // The counts of each family's map add up to that family's total. Moving a row to another
    // section therefore changes two numbers here and leaves the total alone.
    const std::map<juce::String, int> phys { { "strike", 4 }, { "strike, pickup", 2 }, { "bow", 8 }, { "rub " + dot + " blow", 6 },
        { "object A", 17 }, { "body", 11 }, { "tone", 4 }, { "sympathetic strings", 5 }, { "also heard", 4 }, { "shift", 3 },
        { "squeak", 1 }, { "rattle", 3 }, { "rattle, SITAR", 2 }, { "mix", 4 }, { "A into B", 1 }, { "MPE", 3 }, { "play", 5 },
        { "vibrato", 3 }, { "output", 3 }, { "object type", 7 }, { "object A or B", 1 }, { "A and B", 2 },
        { "rub " + dot + " blow filter", 3 }, { "rattle kind", 3 }, { "squeak kind", 9 }, { "output filter", 4 } };
    const std::map<juce::String, int> flute { { "air", 3 }, { "tongue", 3 }, { "the jet", 2 }, { "the tube", 6 }, { "also heard", 3 },
        { "mix", 1 }, { "tone", 3 }, { "MPE", 3 }, { "play", 3 }, { "vibrato", 3 }, { "output", 3 }, { "flute", 5 },
        { "output filter", 4 }, { "between notes", 3 } };
    // The winds share many section names but not their counts: "tongue" has 3 rows for the flute
    // and 2 for the brass, which has "throat" besides.
    const std::map<juce::String, int> brass { { "air", 3 }, { "tongue", 2 }, { "throat", 1 }, { "the lips", 2 }, { "the horn", 10 },
        { "bend", 1 }, { "also heard", 3 }, { "valves", 1 }, { "mix", 1 }, { "tone", 3 }, { "MPE", 3 }, { "play", 3 }, { "vibrato", 3 },
        { "output", 3 }, { "brass", 5 }, { "mute", 5 }, { "output filter", 4 }, { "between notes", 3 } };
    // Map equality checks names and counts both ways, so a misspelt section fails twice over: as
    // one name too many and as a row missing from the right one.
    EXPECT_EQ (sections["phys"], phys);
    EXPECT_EQ (sections["flute"], flute);
    EXPECT_EQ (sections["brass"], brass);
}

TEST (HelpTableRows, TheFixedRowsAreByteExact)
{
    // An empty `l3` is itself an expectation: the row must have no third line.
    struct Case { const char *cle, *titre, *l1, *l2, *l3; };
    const Case cases[] {
        { "phys_malletStiff", "HARDNESS (strike)", "Chooses what strikes: FELT, YARN, RUBBER or WOOD, from soft to hard.",
          "Soft is round and dark, like a felt mallet on a marimba. Hard is bright and clicky, like a wooden stick on a xylophone.", "" },
        { "phys_noiseColor", "COLOR (rub \xc2\xb7 blow)", "Sets where the noise sits, from low to high.", "Low is a dull rumble. High is a bright hiss.",
          "What COLOR does depends on FILTER (LP, BP or HP)." },
        { "phys_aOn", "ON (object A)", "Turns this object on or off.", "With one object off you hear the other one alone.", "" },
        { "phys_aHit", "POINT (object A)", "Where the object is struck or bowed, from the centre to the edge.",
          "The centre is full and hollow. The edge is thin and bright, like plucking a guitar near the bridge.",
          "Does nothing on a PIPE. On a keyboard without MPE, SLIDE > POINT still moves it a little." },
        { "phys_bodySympa", "SYMP (body)", "Adds sympathetic strings: open strings that ring when you play their notes.",
          "A soft halo around the notes, like the open strings of a violin or the taraf of a sitar.",
          "Their tuning is in the \xe2\x8b\xaf panel next to the body." },
        { "phys_type_pipe", "PIPE (object type)", "The object is a pipe closed at one end.", "Hollow and woody, like a clarinet.",
          "The bow and POINT do not work on a PIPE." },
        { "phys_link_driven", "DRIVEN BY A (A and B)", "Only A is played, and A makes B ring.", "Like a string on a body: A gives the note, B colours it.",
          "Needs both objects on." },
        { "flute_windJet", "JET (the jet)", "The length of the air jet, from the lips to the edge.",
          "Long plays the note you press, round and a little veiled. Shorter makes the flute jump to the octave, like a flutist tightening the lips.",
          "Above 0.70 you hear the note you play. Around 0.20 to 0.40 you hear the octave; lower, the twelfth. In between, the pitch is not steady and can sound out of tune." },
        { "flute_kind_shakuhachi", "SHAKUHACHI (flute)", "A Japanese end-blown bamboo flute, with a notch.", "Breathy and woody, with a dark top.",
          "No keys: KEY CLICKS is greyed out." },
        { "brass_windJet", "LIPS (the lips)", "The tension of the lips.",
          "Loose darkens the tone and lets it sag a hair; tight brightens it and pushes it a hair up.",
          "The note stays in tune over the whole travel (a few cents either way): LIPS is mostly colour, not pitch." },
        { "brass_windBend", "PITCH BEND \xe2\x80\xba TUBE (bend)", "How much of the pitch bend the tube follows. The lips always follow all of it.",
          "1 bends cleanly, like a synth. Lower, the valves hold the tube: the note bends less and less, wobbles more and more as the lips leave the tube's note, then breaks to another note, like a real trumpet pushed too far.",
          "0.4 to 0.6 for a real trumpet. A trombone always follows (its slide moves)." },
        { "brass_windGrit", "GRIT (the horn)", "Grain: a soft drive, plus a little breath that follows the wave, like the buzz of the lips.",
          "At 0 it is clean. It starts at 0.25: a little grain, a little buzz.", "Too much GRIT flattens your dynamics." },
    };
    for (const auto& c : cases)
    {
        const auto* e = Aide::chercher (c.cle);
        // Needed before the fields are read. It ends the whole test at the first missing key, so
        // the cases after it are not checked in that run.
        ASSERT_NE (e, nullptr) << c.cle;
        // `toStdString` gives UTF-8, so titles and lines are compared byte for byte, including the
        // dots and arrows written as escapes in the cases.
        EXPECT_EQ (e->titre.toStdString(), c.titre);
        EXPECT_EQ (e->ligne1.toStdString(), c.l1);
        EXPECT_EQ (e->ligne2.toStdString(), c.l2);
        EXPECT_EQ (e->ligne3.toStdString(), c.l3);
    }
}

TEST (HelpTableRows, LookUpFallsBackFromBToAOnlyWhenTheKeyHasNoRow)
{
    EXPECT_EQ (Aide::chercher ("phys_bTune"), Aide::chercher ("phys_aTune"));
    // These keys start with "phys_b" too but have nothing to do with object B. The exact key must
    // be tried first: swapping the letter at once would turn "phys_bowLevel" into "phys_aowLevel",
    // which has no row.
    ASSERT_NE (Aide::chercher ("phys_bowLevel"), nullptr);
    EXPECT_STREQ (Aide::chercher ("phys_bowLevel")->cle, "phys_bowLevel");
    EXPECT_STREQ (Aide::chercher ("phys_bodySize")->cle, "phys_bodySize");
    // The first key fails even after the fallback, as "phys_aCapKey" is no row either. The others
    // are a wrong case and cut-off keys, which must not match the longer keys they begin.
    for (const char* none : { "phys_bCapKey", "phys_MALLETLEVEL", "phys_malletLev", "flute_kind", "brass_mute_" })
        EXPECT_EQ (Aide::chercher (none), nullptr) << none;
}

TEST (HelpTableRows, EveryKnobEndsWithItsRangeAsTheKnobShowsIt)
{
    // Buttons and menus bound to a parameter, and rows whose texts are fixed, carry no range.
    const juce::StringArray withoutRange { "aOn", "playMono", "playLegato", "sympTuning", "malletStiff", "noiseColor", "aHit", "bodySympa",
                                        "windJet", "windBend", "windGrit" };
    // Counts the rows that carry a range, for the check after the loops.
    int knobs = 0;
    for (const auto* part : { &HelpRows::objects(), &HelpRows::winds(), &HelpRows::objectsCapture() })
        for (const auto& l : *part)
        {
            // Drops the family, as a parameter's name does not hold it: "flute_windJet" and
            // "brass_windJet" both give "windJet" and so share one descriptor.
            const auto id = juce::String (l.cle).fromFirstOccurrenceOf ("_", false, false);
            // A negative index means that no parameter has this name, as for a row that explains
            // one choice of a menu.
            const int i = PhysiqueParams::indexDe (id);
            // The list goes by parameter name, which the families share, so one row needs an
            // exception. For "flute_windGrit" the list says yes but the second half says no, so it
            // keeps its range; "brass_windGrit" is fixed word for word and has none.
            const bool fixed = withoutRange.contains (id) && ! (juce::String (l.cle) == "flute_windGrit");
            // Checked both ways: a knob's row that lacks its range fails, and so does a button,
            // menu or fixed row that claims one.
            EXPECT_EQ (l.hasRange, i >= 0 && ! fixed) << l.cle;
            if (! l.hasRange)
                continue;
            ++knobs;
            const auto& d = PhysiqueParams::desc (i);
            // Built with the formatter and the limits of the parameter itself, so a changed limit
            // or unit changes both sides together. A parameter shown as 0 at its lowest and 1 at
            // its highest gives " From 0 to 1."
            const auto ending = " From " + PhysiqueUI::formater (i, (float) d.minimum) + " to " + PhysiqueUI::formater (i, (float) d.maximum) + ".";
            // Looks the row up in the finished table, not in the part being walked, because the
            // range has to be in the text that is shown. Only the end is compared; the description
            // before it is free.
            EXPECT_TRUE (Aide::chercher (l.cle)->ligne2.endsWith (ending)) << l.cle << ": " << Aide::chercher (l.cle)->ligne2;
        }
    // A floor, so the loops cannot pass by finding almost no row with a range. At least 121 are
    // needed; the exact number is left open so that a knob can be added.
    EXPECT_GT (knobs, 120);
}

/*
 * Feeds hand-filled Son records and seeded juce::Random generators to a writer of preset names,
 * descriptions and playing notes. The kind of sound is taken from the ticked type or else from the
 * values, and it decides which words and tips can come up. Calls that share a generator also share
 * its state, so fixed texts depend on the seed and on the order of the calls. Where the draw is
 * left open, the tests repeat it and check the result against a closed set of answers.
 */
#include "state/naming/RedacteurHorsLigne.h"
#include <gtest/gtest.h>

namespace
{
using Redacteur808::Son;

// No type is set and the remaining values stay at their defaults, so the kind works out as 808
// until a test changes the type or the unison.
Son synth808 (const juce::String& formes)
{
    Son s;
    s.synthTrouve = true;
    s.formes = formes;
    s.filtreHz = 1000.0f;   // neither dark nor open: no tone word
    return s;
}

juce::StringArray lines (const juce::String& text)
{
    return juce::StringArray::fromLines (text);
}

bool startsWithAny (const juce::String& text, const juce::StringArray& options)
{
    for (const auto& o : options)
        if (text.startsWith (o))
            return true;
    return false;
}
} // namespace

TEST (OfflineWriter, KindFollowsTheTickedTypeThenTheValues)
{
    struct Case { const char* why; Son son; const char* kind; };
    // Four voices spread by 12 are enough for a Reese with no type ticked.
    Son reese; reese.unisson = 4; reese.ecartUnisson = 12.0f;
    // The attack is slower and the sustain higher than in the Pad record below, yet the kind stays
    // 808: a pitch drop outranks a slow attack.
    Son dive; dive.pitch = 12.0f; dive.attack = 0.5f; dive.sustain = 0.8f;
    Son pad; pad.attack = 0.15f; pad.sustain = 0.4f;
    Son pluck; pluck.decay = 0.3f; pluck.sustain = 0.1f;
    // Copied from the Reese record to show that a ticked type wins over the values, even a type
    // that has no word tables.
    Son typed = reese; typed.type = "Flute";
    const Case cases[] = { { "defaults", Son {}, "808" }, { "wide unison", reese, "Reese" }, { "pitch drop", dive, "808" },
                           { "slow attack", pad, "Pad" }, { "short decay", pluck, "Pluck" }, { "ticked type", typed, "Flute" } };
    for (const auto& c : cases)
        EXPECT_EQ (c.son.genre(), c.kind) << c.why;
}

TEST (OfflineWriter, PickOfAnEmptyListStillDraws)
{
    // Both generators start from one seed. Picking from an empty list must advance `a` by one
    // step, as the single nextInt (5) does for `b`; the bound 5 has no influence on the state that
    // follows. If an empty list skipped its draw, the later choices for a given seed would shift.
    juce::Random a (77), b (77);
    EXPECT_EQ (Redacteur808::detail::pick (a, {}), "");
    b.nextInt (5);
    EXPECT_EQ (a.nextInt(), b.nextInt());
    EXPECT_TRUE (Redacteur808::autres::vocab ("lead").adjectifs.isEmpty());   // exact case only
    EXPECT_EQ (Redacteur808::autres::vocab ("Pad").noms.size(), 14);
}

TEST (OfflineWriter, GoldenTextsForFixedSeeds)
{
    Son keys; keys.type = "Keys"; keys.synthTrouve = true; keys.formes = "sinus"; keys.decay = 2.0f; keys.release = 2.0f;
    keys.filtreHz = 500.0f; keys.unisson = 2;
    // The values can be traced in the texts below: a drop of 20 over 30 ms gives "snappy deep
    // pitch dive", the drive of 3 "heavily saturated", the glide the legato tip, and the effect
    // name is quoted as it stands.
    Son slide = synth808 ("scie"); slide.pitch = 20.0f; slide.chuteMs = 30.0f; slide.glideMs = 120.0f; slide.drive = 3.0f;
    slide.decay = 2.0f; slide.sustain = 0.6f; slide.effets = "Cloud Seed";

    // One generator runs through nom, description and notes in this order. Swapping the calls, or
    // adding a draw inside one of them, changes the texts that come after.
    juce::Random r (20261217);
    EXPECT_EQ (Redacteur808::nom (keys, r, {}), "Stereo Keys");
    EXPECT_EQ (Redacteur808::description (keys, r), "A warm, lush sine keyboard sound with a long, ringing decay, fading into a long tail. "
              "Unison voices spread it wide across the stereo field. Play voicings and let it carry the harmony.");
    EXPECT_EQ (Redacteur808::notes (keys, r), "- Spread the chord across both hands for a fuller sound.\n"
              "- Sidechain it lightly to the kick so the groove breathes.");

    // A fresh generator makes this group independent of how many draws the Keys texts used.
    juce::Random q (42);
    EXPECT_EQ (Redacteur808::nom (slide, q, {}), "808 Pressure");
    EXPECT_EQ (Redacteur808::description (slide, q), "A heavily saturated saw-based 808 with a snappy deep pitch dive and a long sustained tail. "
              "Cloud Seed adds extra character. Built for melodic trap and late-night sessions.");
    EXPECT_EQ (Redacteur808::notes (slide, q), "- Play it legato: overlap two notes to trigger the slide.\n"
              "- Long tail: leave space between notes, or shorten the release for fast patterns.\n"
              "- Saturation makes it read on small speakers; pull the drive back if it masks the kick.");
}

TEST (OfflineWriter, DefaultsGiveOneOfTheTwoFixed808Sentences)
{
    // A default record has no synth found and so no detail to describe. Forty draws from one
    // generator give both sentences a chance to appear.
    juce::Random r (3);
    for (int i = 0; i < 40; ++i)
    {
        const auto d = Redacteur808::description (Son {}, r);
        EXPECT_TRUE (d == "A hard-hitting 808 built for modern trap." || d == "A heavy trap 808, ready to drop under your drums.") << d;
    }
}

TEST (OfflineWriter, BassAndReeseUseThe808TablesWithTheirOwnNoun)
{
    auto bass = synth808 ("sinus"); bass.type = "Bass";
    // Left without a type on purpose: the unison values alone must lead to the "reese bass" noun.
    auto reese = synth808 ("carre"); reese.unisson = 4; reese.ecartUnisson = 12.0f;
    // The whole set of tips open to this bass, including the two that apply because it has neither
    // glide nor added drive.
    const juce::StringArray tips808 { "No glide on this one: add Glide for 808 slides.",
        "Add some drive or saturation to make it audible on phone speakers.",
        "Tune the root note to your track's key before anything else.", "Sidechain it to the kick for extra knock.",
        "Keep it mono below 120 Hz for a solid low end.", "Check the low end on headphones and a small speaker." };
    juce::StringArray reeseFirstWords;
    juce::Random r (11);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_TRUE (Redacteur808::description (bass, r).contains (" bass."));
        EXPECT_TRUE (Redacteur808::description (reese, r).contains (" reese bass."));
        // substring (2) drops the "- " in front of the tip.
        for (const auto& line : lines (Redacteur808::notes (bass, r)))
            EXPECT_TRUE (tips808.contains (line.substring (2))) << line;
        // Keeps the first word of each drawn name. Over 200 draws the four words expected below
        // should all turn up, whatever their order.
        reeseFirstWords.addIfNotAlreadyThere (Redacteur808::nom (reese, r, {}).upToFirstOccurrenceOf (" ", false, false));
    }
    for (auto* w : { "Reese", "Wide", "Growl", "Boxy" })
        EXPECT_TRUE (reeseFirstWords.contains (w)) << w;
    EXPECT_FALSE (reeseFirstWords.contains ("Neon"));   // a Lead word never comes up for the 808 family
}

TEST (OfflineWriter, TakenNamesAreRefusedIgnoringCaseThenADigitIsAdded)
{
    // A kind without tables and values that add no pool word: the only names are " " and "The  ".
    Son flute; flute.type = "Flute"; flute.filtreHz = 1000.0f;
    juce::Random r (5);
    for (int i = 0; i < 30; ++i)
    {
        // "the  " also blocks "The  " because case is ignored, so both possible names are taken
        // and a digit from 2 to 9 has to settle it.
        const auto n = Redacteur808::nom (flute, r, { " ", "the  " });
        ASSERT_TRUE (n.startsWith (" ") || n.startsWith ("The  ")) << "[" << n << "]";
        const auto digit = n.getLastCharacter();
        EXPECT_TRUE (digit >= '2' && digit <= '9') << n;
        EXPECT_EQ (n[n.length() - 2], ' ');
    }
    // With one name free again, that name must come back without a digit, whatever state the loop
    // left the generator in.
    EXPECT_EQ (Redacteur808::nom (flute, r, { " " }), "The  ");
}

TEST (OfflineWriter, AKindWithoutTablesIsCalledSound)
{
    Son flute; flute.type = "Flute"; flute.filtreHz = 1000.0f;
    juce::Random r (9);
    EXPECT_EQ (Redacteur808::description (flute, r), "A sound made for modern trap and R&B. Made for modern trap and R&B.");
    // A waveform and a 10 ms attack are now known, so the first sentence gains "saw" and one of
    // two phrases for a fast start. The draw chooses between them, hence the two accepted texts.
    flute.synthTrouve = true; flute.formes = "scie"; flute.attack = 0.01f;
    const auto d = Redacteur808::description (flute, r);
    EXPECT_TRUE (d == "A saw sound that speaks right away. Made for modern trap and R&B."
                 || d == "A saw sound with an instant attack. Made for modern trap and R&B.") << d;
    const juce::StringArray generic { "Tune it to your track's key before anything else.",
        "Sidechain it lightly to the kick so the groove breathes.", "Check it in mono: it should still hold up.",
        "Leave room for the vocal: cut a little around 2 to 4 kHz if they clash." };
    const auto only = lines (Redacteur808::notes (flute, r));   // one candidate: one line
    ASSERT_EQ (only.size(), 1);
    EXPECT_TRUE (generic.contains (only[0].fromFirstOccurrenceOf ("- ", false, false))) << only[0];
}

TEST (OfflineWriter, NotesHaveTwoOrThreeDifferentLines)
{
    // Both records carry several marked values, so there are enough candidate tips for at least
    // two lines; the flute above, with fewer, gets one.
    Son pad; pad.type = "Pad"; pad.synthTrouve = true; pad.attack = 0.5f; pad.release = 2.0f;
    auto slide = synth808 ("sinus"); slide.glideMs = 100.0f; slide.pitch = 14.0f;
    juce::Random r (1);
    for (const auto& son : { pad, slide })
        for (int i = 0; i < 100; ++i)
        {
            const auto text = Redacteur808::notes (son, r);
            auto l = lines (text);
            EXPECT_TRUE (l.size() == 2 || l.size() == 3) << text;
            for (const auto& line : l)
                EXPECT_TRUE (line.startsWith ("- ")) << text;
            // The count is taken before duplicates are removed. An unchanged size afterwards
            // proves that no tip was drawn twice.
            const auto n = l.size();
            l.removeDuplicates (false);
            EXPECT_EQ (l.size(), n) << text;
        }
}

TEST (OfflineWriter, TheArticleFollowsTheFirstLetter)
{
    juce::StringArray starts;
    juce::Random r (21);
    // Cuts the description just after its first " 808", which leaves the article, the adjective
    // and the noun.
    for (int i = 0; i < 200; ++i)
        starts.addIfNotAlreadyThere (Redacteur808::description (synth808 ("scie"), r).upToFirstOccurrenceOf (" 808", true, false));
    // The openings arrive in draw order, so they are sorted before comparing. A space sorts before
    // "n", which puts "An edgy" last.
    starts.sort (false);
    EXPECT_EQ (starts, juce::StringArray ({ "A gritty saw 808", "A saw-based 808", "An edgy saw 808" }));
}

TEST (OfflineWriter, APadWithAWavetableNamesItInTheSecondSentence)
{
    Son pad; pad.type = "Pad"; pad.synthTrouve = true; pad.formes = "wavetable"; pad.wavetable = "Glass Choir";
    pad.attack = 0.1f; pad.filtreHz = 1000.0f;
    juce::Random r (8);
    for (int i = 0; i < 20; ++i)
    {
        const auto d = Redacteur808::description (pad, r);
        // Everything after the first ". ", so the wavetable's name has to open the second sentence
        // and cannot satisfy the check from the first.
        const auto second = d.fromFirstOccurrenceOf (". ", false, false);
        EXPECT_TRUE (startsWithAny (second, { "Built on the Glass Choir wavetable.", "Its tone comes from the Glass Choir wavetable." })) << d;
        EXPECT_TRUE (d.startsWith ("A wavetable ")) << d;
    }
}

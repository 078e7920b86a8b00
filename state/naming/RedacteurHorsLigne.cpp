/*
 * Turns the measured values of a sound into English text by comparing them with thresholds and
 * drawing among the words each threshold allows. nom, description and notes first ask Son::genre
 * for the kind, then famille808 sends them either to the 808 tables or to the tables that
 * autres::vocab gives for that kind. The same small predicates on Son serve all three, so name,
 * description and tips agree on whether a sound is long, short or saturated. The number and order
 * of draws are part of the result: adding, removing or moving one changes what a given seed
 * yields.
 */
#include "state/naming/RedacteurHorsLigne.h"

namespace Redacteur808
{
namespace
{
// These arrays are built during static initialisation, so code that runs in another source file's
// static initialisers cannot count on them being filled yet. Once built they are only read.
const juce::StringArray adjectifs808 { "Dark", "Cold", "Heavy", "Toxic", "Lethal", "Smoky", "Midnight", "Ghost", "Wicked",
    "Grimy", "Frozen", "Savage", "Hollow", "Molten", "Velvet", "Chrome", "Iced", "Street", "Deep", "Dirty", "Crooked",
    "Silent", "Hazy", "Rogue", "Sinister", "Violet", "Onyx", "Obsidian", "Night", "Black", "Loud", "Raw", "Cursed",
    "Bulletproof" };
const juce::StringArray noms808 { "Boom", "Drop", "Knock", "Rumble", "Thump", "Trunk", "Block", "Vault", "Plug", "Drip",
    "Grave", "Smoke", "Ice", "Wraith", "Reaper", "Phantom", "Riot", "Venom", "Omen", "Pressure", "Motion", "Shadow",
    "Tremor", "Quake", "Engine", "Havoc", "Oath", "Rituals", "Syndicate", "Alley", "Basement", "Rooftop", "Highway",
    "Getaway", "Hustle", "Crown" };
// "808" stands twice so it comes up twice as often as each other tail.
const juce::StringArray queues808 { "808", "808", "Sub", "Bass", "Boom", "Low" };

const juce::StringArray fermetures808 { "Made for hard-hitting trap beats.", "Sits right under rolling hi-hats.",
    "Perfect for drill and dark trap.", "Tuned to lock in with your kick.", "Ready for the drop.",
    "Big enough for club systems, clean enough for phone speakers.",
    "Built for melodic trap and late-night sessions." };

const juce::StringArray conseilsGeneriques808 { "Tune the root note to your track's key before anything else.",
    "Sidechain it to the kick for extra knock.", "Keep it mono below 120 Hz for a solid low end.",
    "Check the low end on headphones and a small speaker." };
const juce::StringArray conseilsGeneriques { "Tune it to your track's key before anything else.",
    "Sidechain it lightly to the kick so the groove breathes.", "Check it in mono: it should still hold up.",
    "Leave room for the vocal: cut a little around 2 to 4 kHz if they clash." };

// Either source of drive is enough. The default record, with drive 1 and no distortion, does not
// count as saturated.
bool estSature (const Son& s)   { return s.drive >= 2.0f || s.distortionDrive > 0.0f; }
// Cannot be true together with estCourt: this one needs a decay of at least 1.5 s, the other one
// below 0.6 s. A decay of 1 s is neither, and the texts then say nothing about length.
bool estLong (const Son& s)     { return s.decay >= 1.5f && s.sustain >= 0.4f; }
// The test for a decay above zero keeps a record still holding its default of 0 from passing as a
// short sound.
bool estCourt (const Son& s)    { return s.decay > 0.0f && s.decay < 0.6f && s.sustain < 0.3f; }
bool estReese (const Son& s)    { return s.unisson >= 3 && s.ecartUnisson >= 10.0f; }
// Besides an empty name, the exact spellings "aucun" and "None" count as no effect, so they do not
// end up in a sentence.
bool effetNomme (const Son& s)  { return s.effets.isNotEmpty() && s.effets != "aucun" && s.effets != "None"; }

bool commenceParVoyelle (const juce::String& text, bool anyCase)
{
    // An empty text yields the terminating null here, which is no vowel, so article answers "A ".
    // The choice goes by the first letter and not by its sound; words added to the tables that can
    // open a phrase have to suit that.
    const auto c = text[0];
    const auto lower = anyCase ? juce::CharacterFunctions::toLowerCase (c) : c;
    return lower == 'a' || lower == 'e' || lower == 'i' || lower == 'o' || lower == 'u';
}

juce::String article (const juce::String& text, bool anyCase)
{
    return commenceParVoyelle (text, anyCase) ? "An " : "A ";
}

/** The extra first words that the sound's values call for, in table order. */
juce::StringArray reserveDePremiersMots (const Son& s, bool famille)
{
    // The rules are independent and add up, so a short, saturated 808 gets nine words to draw
    // from. Each word weighs the same, which gives a rule with more words a larger share. When no
    // rule applies the pool stays empty and the callers use their adjective table.
    juce::StringArray pool;
    if (famille)
    {
        if (s.glideMs >= 80.0f)            pool.addArray ({ "Slide", "Glide", "Slider", "Drift" });
        if (estSature (s))                 pool.addArray ({ "Crushed", "Distorted", "Blown", "Saturated", "Burnt" });
        if (estLong (s))                   pool.addArray ({ "Endless", "Long", "Sustained", "Eternal" });
        if (estCourt (s))                  pool.addArray ({ "Tight", "Short", "Punch", "Snap" });
        if (s.pitch >= 12.0f)              pool.addArray ({ "Dive", "Falling", "Freefall" });
        if (s.filtreHz < 700.0f)           pool.addArray ({ "Muffled", "Underground", "Buried" });
        if (s.formes == "sinus")           pool.addArray ({ "Clean", "Pure", "Smooth" });
        if (s.formes == "scie")            pool.addArray ({ "Gritty", "Jagged", "Razor" });
        if (s.formes == "carre")           pool.addArray ({ "Boxy", "Square", "Hollow" });
        if (estReese (s))                  pool.addArray ({ "Reese", "Wide", "Growl" });
    }
    else
    {
        if (estSature (s))                 pool.addArray ({ "Crushed", "Fuzzy", "Dirty", "Burnt" });
        if (s.filtreHz < 700.0f)           pool.addArray ({ "Muffled", "Dusky", "Dim" });
        if (s.filtreHz > 2500.0f)          pool.addArray ({ "Bright", "Shimmer", "Sparkling" });
        if (s.release >= 1.5f || estLong (s)) pool.addArray ({ "Endless", "Drifting", "Lingering" });
        if (estCourt (s))                  pool.addArray ({ "Short", "Snappy", "Tight" });
        if (s.unisson > 1)                 pool.addArray ({ "Wide", "Stereo", "Lush" });
        if (s.glideMs >= 80.0f)            pool.addArray ({ "Gliding", "Sliding" });
    }
    return pool;
}

juce::String candidat808 (const juce::StringArray& pool, juce::Random& r)
{
    using detail::pick;
    // An empty pool skips the nextFloat draw altogether, so whether a sound has a pool also shifts
    // every later draw. Three of the five shapes below use premier, which puts a pool word in
    // about 0.5 x 3/5 = 30 % of the candidates.
    const bool dePool = ! pool.isEmpty() && r.nextFloat() < 0.5f;
    const auto premier = pick (r, dePool ? pool : adjectifs808);
    // The five shapes are equally likely. premier is drawn before the shape is known, so the two
    // shapes that leave it out have still moved the generator on.
    switch (r.nextInt (5))
    {
        case 0:  return premier + " " + pick (r, noms808);
        case 1:  return premier + " " + pick (r, queues808);
        // The noun is drawn in a statement of its own because C++ leaves the order of two calls
        // inside one + expression open; with both picks in one expression, the same seed could
        // give different names on different compilers.
        case 2:  { const auto n = pick (r, noms808); return n + " " + pick (r, queues808); }
        case 3:  { const auto n = pick (r, noms808); return premier + " " + n + " " + pick (r, queues808); }
        default: return "808 " + pick (r, noms808);
    }
}

juce::String candidatAutre (const juce::StringArray& pool, const autres::Vocab& v, juce::Random& r)
{
    using detail::pick;
    // Pool words are a little rarer than for the 808 family: 0.4 here, and three of the four
    // shapes keep premier, so again about 30 % of the candidates carry one.
    const bool dePool = ! pool.isEmpty() && r.nextFloat() < 0.4f;
    const auto premier = pick (r, dePool ? pool : v.adjectifs);
    switch (r.nextInt (4))
    {
        case 0:  return premier + " " + pick (r, v.noms);
        // This shape sets premier aside and draws afresh from the plain adjectives, so it never
        // shows a word that only the pool has.
        case 1:  { const auto autre = pick (r, v.adjectifs); return autre + " " + pick (r, v.noms); }
        case 2:
        {
            const auto second = pick (r, v.adjectifs);
            const auto n = pick (r, v.noms);
            // premier and second can be the same word, since both may come from v.adjectifs. The
            // word is then written once, giving "Glass Bell" and not "Glass Glass Bell". Both
            // draws are already done, so the generator moves equally in either case.
            return second == premier ? premier + " " + n : premier + " " + second + " " + n;
        }
        default: return "The " + premier + " " + pick (r, v.noms);
    }
}

juce::String motOscillateur808 (const juce::String& formes, juce::Random& r)
{
    using detail::pick;
    // Each phrase has to read well between an article or a tone word and the noun, as in "A pure
    // sine 808". Noise, "autre" and an empty shape fall through to "synthesized" without a draw.
    if (formes == "sinus")     return pick (r, { "clean sine", "pure sine", "smooth sine" });
    if (formes == "scie")      return pick (r, { "gritty saw", "saw-based", "edgy saw" });
    if (formes == "carre")     return pick (r, { "hollow square", "square-wave", "boxy square" });
    if (formes == "triangle")  return pick (r, { "round triangle", "soft triangle" });
    if (formes == "wavetable") return pick (r, { "wavetable", "morphing wavetable" });
    return "synthesized";
}

juce::String motOscillateur (const juce::String& formes)
{
    if (formes == "sinus")     return "sine";
    if (formes == "scie")      return "saw";
    if (formes == "carre")     return "square";
    if (formes == "triangle")  return "triangle";
    if (formes == "wavetable") return "wavetable";
    if (formes == "bruit")     return "noise";
    // An empty result tells descriptionAutre to leave the waveform word out.
    return {};
}

juce::String description808 (const Son& s, juce::Random& r)
{
    using detail::pick;
    // Without a synth layer the values are only defaults, so none of them is put into words and a
    // single general sentence is returned.
    if (! s.synthTrouve)
        return pick (r, { "A hard-hitting 808 built for modern trap.",
                          "A heavy trap 808, ready to drop under your drums." });

    // Measured values win over the ticked type: three voices with a detune of 10 make a "reese
    // bass" even when the tag says "Bass" or "808".
    const juce::String nomDuSon = estReese (s) ? "reese bass" : (s.genre() == "Bass" ? "bass" : "808");
    const auto oscillateur = motOscillateur808 (s.formes, r);

    // At most two tones come together, one for saturation and one for the filter, as a cutoff is
    // not both below 700 and above 2500 Hz. A drive of 2.2 and a cutoff of 500 Hz on a sine can
    // give "A warmly driven, dark clean sine 808".
    juce::StringArray tons;
    if (estSature (s))
        tons.add (s.distortionDrive > 0.0f || s.drive >= 2.6f ? "heavily saturated" : "warmly driven");
    if (s.filtreHz < 700.0f)  tons.add (pick (r, { "dark", "round", "muffled" }));
    if (s.filtreHz > 2500.0f) tons.add (pick (r, { "bright", "biting", "present" }));

    const auto coeur = tons.isEmpty() ? oscillateur : tons.joinIntoString (", ") + " " + oscillateur;
    auto text = article (coeur, false) + coeur + " " + nomDuSon;

    if (s.pitch >= 12.0f)
    {
        // A decay of 0 is the record's default, so it is kept out of "snappy". With a pitch of 24
        // and a decay of 30 ms the text reads " with a snappy deep pitch dive"; with 12 and 60 ms,
        // " with a punchy pitch drop".
        text << (s.chuteMs > 0.0f && s.chuteMs < 40.0f ? " with a snappy " : " with a ")
             << (s.pitch >= 18.0f ? "deep pitch dive" : "punchy pitch drop");
    }
    else if (s.pitch >= 4.0f)
    {
        text << " with a subtle pitch bend on the attack";
    }

    if (estLong (s))
        text << pick (r, { ", ringing out with a long, heavy tail", " and a long sustained tail" });
    else if (estCourt (s))
        text << pick (r, { " and a tight, short tail", ", short and punchy" });
    text << ".";

    // Every fitting remark is collected but only one is written, so the text stays at three
    // sentences: the sound, one remark and the closing line. The glide wording costs a draw even
    // if another remark is chosen.
    juce::StringArray extras;
    if (s.glideMs >= 80.0f)
        extras.add (pick (r, { "Built-in glide for smooth slides between notes.",
                               "Glide is dialed in: overlap notes for slides." }));
    if (s.unisson > 1)            extras.add ("Unison voices add width and movement.");
    if (s.octaveTriangle >= 0.2f) extras.add ("An octave triangle layer reinforces the low end.");
    if (effetNomme (s))           extras.add (s.effets + " adds extra character.");
    if (! extras.isEmpty())
        text << " " << pick (r, extras);

    return text + " " + pick (r, fermetures808);
}

juce::String descriptionAutre (const Son& s, const juce::String& kind, juce::Random& r)
{
    using detail::pick;
    const auto v = autres::vocab (kind);
    const auto appellation = v.appellations.isEmpty() ? juce::String ("sound") : pick (r, v.appellations);
    // The closing line is drawn here, ahead of everything it follows in the text, because both
    // return paths end with it. Moving the draw down would change the texts of existing seeds.
    const auto fermeture = v.usages.isEmpty() ? juce::String ("Made for modern trap and R&B.") : pick (r, v.usages);

    if (! s.synthTrouve)
        return article (appellation, true) + appellation + " made for modern trap and R&B. " + fermeture;

    juce::StringArray adjectifs;
    if (estSature (s))        adjectifs.add (pick (r, { "gritty", "driven", "saturated" }));
    if (s.filtreHz < 700.0f)  adjectifs.add (pick (r, { "dark", "warm", "muted" }));
    if (s.filtreHz > 2500.0f) adjectifs.add (pick (r, { "bright", "airy", "crisp" }));
    if (s.unisson > 1)        adjectifs.add (pick (r, { "wide", "lush" }));

    auto phrase = adjectifs.joinIntoString (", ");
    // An empty waveform word is skipped, and the space is written only after something, so the
    // phrase never starts with a blank. A saw lead with four voices and a cutoff of 1000 Hz gives
    // "wide saw" or "lush saw" followed by the appellation.
    for (const auto& mot : { motOscillateur (s.formes), appellation })
        if (mot.isNotEmpty())
            phrase << (phrase.isEmpty() ? "" : " ") << mot;

    auto text = article (phrase, true) + phrase;

    // For these struck or plucked kinds the decay is described first. The attack gets its turn
    // only if no decay clause was added, so the sentence holds at most one of the two.
    const bool percussif = kind == "Pluck" || kind == "Bells" || kind == "Keys";
    bool declinAjoute = false;
    if (percussif)
    {
        if (estCourt (s))
        {
            text << pick (r, { " with a quick, percussive decay", " that snaps and fades fast" });
            declinAjoute = true;
        }
        else if (s.decay >= 1.5f)
        {
            text << pick (r, { " that rings out long", " with a long, ringing decay" });
            declinAjoute = true;
        }
    }
    if (! declinAjoute)
    {
        // Attacks from 0.02 s up to 0.3 s get no clause. A percussive kind gets none for an
        // instant attack either, only for a slow one.
        if (s.attack >= 0.3f)
            text << pick (r, { " that swells in slowly", " with a slow, breathing attack" });
        else if (s.attack < 0.02f && ! percussif)
            text << pick (r, { " that speaks right away", " with an instant attack" });
    }

    // Added on its own condition, so both wordings have to read well after a decay clause, an
    // attack clause or the bare phrase.
    if (s.release >= 1.5f)
        text << pick (r, { ", fading into a long tail", " and a long, airy release" });
    text << ".";

    // Depends on the file name alone, not on formes. With this sentence the text can reach four:
    // the sound, the wavetable, one remark and the closing line.
    if (s.wavetable.isNotEmpty())
        text << " " << pick (r, { "Built on the " + s.wavetable + " wavetable.",
                                  "Its tone comes from the " + s.wavetable + " wavetable." });

    juce::StringArray extras;
    if (s.unisson > 1)      extras.add ("Unison voices spread it wide across the stereo field.");
    if (s.glideMs >= 80.0f) extras.add ("Glide lets the notes melt into each other.");
    if (estSature (s))      extras.add ("A touch of drive gives it grit.");
    if (effetNomme (s))     extras.add (s.effets + " adds space and character.");
    if (! extras.isEmpty())
        text << " " << pick (r, extras);

    return text + " " + fermeture;
}
} // namespace

juce::String Son::genre() const
{
    // The order of the tests decides when several fit. An attack of 0.2 s with a sustain of 0.8
    // gives "Pad", but with a pitch drop of 12 the same sound is an "808". A ticked type is
    // returned unchecked, and it is the only way to reach kinds such as "Lead" or "FX", which the
    // values never suggest.
    if (type.isNotEmpty())                      return type;
    if (estReese (*this))                       return "Reese";
    if (pitch >= 12.0f)                         return "808";
    if (attack >= 0.15f && sustain >= 0.4f)     return "Pad";
    if (estCourt (*this))                       return "Pluck";
    return "808";
}

juce::String detail::pick (juce::Random& random, const juce::StringArray& list)
{
    // A bounded draw needs a bound above zero, so the empty list has to be handled before it.
    if (list.isEmpty())
    {
        random.nextInt(); // the same single step a bounded draw takes
        return {};
    }
    return list[random.nextInt (list.size())];
}

autres::Vocab autres::vocab (const juce::String& kind)
{
    // The five lists fill Vocab by position: adjectives, nouns, appellations, closing lines, tips.
    // They share one type, so two swapped lists would still compile and only the texts would show
    // it. Appellations stay in lower case because they land in the middle of a sentence, while
    // closing lines and tips are whole sentences.
    if (kind == "Lead")
        return { { "Neon", "Laser", "Chrome", "Electric", "Solar", "Hyper", "Burning", "Ultra", "Stellar", "Cyber",
                   "Radiant", "Wild", "Lucid" },
                 { "Lead", "Voice", "Signal", "Ray", "Flare", "Pulse", "Spark", "Comet", "Siren", "Blade", "Arc", "Beam" },
                 { "lead", "lead synth" },
                 { "Made to carry the hook of your beat.", "Cuts through the mix for toplines and hooks.",
                   "Perfect for melodic trap hooks." },
                 { "Keep the hook in the upper midrange so it cuts through the drums.",
                   "Ride the cutoff while you play for a more expressive line.",
                   "Double it an octave up in the chorus for a bigger hook." } };
    if (kind == "Pad")
        return { { "Endless", "Slow", "Floating", "Soft", "Distant", "Dreamy", "Hazy", "Frozen", "Silent", "Golden",
                   "Velvet", "Misty", "Warm" },
                 { "Horizon", "Dawn", "Tide", "Cloud", "Aurora", "Haze", "Drift", "Bloom", "Mist", "Sky", "Nebula",
                   "Ocean", "Veil", "Glow" },
                 { "pad", "atmospheric pad", "ambient pad" },
                 { "Lay it under your melodies to fill the space.",
                   "Built for intros, breakdowns and late-night atmospheres.", "Holds a chord and turns it into a mood." },
                 { "Hold full chords and let the sound breathe.",
                   "Automate the cutoff for slow movement across a section.",
                   "High-pass it around 150 Hz to leave room for the 808." } };
    if (kind == "Keys")
        return { { "Late", "Dusty", "Warm", "Smoky", "Mellow", "Faded", "Soft", "Midnight", "Velvet", "Vintage",
                   "Golden", "Quiet", "Lo-Fi" },
                 { "Keys", "Piano", "Chords", "Lounge", "Room", "Tines", "Parlor", "Session", "Suite", "Ballad",
                   "Voicing", "Upright" },
                 { "keys patch", "keyboard sound", "electric piano" },
                 { "Great for chord progressions and soulful melodies.", "Made for R&B chords and melodic trap loops.",
                   "Play voicings and let it carry the harmony." },
                 { "Play voicings in the middle register, where keys sit best.",
                   "Roll off the lows below 150 Hz so it doesn't fight the 808.",
                   "Spread the chord across both hands for a fuller sound." } };
    if (kind == "Bells")
        return { { "Crystal", "Glass", "Silver", "Icy", "Tiny", "Bright", "Frozen", "Distant", "Golden", "Glowing",
                   "Shimmering", "Starry" },
                 { "Bell", "Chime", "Music Box", "Carillon", "Glint", "Prism", "Mallet", "Toybox", "Sparkle", "Halo" },
                 { "bell", "bell tone", "mallet sound" },
                 { "Perfect for catchy trap melodies over hard drums.",
                   "Sits on top of the mix for bright, memorable hooks.", "Made for short, repeating trap melodies." },
                 { "Try it an octave up for a sparkling top line.",
                   "A little delay and reverb makes it float above the beat.",
                   "Keep the motif simple: bells shine on short, repeating patterns." } };
    if (kind == "Pluck")
        return { { "Tiny", "Quick", "Candy", "Glass", "Rubber", "Crisp", "Bouncy", "Sugar", "Pixel", "Soft", "Bright",
                   "Snappy" },
                 { "Pluck", "Harp", "Pick", "Drop", "Pop", "Tap", "Flick", "String", "Pizz", "Bounce", "Ripple" },
                 { "pluck", "plucked synth" },
                 { "Ideal for bouncy melodies and fast patterns.",
                   "Great for counter-melodies that stay out of the vocal's way.", "Made for rhythmic melodic loops." },
                 { "Program fast 1/8 or 1/16 patterns: that's where it comes alive.",
                   "Pan a second copy for width in the chorus.",
                   "A tempo-synced delay turns a simple line into a groove." } };
    if (kind == "Arp")
        return { { "Running", "Endless", "Neon", "Rapid", "Spiral", "Looping", "Stepping", "Cascading", "Rolling",
                   "Glitter" },
                 { "Arp", "Sequence", "Cascade", "Staircase", "Machine", "Pattern", "Loop", "Runner", "Motion", "Circuit" },
                 { "arp sound", "sequenced synth" },
                 { "Hold a chord and let it run.", "Adds motion to intros and builds.",
                   "Turns a simple chord into a moving pattern." },
                 { "Hold simple triads: the pattern does the rest.",
                   "Sync the delay to the tempo so the steps lock together.",
                   "Change one note of the chord per bar for an evolving line." } };
    if (kind == "FX")
        return { { "Rising", "Falling", "Broken", "Distant", "Alien", "Haunted", "Glitched", "Warped", "Static", "Cosmic" },
                 { "Riser", "Sweep", "Impact", "Noise", "Signal", "Transmission", "Swell", "Whoosh", "Void", "Echo" },
                 { "effect", "sound effect", "transition sound" },
                 { "Use it for transitions, risers and drops.", "Drop it between sections to glue your arrangement.",
                   "Adds tension right before the drop." },
                 { "Automate its volume for smooth transitions.", "Reverse it for a pre-drop riser.",
                   "Pitch it down an octave for a darker impact." } };
    // With empty lists descriptionAutre falls back to "sound" and a fixed closing line, and notes
    // has only its value-based tips and one generic tip left.
    return {};
}

bool famille808 (const juce::String& kind)
{
    // nom, description and notes all branch on this answer, so a kind added here changes all three
    // at once and any tables vocab holds for it are no longer read.
    return kind == "808" || kind == "Reese" || kind == "Bass";
}

juce::String nom (const Son& son, juce::Random& random, const juce::StringArray& taken)
{
    const auto kind = son.genre();
    const bool famille = famille808 (kind);
    const auto pool = reserveDePremiersMots (son, famille);
    const auto v = famille ? autres::Vocab {} : autres::vocab (kind);
    // The pool and the tables are worked out once; between tries only the state of the generator
    // changes.
    auto candidat = [&] { return famille ? candidat808 (pool, random) : candidatAutre (pool, v, random); };

    // The limit makes the search end even when taken covers every name the tables can form.
    constexpr int essais = 40;
    for (int i = 0; i < essais; ++i)
    {
        const auto c = candidat();
        if (! taken.contains (c, true))
            return c;
    }
    // One more candidate, number 41, gets a suffix of 2 + (0 to 7), so 2 to 9. It is returned
    // without another comparison with taken.
    const auto dernier = candidat();
    return dernier + " " + juce::String (2 + random.nextInt (8));
}

juce::String description (const Son& son, juce::Random& random)
{
    const auto kind = son.genre();
    return famille808 (kind) ? description808 (son, random) : descriptionAutre (son, kind, random);
}

juce::String notes (const Son& s, juce::Random& random)
{
    juce::StringArray candidats;
    const auto kind = s.genre();
    if (famille808 (kind))
    {
        // The glide and saturation tips each come in one of two versions and a generic tip always
        // follows, so this branch has at least three candidates, enough for the largest count of
        // three.
        candidats.add (s.glideMs >= 80.0f ? "Play it legato: overlap two notes to trigger the slide."
                                          : "No glide on this one: add Glide for 808 slides.");
        if (s.pitch >= 12.0f)
            candidats.add ("The pitch drop lives on ENV 1: lower its amount for a cleaner, more tonal attack.");
        candidats.add (estSature (s) ? "Saturation makes it read on small speakers; pull the drive back if it masks the kick."
                                     : "Add some drive or saturation to make it audible on phone speakers.");
        if (estLong (s))
            candidats.add ("Long tail: leave space between notes, or shorten the release for fast patterns.");
        if (estCourt (s))
            candidats.add ("Short tail: great for fast bounce patterns and drill slides.");
        candidats.add (detail::pick (random, conseilsGeneriques808));
    }
    else
    {
        // A known kind brings three tips of its own, so with the generic one there are at least
        // four candidates. An unknown kind may leave only the generic tip, and the count below
        // then drops to one.
        candidats.addArray (autres::vocab (kind).conseils);
        if (s.attack >= 0.3f)   candidats.add ("Slow attack: play slightly ahead of the beat so it lands in time.");
        if (s.release >= 1.5f)  candidats.add ("Long release: shorten it for fast chord changes.");
        if (s.glideMs >= 80.0f) candidats.add ("Play it legato: overlap two notes to hear the glide.");
        if (estSature (s))      candidats.add ("The drive adds grit; pull it back if it gets harsh on top of the beat.");
        candidats.add (detail::pick (random, conseilsGeneriques));
    }

    // Candidate tips are all different texts, so `count` distinct picks always end.
    const int count = juce::jmin (2 + random.nextInt (2), candidats.size());
    juce::StringArray choisis;
    // A tip drawn twice is ignored and the loop draws again, so the number of draws varies with
    // the seed. Two equal texts among the candidates could leave too few distinct ones to reach
    // count, and the loop would not end; keep new tips distinct from the others in their branch.
    while (choisis.size() < count)
        choisis.addIfNotAlreadyThere (detail::pick (random, candidats));
    // The separator carries the dash for every tip but the first, which gets its own in front:
    // tips A and B become "- A", a line feed and "- B".
    return "- " + choisis.joinIntoString ("\n- ");
}
} // namespace Redacteur808

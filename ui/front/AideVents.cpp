// The help rows of the flute and brass pages, in table order: the flute's, the brass's, then the
// rows both pages gained later (between notes, grit).
#include "ui/front/AideLignes.h"

namespace AideLignes
{
// Hands out the whole table by const reference, so a caller can read the rows but not change, add
// or reorder them. The table is a function-local static: it is built the first time this function
// is called, later calls return the same object, and since C++11 two threads making the first call
// at once still build it only once. Building it on demand also means that code running during
// static initialisation elsewhere can call this without finding an empty vector. Nothing here
// searches or filters: flute and brass rows come back together, and only the id prefix, flute_ or
// brass_, tells them apart.
const std::vector<Ligne>& vents()
{
    // Each row gives, in order, an id, a title with its group in brackets, what the control does,
    // how it sounds, an extra note or aucune, and a kind: potard, bouton or citee. Ids and titles
    // can differ: windFlutter is FLUTTER on the flute but GROWL on the brass, so reword the title
    // and leave the id alone. Notes name other rows by title, so renaming MADE OF, for example,
    // also means editing the HIGHS and BRIGHT notes of both instruments. Keep the space after
    // \xba: a hex escape takes in every hex digit that follows, so the B of BREATH would join it.
    static const std::vector<Ligne> lignes {
        // ---- flute: air
        { "flute_windBreath", "LEVEL (air)", "Sets how hard you blow when there is no MPE pressure.",
          "More breath is louder and brighter, and can push the flute up to the octave.", "With MPE, PRESSURE > BREATH blows for you.", potard },
        { "flute_windAttack", "ATTACK (air)", "Sets how fast the breath arrives when a note starts.", "Short is a clean, tongued start; long a soft swell.", aucune, potard },
        { "flute_windRelease", "RELEASE (air)", "Sets how fast the breath stops when you lift the key.", "Short ends the note cleanly; long lets it sigh away.", aucune, potard },
        // tongue
        { "flute_windVel", "VEL (tongue)", "Makes velocity give a stronger attack.", "Played hard, the note starts with more air and more chiff.", aucune, potard },
        { "flute_windChiff", "CHIFF (tongue)", "Adds the 'tu' at the start of each note: a puff of air and a chiff.",
          "The breathy spit of a flute's attack, which makes fast phrases clear.", aucune, potard },
        { "flute_windFlutter", "FLUTTER (tongue)", "Adds flutter-tonguing: the tongue rolls an R while you blow.", "A purring, rough tone, as in jazz and modern flute.", aucune, potard },
        // the jet
        { "flute_windJet", "JET (the jet)", "The length of the air jet, from the lips to the edge.",
          "Long plays the note you press, round and a little veiled. Shorter makes the flute jump to the octave, like a flutist tightening the lips.",
          "Above 0.70 you hear the note you play. Around 0.20 to 0.40 you hear the octave; lower, the twelfth. In between, the pitch is not steady and can sound out of tune.", citee },
        { "flute_windOffset", "OFFSET (the jet)", "Moves the jet beside the edge instead of onto it.",
          "On the edge the tone is round; beside it, even partials come in and the tone gets reedy.", aucune, potard },
        // the tube
        { "flute_windMaterial", "HIGHS (the tube)", "Sets how long the highs ring in the tube: wood or reed to metal.", "Wood is soft and warm; metal rings clear and bright.", "MADE OF moves HIGHS and BRIGHT together.", potard },
        { "flute_windBright", "BRIGHT (the tube)", "Sets the tube's brightness, from dark to bright.", "Dark is hooty and soft; bright is clear and carrying.", "MADE OF moves HIGHS and BRIGHT together.", potard },
        { "flute_windTune", "TUNE (the tube)", "Tunes the flute in semitones.", "Move the flute into the register you play in.", aucune, potard },
        { "flute_windFine", "FINE (the tube)", "Fine-tunes the flute in cents.", "Match another instrument, or detune a layer a little.", aucune, potard },
        // also heard
        { "flute_windNoise", "NOISE (also heard)", "Adds the breath you hear around the tone.", "A little air makes the flute sound close and real.", aucune, potard },
        { "flute_windNoiseColor", "COLOR (also heard)", "Sets the colour of the breath noise, from dark to hissy.", "Dark is a soft rush; hissy an airy whisper.", "Greyed out while NOISE is 0, unless NOISE is modulated.", potard },
        { "flute_windClick", "KEY CLICKS (also heard)", "Adds the keys closing on every new note.", "A small metal knock that makes a concert flute sound played.", "Greyed out on the SHAKUHACHI, NEY and PAN, which have no keys.", potard },
        // mix
        { "flute_gain", "GAIN (mix)", "Sets the level of the flute before the output filter.", "Raise it for quiet presets; lower it when the output clips.", aucune, potard },
        // tone
        { "flute_toneWarm", "WARM (tone)", "Raises or lowers the lows, a shelf around 200 Hz.", "Up for a fuller, rounder flute; down for a lighter one.", aucune, potard },
        { "flute_toneNasal", "NASAL (tone)", "Cuts or pushes the band around 1.2 kHz.", "Pushed, the flute turns reedy; cut, it gets hollow and soft.", aucune, potard },
        { "flute_toneAir", "AIR (tone)", "Raises or lowers the highs, a shelf above 5 kHz.", "Up for breath and sparkle; down for a darker flute.", aucune, potard },
        // MPE
        { "flute_windPress", "PRESSURE \xe2\x80\xba BREATH (MPE)", "Makes pressure blow harder.", "Lean into the key to swell the note, as a flutist does with the breath.", "Needs an MPE controller.", potard },
        { "flute_pressBright", "PRESSURE \xe2\x80\xba BRIGHT (MPE)", "Makes pressure open the sound; a light touch is darker.", "Press harder and the flute brightens.", "Needs an MPE controller.", potard },
        { "flute_windSlideJet", "SLIDE \xe2\x80\xba JET (MPE)", "Sliding up shortens the jet, toward the octave.", "Slide to overblow: the flute jumps up as the jet shortens.", "Needs an MPE controller with a slide (timbre) axis.", potard },
        // play
        { "flute_playMono", "MONO (play)", "Plays one note at a time, like a real wind instrument.", "A new note takes over from the last, with one breath.", "GLIDE and LEGATO work in MONO.", bouton },
        { "flute_playLegato", "LEGATO (play)", "Slurs overlapping notes: the breath goes on, only the fingers change.", "Smooth, connected phrases without a new attack.", "SLUR shapes how the notes connect.", bouton },
        { "flute_glide", "GLIDE (play)", "Sets how long the pitch takes to glide to the next note.", "Short is a quick slur; long a slow portamento, like a bent note on a ney.", "Works in MONO.", potard },
        // vibrato
        { "flute_vibDepth", "DEPTH (vibrato)", "Sets the vibrato depth, in cents.", "A few cents sing; many cents wobble.", aucune, potard },
        { "flute_vibRate", "RATE (vibrato)", "Sets the vibrato speed, in Hz.", "Around 5 Hz sounds like a flutist; faster is nervous.", aucune, potard },
        { "flute_vibDelay", "DELAY (vibrato)", "The vibrato starts after this time.", "Long notes bloom into vibrato after a plain start.", aucune, potard },
        // output
        { "flute_outCutoff", "CUTOFF (output)", "Sets where the output filter cuts.", "Sweep it to darken or thin out the flute.", "Does nothing while the output filter is OFF.", potard },
        { "flute_outReso", "RESO (output)", "Sets the output filter's resonance: 0 is smooth, 1 sings at the cutoff.", "A little resonance adds an edge; a lot adds a whistling peak.", "Does nothing while the output filter is OFF.", potard },
        { "flute_outLevel", "LEVEL (output)", "Sets the flute's output level.", "The last volume before the mixer.", aucune, potard },
        // flute
        { "flute_kind_concert", "CONCERT (flute)", "A side-blown metal flute with keys.", "Clear, round and even, the orchestral flute.", aucune, bouton },
        { "flute_kind_baroque", "BAROQUE (flute)", "A side-blown wooden flute.", "Softer and woodier than the concert flute, with a gentle top.", aucune, bouton },
        { "flute_kind_shakuhachi", "SHAKUHACHI (flute)", "A Japanese end-blown bamboo flute, with a notch.", "Breathy and woody, with a dark top.", "No keys: KEY CLICKS is greyed out.", bouton },
        { "flute_kind_ney", "NEY (flute)", "An end-blown reed flute, blown across its rim.", "Airy and haunting, with a lot of breath.", "No keys: KEY CLICKS is greyed out.", bouton },
        { "flute_kind_pan", "PAN (flute)", "Pan pipes: a row of closed pipes.", "Hollow and breathy, one pipe per note.", "No keys: KEY CLICKS is greyed out.", bouton },
        // the tube
        { "flute_madeof", "MADE OF (the tube)", "Chooses what the bore is made of: click a name to move HIGHS and BRIGHT together; drag to go between them.",
          "A quick way from wood or reed to metal.", aucune, bouton },
        // output filter
        { "flute_outfilter_off", "OFF (output filter)", "No output filter.", "The flute as it is.", aucune, bouton },
        { "flute_outfilter_lp", "LP (output filter)", "A low-pass filter: cuts the highs.", "Darker and softer.", "CUTOFF and RESO set it.", bouton },
        { "flute_outfilter_bp", "BP (output filter)", "A band-pass filter: keeps a band around the cutoff.", "Thinner, like a flute heard through a wall.", "CUTOFF and RESO set it.", bouton },
        { "flute_outfilter_hp", "HP (output filter)", "A high-pass filter: cuts the lows.", "Lighter and airier.", "CUTOFF and RESO set it.", bouton },

        // ---- brass: air
        { "brass_windBreath", "LEVEL (air)", "Sets how hard you blow when there is no MPE pressure.", "More breath is louder and brassier.", "With MPE, PRESSURE > BREATH blows for you.", potard },
        { "brass_windAttack", "ATTACK (air)", "Sets how fast the breath arrives when a note starts.", "Short is a sharp, tongued start; long a soft swell.", aucune, potard },
        { "brass_windRelease", "RELEASE (air)", "Sets how fast the breath stops when you lift the key.", "Short ends the note cleanly; long lets it fade.", aucune, potard },
        // tongue
        { "brass_windVel", "VEL (tongue)", "Makes velocity give a stronger attack.", "Played hard, the note starts with a brassy bite.", aucune, potard },
        { "brass_windChiff", "TONGUE (tongue)", "Adds the tongue at the start of each note: a short, hard attack.", "The clear 'ta' that makes fast brass lines speak.", aucune, potard },
        // throat
        { "brass_windFlutter", "GROWL (throat)", "Makes the throat hum while you play: a rough, growling tone.", "The growl of a jazz trumpet or trombone.", aucune, potard },
        // the lips
        { "brass_windJet", "LIPS (the lips)", "The tension of the lips.", "Loose darkens the tone and lets it sag a hair; tight brightens it and pushes it a hair up.",
          "The note stays in tune over the whole travel (a few cents either way): LIPS is mostly colour, not pitch.", citee },
        { "brass_windOffset", "BUZZ (the lips)", "Sets how rough the lips are.", "Smooth is a clean tone; raspy adds the buzz of the lips.", aucune, potard },
        // the horn
        { "brass_windMaterial", "HIGHS (the horn)", "Sets how long the highs ring in the horn: copper to silver.", "Copper is warm and mellow; silver bright and ringing.", "MADE OF moves HIGHS and BRIGHT together.", potard },
        { "brass_windBright", "BRIGHT (the horn)", "Sets the bell, from dark to open.", "A dark bell is soft and covered; an open bell bright and blaring.", "MADE OF moves HIGHS and BRIGHT together.", potard },
        { "brass_windBell", "BLARE (the horn)", "Sets how brassy it gets when you blow hard and on the tongued attack; at 0 it is always round.",
          "The brassy edge of a horn played loud.", aucune, potard },
        { "brass_windTune", "TUNE (the horn)", "Tunes the horn in semitones.", "Move the horn into the register you play in.", aucune, potard },
        { "brass_windFine", "FINE (the horn)", "Fine-tunes the horn in cents.", "Match another instrument, or detune a layer a little.", aucune, potard },
        // bend
        { "brass_windBend", "PITCH BEND \xe2\x80\xba TUBE (bend)", "How much of the pitch bend the tube follows. The lips always follow all of it.",
          "1 bends cleanly, like a synth. Lower, the valves hold the tube: the note bends less and less, wobbles more and more as the lips leave the tube's note, then breaks to another note, like a real trumpet pushed too far.",
          "0.4 to 0.6 for a real trumpet. A trombone always follows (its slide moves).", citee },
        // also heard
        { "brass_windNoise", "NOISE (also heard)", "Adds the breath you hear around the tone.", "A little air makes the horn sound close and real.", aucune, potard },
        { "brass_windNoiseColor", "COLOR (also heard)", "Sets the colour of the breath noise, from dark to hissy.", "Dark is a soft rush; hissy an airy whisper.", "Greyed out while NOISE is 0, unless NOISE is modulated.", potard },
        // valves
        { "brass_windClick", "CLICKS (valves)", "Adds the valves clicking on every new note.", "A small metal knock that makes a trumpet sound played.", "Greyed out on the TROMBONE, which has no valves.", potard },
        // mix
        { "brass_gain", "GAIN (mix)", "Sets the level of the horn before the output filter.", "Raise it for quiet presets; lower it when the output clips.", aucune, potard },
        // tone
        { "brass_toneWarm", "WARM (tone)", "Raises or lowers the lows, a shelf around 200 Hz.", "Up for a fuller, rounder horn; down for a lighter one.", aucune, potard },
        { "brass_toneNasal", "NASAL (tone)", "Cuts or pushes the band around 1.2 kHz.", "Pushed, the horn turns nasal and pinched; cut, it gets hollow.", aucune, potard },
        { "brass_toneAir", "AIR (tone)", "Raises or lowers the highs, a shelf above 5 kHz.", "Up for sizzle and breath; down for a darker horn.", aucune, potard },
        // MPE
        { "brass_windPress", "PRESSURE \xe2\x80\xba BREATH (MPE)", "Makes pressure blow harder.", "Lean into the key to swell the note, as a player does with the breath.", "Needs an MPE controller.", potard },
        { "brass_pressBright", "PRESSURE \xe2\x80\xba BRIGHT (MPE)", "Makes pressure open the sound; a light touch is darker.", "Press harder and the horn blares.", "Needs an MPE controller.", potard },
        { "brass_windSlideJet", "SLIDE \xe2\x80\xba LIPS (MPE)", "Sliding up tightens the lips: a lip slur.", "Slide to climb the horn's natural notes, as a bugler does.", "Needs an MPE controller with a slide (timbre) axis.", potard },
        // play
        { "brass_playMono", "MONO (play)", "Plays one note at a time, like a real wind instrument.", "A new note takes over from the last, with one breath.", "GLIDE and LEGATO work in MONO.", bouton },
        { "brass_playLegato", "LEGATO (play)", "Slurs overlapping notes: the breath goes on, only the fingers change.", "Smooth, connected phrases without a new attack.", "SLUR shapes how the notes connect.", bouton },
        { "brass_glide", "GLIDE (play)", "Sets how long the pitch takes to glide to the next note.", "Short is a quick slur; long a slow smear, like a trombone's slide.", "Works in MONO.", potard },
        // vibrato
        { "brass_vibDepth", "DEPTH (vibrato)", "Sets the vibrato depth, in cents.", "A few cents sing; many cents wobble.", aucune, potard },
        { "brass_vibRate", "RATE (vibrato)", "Sets the vibrato speed, in Hz.", "Around 5 Hz sounds like a player; faster is nervous.", aucune, potard },
        { "brass_vibDelay", "DELAY (vibrato)", "The vibrato starts after this time.", "Long notes bloom into vibrato after a plain start.", aucune, potard },
        // output
        { "brass_outCutoff", "CUTOFF (output)", "Sets where the output filter cuts.", "Sweep it to darken or thin out the horn.", "Does nothing while the output filter is OFF.", potard },
        { "brass_outReso", "RESO (output)", "Sets the output filter's resonance: 0 is smooth, 1 sings at the cutoff.", "A little resonance adds an edge; a lot adds a whistling peak.", "Does nothing while the output filter is OFF.", potard },
        { "brass_outLevel", "LEVEL (output)", "Sets the horn's output level.", "The last volume before the mixer.", aucune, potard },
        // brass
        { "brass_kind_trumpet", "TRUMPET (brass)", "A trumpet: bright, with three valves.", "Clear and cutting, the lead voice of a brass section.", aucune, bouton },
        { "brass_kind_flugel", "FLUGEL (brass)", "A flugelhorn: a wide bore, mellow.", "Darker and softer than the trumpet, for ballads.", aucune, bouton },
        { "brass_kind_trombone", "TROMBONE (brass)", "A trombone: a slide, no valves.", "Broad and round, with smooth glides between notes.", "No valves: CLICKS is greyed out.", bouton },
        { "brass_kind_horn", "HORN (brass)", "A French horn: coiled, round.", "Warm and noble, with a soft edge.", aucune, bouton },
        { "brass_kind_tuba", "TUBA (brass)", "A tuba: a big bore, low.", "Deep and round, the bass of the brass.", aucune, bouton },
        // mute
        { "brass_mute_open", "OPEN (mute)", "Nothing in the bell.", "The horn's full, open tone.", aucune, bouton },
        { "brass_mute_straight", "STRAIGHT (mute)", "A straight mute in the bell.", "Thin and nasal, a bright buzz.", aucune, bouton },
        { "brass_mute_cup", "CUP (mute)", "A cup mute in the bell.", "Soft and far away, a muffled warmth.", aucune, bouton },
        { "brass_mute_harmon", "HARMON (mute)", "A harmon mute in the bell.", "Thin and piercing, the sound of a cool-jazz trumpet.", aucune, bouton },
        { "brass_mute_wah", "WAH (mute)", "Your hand over the bell.", "Opening and closing the bell gives the wah-wah of a plunger.", "Modulate it (pressure, slide) to move the hand.", bouton },
        // the horn
        { "brass_madeof", "MADE OF (the horn)", "Chooses what the horn is made of: click a name to move HIGHS and BRIGHT together; drag to go between them.",
          "A quick way from copper to silver.", aucune, bouton },
        // output filter
        { "brass_outfilter_off", "OFF (output filter)", "No output filter.", "The horn as it is.", aucune, bouton },
        { "brass_outfilter_lp", "LP (output filter)", "A low-pass filter: cuts the highs.", "Darker and softer.", "CUTOFF and RESO set it.", bouton },
        { "brass_outfilter_bp", "BP (output filter)", "A band-pass filter: keeps a band around the cutoff.", "Thinner, like an old record.", "CUTOFF and RESO set it.", bouton },
        { "brass_outfilter_hp", "HP (output filter)", "A high-pass filter: cuts the lows.", "Lighter and thinner.", "CUTOFF and RESO set it.", bouton },

        // ---- later rows: between notes and grit
        { "flute_windSlur", "SLUR (between notes)", "Shapes slurred notes (LEGATO, overlapping keys): how the flute moves to the next note.",
          "A bigger jump takes longer, as the fingers and the breath travel.", "Heard only on slurred notes: LEGATO on, keys overlapping.", potard },
        { "flute_windScoop", "SCOOP (between notes)", "A detached note starts a little under the pitch and rises onto it.", "A vocal, bluesy entry.", aucune, potard },
        { "flute_windFall", "FALL (between notes)", "When you release, the note falls away.", "A jazz fall at the end of a phrase.", aucune, potard },
        { "brass_windSlur", "SLUR (between notes)", "Shapes slurred notes (LEGATO, overlapping keys): the lips step through to the next note, a lip slur.",
          "A bigger jump takes longer.", "Heard only on slurred notes: LEGATO on, keys overlapping.", potard },
        { "brass_windScoop", "SCOOP (between notes)", "A detached note starts a little under the pitch and rises onto it.", "A vocal, bluesy entry, like a jazz trumpet.", aucune, potard },
        { "brass_windFall", "FALL (between notes)", "When you release, the note falls away.", "A jazz fall at the end of a phrase.", aucune, potard },
        { "flute_windGrit", "GRIT (the tube)", "Adds grain: a soft drive and the noise of the jet; at 0 it is clean.", "A rough, overblown edge, like a flute pushed hard.", "Too much GRIT flattens your dynamics.", potard },
        { "brass_windGrit", "GRIT (the horn)", "Grain: a soft drive, plus a little breath that follows the wave, like the buzz of the lips.",
          "At 0 it is clean. It starts at 0.25: a little grain, a little buzz.", "Too much GRIT flattens your dynamics.", citee },
    };
    // No row is copied here, and because the vector is const and static, references to its rows
    // stay valid until the program's static objects are destroyed. A caller that stores the result
    // in a plain auto variable, without the ampersand, gets its own copy of the whole table
    // instead. Positions are less stable than ids: a row inserted in the flute block shifts the
    // index of every row after it, all the brass ones included, while flute_windSlur, say, is
    // still found by its id although it sits after the brass block, far from the other flute rows.
    return lignes;
}
} // namespace AideLignes

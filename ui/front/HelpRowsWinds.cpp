// The help rows of the flute and brass pages, in table order: the flute's, the brass's, then the
// rows both pages gained later (between notes, grit).
#include "ui/front/HelpRows.h"

namespace HelpRows
{
// Hands out the rows as one shared table that is built on the first call and then lives until the
// program ends, so a caller may keep the reference or pointers into it. C++ guarantees that such a
// local static is initialised once, even if two threads make the first call together. Row holds
// bare char pointers, so the vector copies pointers and not text; that works because each text
// here is a string literal with static lifetime. A text put together at run time would need
// storage of its own that lasts as long as the table.
const std::vector<Row>& winds()
{
    static const std::vector<Row> rows {
        // ---- flute: air
        { "flute_windBreath", "LEVEL (air)", "Sets how hard you blow when there is no MPE pressure.",
          "More breath is louder and brighter, and can push the flute up to the octave.", "With MPE, PRESSURE > BREATH blows for you.", knob },
        { "flute_windAttack", "ATTACK (air)", "Sets how fast the breath arrives when a note starts.", "Short is a clean, tongued start; long a soft swell.", none, knob },
        { "flute_windRelease", "RELEASE (air)", "Sets how fast the breath stops when you lift the key.", "Short ends the note cleanly; long lets it sigh away.", none, knob },
        // tongue
        { "flute_windVel", "VEL (tongue)", "Makes velocity give a stronger attack.", "Played hard, the note starts with more air and more chiff.", none, knob },
        { "flute_windChiff", "CHIFF (tongue)", "Adds the 'tu' at the start of each note: a puff of air and a chiff.",
          "The breathy spit of a flute's attack, which makes fast phrases clear.", none, knob },
        { "flute_windFlutter", "FLUTTER (tongue)", "Adds flutter-tonguing: the tongue rolls an R while you blow.", "A purring, rough tone, as in jazz and modern flute.", none, knob },
        // the jet
        { "flute_windJet", "JET (the jet)", "The length of the air jet, from the lips to the edge.",
          "Long plays the note you press, round and a little veiled. Shorter makes the flute jump to the octave, like a flutist tightening the lips.",
          "Above 0.70 you hear the note you play. Around 0.20 to 0.40 you hear the octave; lower, the twelfth. In between, the pitch is not steady and can sound out of tune.", quoted },
        { "flute_windOffset", "OFFSET (the jet)", "Moves the jet beside the edge instead of onto it.",
          "On the edge the tone is round; beside it, even partials come in and the tone gets reedy.", none, knob },
        // the tube
        { "flute_windMaterial", "HIGHS (the tube)", "Sets how long the highs ring in the tube: wood or reed to metal.", "Wood is soft and warm; metal rings clear and bright.", "MADE OF moves HIGHS and BRIGHT together.", knob },
        { "flute_windBright", "BRIGHT (the tube)", "Sets the tube's brightness, from dark to bright.", "Dark is hooty and soft; bright is clear and carrying.", "MADE OF moves HIGHS and BRIGHT together.", knob },
        { "flute_windTune", "TUNE (the tube)", "Tunes the flute in semitones.", "Move the flute into the register you play in.", none, knob },
        { "flute_windFine", "FINE (the tube)", "Fine-tunes the flute in cents.", "Match another instrument, or detune a layer a little.", none, knob },
        // also heard
        { "flute_windNoise", "NOISE (also heard)", "Adds the breath you hear around the tone.", "A little air makes the flute sound close and real.", none, knob },
        { "flute_windNoiseColor", "COLOR (also heard)", "Sets the colour of the breath noise, from dark to hissy.", "Dark is a soft rush; hissy an airy whisper.", "Greyed out while NOISE is 0, unless NOISE is modulated.", knob },
        { "flute_windClick", "KEY CLICKS (also heard)", "Adds the keys closing on every new note.", "A small metal knock that makes a concert flute sound played.", "Greyed out on the SHAKUHACHI, NEY and PAN, which have no keys.", knob },
        // mix
        { "flute_gain", "GAIN (mix)", "Sets the level of the flute before the output filter.", "Raise it for quiet presets; lower it when the output clips.", none, knob },
        // tone
        { "flute_toneWarm", "WARM (tone)", "Raises or lowers the lows, a shelf around 200 Hz.", "Up for a fuller, rounder flute; down for a lighter one.", none, knob },
        { "flute_toneNasal", "NASAL (tone)", "Cuts or pushes the band around 1.2 kHz.", "Pushed, the flute turns reedy; cut, it gets hollow and soft.", none, knob },
        { "flute_toneAir", "AIR (tone)", "Raises or lowers the highs, a shelf above 5 kHz.", "Up for breath and sparkle; down for a darker flute.", none, knob },
        // MPE
        { "flute_windPress", "PRESSURE \xe2\x80\xba BREATH (MPE)", "Makes pressure blow harder.", "Lean into the key to swell the note, as a flutist does with the breath.", "Needs an MPE controller.", knob },
        { "flute_pressBright", "PRESSURE \xe2\x80\xba BRIGHT (MPE)", "Makes pressure open the sound; a light touch is darker.", "Press harder and the flute brightens.", "Needs an MPE controller.", knob },
        { "flute_windSlideJet", "SLIDE \xe2\x80\xba JET (MPE)", "Sliding up shortens the jet, toward the octave.", "Slide to overblow: the flute jumps up as the jet shortens.", "Needs an MPE controller with a slide (timbre) axis.", knob },
        // play
        { "flute_playMono", "MONO (play)", "Plays one note at a time, like a real wind instrument.", "A new note takes over from the last, with one breath.", "GLIDE and LEGATO work in MONO.", button },
        { "flute_playLegato", "LEGATO (play)", "Slurs overlapping notes: the breath goes on, only the fingers change.", "Smooth, connected phrases without a new attack.", "SLUR shapes how the notes connect.", button },
        { "flute_glide", "GLIDE (play)", "Sets how long the pitch takes to glide to the next note.", "Short is a quick slur; long a slow portamento, like a bent note on a ney.", "Works in MONO.", knob },
        // vibrato
        { "flute_vibDepth", "DEPTH (vibrato)", "Sets the vibrato depth, in cents.", "A few cents sing; many cents wobble.", none, knob },
        { "flute_vibRate", "RATE (vibrato)", "Sets the vibrato speed, in Hz.", "Around 5 Hz sounds like a flutist; faster is nervous.", none, knob },
        { "flute_vibDelay", "DELAY (vibrato)", "The vibrato starts after this time.", "Long notes bloom into vibrato after a plain start.", none, knob },
        // output
        { "flute_outCutoff", "CUTOFF (output)", "Sets where the output filter cuts.", "Sweep it to darken or thin out the flute.", "Does nothing while the output filter is OFF.", knob },
        { "flute_outReso", "RESO (output)", "Sets the output filter's resonance: 0 is smooth, 1 sings at the cutoff.", "A little resonance adds an edge; a lot adds a whistling peak.", "Does nothing while the output filter is OFF.", knob },
        { "flute_outLevel", "LEVEL (output)", "Sets the flute's output level.", "The last volume before the mixer.", none, knob },
        // flute
        { "flute_kind_concert", "CONCERT (flute)", "A side-blown metal flute with keys.", "Clear, round and even, the orchestral flute.", none, button },
        { "flute_kind_baroque", "BAROQUE (flute)", "A side-blown wooden flute.", "Softer and woodier than the concert flute, with a gentle top.", none, button },
        { "flute_kind_shakuhachi", "SHAKUHACHI (flute)", "A Japanese end-blown bamboo flute, with a notch.", "Breathy and woody, with a dark top.", "No keys: KEY CLICKS is greyed out.", button },
        { "flute_kind_ney", "NEY (flute)", "An end-blown reed flute, blown across its rim.", "Airy and haunting, with a lot of breath.", "No keys: KEY CLICKS is greyed out.", button },
        { "flute_kind_pan", "PAN (flute)", "Pan pipes: a row of closed pipes.", "Hollow and breathy, one pipe per note.", "No keys: KEY CLICKS is greyed out.", button },
        // the tube
        { "flute_madeof", "MADE OF (the tube)", "Chooses what the bore is made of: click a name to move HIGHS and BRIGHT together; drag to go between them.",
          "A quick way from wood or reed to metal.", none, button },
        // output filter
        { "flute_outfilter_off", "OFF (output filter)", "No output filter.", "The flute as it is.", none, button },
        { "flute_outfilter_lp", "LP (output filter)", "A low-pass filter: cuts the highs.", "Darker and softer.", "CUTOFF and RESO set it.", button },
        { "flute_outfilter_bp", "BP (output filter)", "A band-pass filter: keeps a band around the cutoff.", "Thinner, like a flute heard through a wall.", "CUTOFF and RESO set it.", button },
        { "flute_outfilter_hp", "HP (output filter)", "A high-pass filter: cuts the lows.", "Lighter and airier.", "CUTOFF and RESO set it.", button },

        // ---- brass: air
        { "brass_windBreath", "LEVEL (air)", "Sets how hard you blow when there is no MPE pressure.", "More breath is louder and brassier.", "With MPE, PRESSURE > BREATH blows for you.", knob },
        { "brass_windAttack", "ATTACK (air)", "Sets how fast the breath arrives when a note starts.", "Short is a sharp, tongued start; long a soft swell.", none, knob },
        { "brass_windRelease", "RELEASE (air)", "Sets how fast the breath stops when you lift the key.", "Short ends the note cleanly; long lets it fade.", none, knob },
        // tongue
        { "brass_windVel", "VEL (tongue)", "Makes velocity give a stronger attack.", "Played hard, the note starts with a brassy bite.", none, knob },
        { "brass_windChiff", "TONGUE (tongue)", "Adds the tongue at the start of each note: a short, hard attack.", "The clear 'ta' that makes fast brass lines speak.", none, knob },
        // throat
        { "brass_windFlutter", "GROWL (throat)", "Makes the throat hum while you play: a rough, growling tone.", "The growl of a jazz trumpet or trombone.", none, knob },
        // the lips
        { "brass_windJet", "LIPS (the lips)", "The tension of the lips.", "Loose darkens the tone and lets it sag a hair; tight brightens it and pushes it a hair up.",
          "The note stays in tune over the whole travel (a few cents either way): LIPS is mostly colour, not pitch.", quoted },
        { "brass_windOffset", "BUZZ (the lips)", "Sets how rough the lips are.", "Smooth is a clean tone; raspy adds the buzz of the lips.", none, knob },
        // the horn
        { "brass_windMaterial", "HIGHS (the horn)", "Sets how long the highs ring in the horn: copper to silver.", "Copper is warm and mellow; silver bright and ringing.", "MADE OF moves HIGHS and BRIGHT together.", knob },
        { "brass_windBright", "BRIGHT (the horn)", "Sets the bell, from dark to open.", "A dark bell is soft and covered; an open bell bright and blaring.", "MADE OF moves HIGHS and BRIGHT together.", knob },
        { "brass_windBell", "BLARE (the horn)", "Sets how brassy it gets when you blow hard and on the tongued attack; at 0 it is always round.",
          "The brassy edge of a horn played loud.", none, knob },
        { "brass_windTune", "TUNE (the horn)", "Tunes the horn in semitones.", "Move the horn into the register you play in.", none, knob },
        { "brass_windFine", "FINE (the horn)", "Fine-tunes the horn in cents.", "Match another instrument, or detune a layer a little.", none, knob },
        // bend
        { "brass_windBend", "PITCH BEND \xe2\x80\xba TUBE (bend)", "How much of the pitch bend the tube follows. The lips always follow all of it.",
          "1 bends cleanly, like a synth. Lower, the valves hold the tube: the note bends less and less, wobbles more and more as the lips leave the tube's note, then breaks to another note, like a real trumpet pushed too far.",
          "0.4 to 0.6 for a real trumpet. A trombone always follows (its slide moves).", quoted },
        // also heard
        { "brass_windNoise", "NOISE (also heard)", "Adds the breath you hear around the tone.", "A little air makes the horn sound close and real.", none, knob },
        { "brass_windNoiseColor", "COLOR (also heard)", "Sets the colour of the breath noise, from dark to hissy.", "Dark is a soft rush; hissy an airy whisper.", "Greyed out while NOISE is 0, unless NOISE is modulated.", knob },
        // valves
        { "brass_windClick", "CLICKS (valves)", "Adds the valves clicking on every new note.", "A small metal knock that makes a trumpet sound played.", "Greyed out on the TROMBONE, which has no valves.", knob },
        // mix
        { "brass_gain", "GAIN (mix)", "Sets the level of the horn before the output filter.", "Raise it for quiet presets; lower it when the output clips.", none, knob },
        // tone
        { "brass_toneWarm", "WARM (tone)", "Raises or lowers the lows, a shelf around 200 Hz.", "Up for a fuller, rounder horn; down for a lighter one.", none, knob },
        { "brass_toneNasal", "NASAL (tone)", "Cuts or pushes the band around 1.2 kHz.", "Pushed, the horn turns nasal and pinched; cut, it gets hollow.", none, knob },
        { "brass_toneAir", "AIR (tone)", "Raises or lowers the highs, a shelf above 5 kHz.", "Up for sizzle and breath; down for a darker horn.", none, knob },
        // MPE
        { "brass_windPress", "PRESSURE \xe2\x80\xba BREATH (MPE)", "Makes pressure blow harder.", "Lean into the key to swell the note, as a player does with the breath.", "Needs an MPE controller.", knob },
        { "brass_pressBright", "PRESSURE \xe2\x80\xba BRIGHT (MPE)", "Makes pressure open the sound; a light touch is darker.", "Press harder and the horn blares.", "Needs an MPE controller.", knob },
        { "brass_windSlideJet", "SLIDE \xe2\x80\xba LIPS (MPE)", "Sliding up tightens the lips: a lip slur.", "Slide to climb the horn's natural notes, as a bugler does.", "Needs an MPE controller with a slide (timbre) axis.", knob },
        // play
        { "brass_playMono", "MONO (play)", "Plays one note at a time, like a real wind instrument.", "A new note takes over from the last, with one breath.", "GLIDE and LEGATO work in MONO.", button },
        { "brass_playLegato", "LEGATO (play)", "Slurs overlapping notes: the breath goes on, only the fingers change.", "Smooth, connected phrases without a new attack.", "SLUR shapes how the notes connect.", button },
        { "brass_glide", "GLIDE (play)", "Sets how long the pitch takes to glide to the next note.", "Short is a quick slur; long a slow smear, like a trombone's slide.", "Works in MONO.", knob },
        // vibrato
        { "brass_vibDepth", "DEPTH (vibrato)", "Sets the vibrato depth, in cents.", "A few cents sing; many cents wobble.", none, knob },
        { "brass_vibRate", "RATE (vibrato)", "Sets the vibrato speed, in Hz.", "Around 5 Hz sounds like a player; faster is nervous.", none, knob },
        { "brass_vibDelay", "DELAY (vibrato)", "The vibrato starts after this time.", "Long notes bloom into vibrato after a plain start.", none, knob },
        // output
        { "brass_outCutoff", "CUTOFF (output)", "Sets where the output filter cuts.", "Sweep it to darken or thin out the horn.", "Does nothing while the output filter is OFF.", knob },
        { "brass_outReso", "RESO (output)", "Sets the output filter's resonance: 0 is smooth, 1 sings at the cutoff.", "A little resonance adds an edge; a lot adds a whistling peak.", "Does nothing while the output filter is OFF.", knob },
        { "brass_outLevel", "LEVEL (output)", "Sets the horn's output level.", "The last volume before the mixer.", none, knob },
        // brass
        { "brass_kind_trumpet", "TRUMPET (brass)", "A trumpet: bright, with three valves.", "Clear and cutting, the lead voice of a brass section.", none, button },
        { "brass_kind_flugel", "FLUGEL (brass)", "A flugelhorn: a wide bore, mellow.", "Darker and softer than the trumpet, for ballads.", none, button },
        { "brass_kind_trombone", "TROMBONE (brass)", "A trombone: a slide, no valves.", "Broad and round, with smooth glides between notes.", "No valves: CLICKS is greyed out.", button },
        { "brass_kind_horn", "HORN (brass)", "A French horn: coiled, round.", "Warm and noble, with a soft edge.", none, button },
        { "brass_kind_tuba", "TUBA (brass)", "A tuba: a big bore, low.", "Deep and round, the bass of the brass.", none, button },
        // mute
        { "brass_mute_open", "OPEN (mute)", "Nothing in the bell.", "The horn's full, open tone.", none, button },
        { "brass_mute_straight", "STRAIGHT (mute)", "A straight mute in the bell.", "Thin and nasal, a bright buzz.", none, button },
        { "brass_mute_cup", "CUP (mute)", "A cup mute in the bell.", "Soft and far away, a muffled warmth.", none, button },
        { "brass_mute_harmon", "HARMON (mute)", "A harmon mute in the bell.", "Thin and piercing, the sound of a cool-jazz trumpet.", none, button },
        { "brass_mute_wah", "WAH (mute)", "Your hand over the bell.", "Opening and closing the bell gives the wah-wah of a plunger.", "Modulate it (pressure, slide) to move the hand.", button },
        // the horn
        { "brass_madeof", "MADE OF (the horn)", "Chooses what the horn is made of: click a name to move HIGHS and BRIGHT together; drag to go between them.",
          "A quick way from copper to silver.", none, button },
        // output filter
        { "brass_outfilter_off", "OFF (output filter)", "No output filter.", "The horn as it is.", none, button },
        { "brass_outfilter_lp", "LP (output filter)", "A low-pass filter: cuts the highs.", "Darker and softer.", "CUTOFF and RESO set it.", button },
        { "brass_outfilter_bp", "BP (output filter)", "A band-pass filter: keeps a band around the cutoff.", "Thinner, like an old record.", "CUTOFF and RESO set it.", button },
        { "brass_outfilter_hp", "HP (output filter)", "A high-pass filter: cuts the lows.", "Lighter and thinner.", "CUTOFF and RESO set it.", button },

        // ---- later rows: between notes and grit
        { "flute_windSlur", "SLUR (between notes)", "Shapes slurred notes (LEGATO, overlapping keys): how the flute moves to the next note.",
          "A bigger jump takes longer, as the fingers and the breath travel.", "Heard only on slurred notes: LEGATO on, keys overlapping.", knob },
        { "flute_windScoop", "SCOOP (between notes)", "A detached note starts a little under the pitch and rises onto it.", "A vocal, bluesy entry.", none, knob },
        { "flute_windFall", "FALL (between notes)", "When you release, the note falls away.", "A jazz fall at the end of a phrase.", none, knob },
        { "brass_windSlur", "SLUR (between notes)", "Shapes slurred notes (LEGATO, overlapping keys): the lips step through to the next note, a lip slur.",
          "A bigger jump takes longer.", "Heard only on slurred notes: LEGATO on, keys overlapping.", knob },
        { "brass_windScoop", "SCOOP (between notes)", "A detached note starts a little under the pitch and rises onto it.", "A vocal, bluesy entry, like a jazz trumpet.", none, knob },
        { "brass_windFall", "FALL (between notes)", "When you release, the note falls away.", "A jazz fall at the end of a phrase.", none, knob },
        { "flute_windGrit", "GRIT (the tube)", "Adds grain: a soft drive and the noise of the jet; at 0 it is clean.", "A rough, overblown edge, like a flute pushed hard.", "Too much GRIT flattens your dynamics.", knob },
        { "brass_windGrit", "GRIT (the horn)", "Grain: a soft drive, plus a little breath that follows the wave, like the buzz of the lips.",
          "At 0 it is clean. It starts at 0.25: a little grain, a little buzz.", "Too much GRIT flattens your dynamics.", quoted },
        { "brass_windBody", "BODY (the horn)", "Makes the horn fuller: more of the round bore and its first harmonics, less of the thin bell.",
          "Raise it for a broad, warm section sound; at 0 the horn is as before.", none, knob },
        { "brass_windCrack", "CRACK (the horn)", "Lets the lips catch the next partial now and then: slightly wrong notes, cracks, unsteady harmonics.",
          "A little makes a horn sound played by a person; a lot sounds like a beginner.", "More when you press hard or move the pressure fast. NEXT NOTE moves the cracks to the note starts.", knob },
        { "brass_windHiss", "HISS (also heard)", "Adds the hiss of air through the buzzing lips; it grows with BUZZ and with pressure.",
          "1 is the horn as before; 0 gives clean lips with no air in the buzz.", none, knob },
        { "brass_crackNextNote", "NEXT NOTE (the horn)", "Chooses when CRACK acts. Off: pressure cracks the note, when you press hard or move the pressure fast. On: releasing a note may crack the start of the next one.",
          "On suits a keyboard without pressure: the cracks come with the phrasing.", "The chance is CRACK; at 0 nothing cracks.", button },
    };
    // Returned by reference, so repeated calls copy nothing and see the same rows in the same
    // order. In titles such as "PRESSURE \xe2\x80\xba BREATH", the space after the last escape has
    // to stay: a hex escape takes in as many hex digits as follow it, and the B of BREATH is one,
    // so without the space the character's third byte would be lost. The three bytes are the UTF-8
    // form of a single arrow-like sign, so whoever turns these texts into a juce::String has to
    // read them as UTF-8.
    return rows;
}
} // namespace HelpRows

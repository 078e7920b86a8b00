// The help rows of the struck-objects page (OBJECTS), in table order.
#include "ui/front/AideLignes.h"

namespace AideLignes
{
namespace
{
/** A knob: its second line ends with its range. A button, a choice, or a row whose text is
    fixed word for word: no range. */
constexpr bool potard = true, bouton = false, citee = false;
// Takes the place of the tip in rows that have none, for example "phys_malletNoise". It cannot
// simply be left out: a row is filled by position, and the flag after it would move into the tip's
// place.
constexpr const char* aucune = "";
} // namespace

// A row is, in order: the key, the caption with its section in brackets, what the control does,
// what it brings to the sound, a tip, and the range flag. The bracketed section tells apart
// controls that share a caption, such as the LEVEL of the strike and of the bow, or the two called
// BUZZ. Tips name other controls by caption ("Does nothing while BUZZ is 0."), so a renamed
// control has to be changed in those texts too. The keys are matched by other code, so a changed
// caption must leave its key alone.
const std::vector<Ligne>& objets()
{
    // Built once, on the first call. Signs outside ASCII are written as the hex escapes of their
    // UTF-8 bytes. Such an escape runs on for as long as hex digits follow, so the next character
    // must not be 0-9 or a-f in either case; here a space follows each sign. The flag is true for
    // a knob whose range is to be added. It is false for buttons and choices, and also for a few
    // controls with fixed wording, such as "phys_noiseColor", whose effect depends on FILTER.
    static const std::vector<Ligne> lignes {
        // strike
        { "phys_malletLevel", "LEVEL (strike)", "Sets how loud the strike is; at 0 nothing strikes.",
          "The strike is the attack of every note: the knock that sets the objects ringing.", "Turn it down to hear only the bow or the noise.", potard },
        { "phys_malletStiff", "HARDNESS (strike)", "Chooses what strikes: FELT, YARN, RUBBER or WOOD, from soft to hard.",
          "Soft is round and dark, like a felt mallet on a marimba. Hard is bright and clicky, like a wooden stick on a xylophone.", aucune, citee },
        { "phys_malletNoise", "CLICK (strike)", "Adds the noise of the impact to the strike.",
          "A little click makes the attack crisp and close, like a stick you can hear touching the bar.", aucune, potard },
        { "phys_malletVel", "VEL (strike)", "Sets how much velocity hardens the mallet.",
          "Played hard, the strike gets brighter as well as louder, as with a real mallet.", aucune, potard },
        // strike, pickup
        { "phys_pickupBark", "BARK (strike, pickup)", "Adds an electric piano pickup: round when soft, it barks when you play hard; at 0 there is no pickup.",
          "The growl of a Rhodes pushed hard, on any object.", "VOICING works only while BARK is above 0.", potard },
        { "phys_pickupVoicing", "VOICING (strike, pickup)", "Sets where the pickup sits: centred is bell-like, off-centre brings more growl.",
          "Off-centre adds even harmonics: a fatter, rougher tone.", "Greyed out while BARK is 0.", potard },
        // bow
        { "phys_bowLevel", "LEVEL (bow)", "Sets how loud the bow plays object A while the key is held; at 0 there is no bow.",
          "A bowed note sustains for as long as you hold it, like a violin or a bowed cymbal.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowForce", "FORCE (bow)", "Sets how hard the bow presses, from light and airy to gritty.",
          "Light pressure gives a soft, breathy tone; heavy pressure a rough, scratchy one.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowSpeed", "SPEED (bow)", "Sets the bow's speed when there is no MPE pressure: how loud it sings.",
          "A faster bow is louder and fuller.", "Greyed out while object A is a PIPE. With MPE, pressure speeds the bow up (PRESS).", potard },
        { "phys_bowGrain", "ROSIN (bow)", "Makes the bow catch unevenly, like rosin on the hair.",
          "A grainy, scratchy texture under the tone, close to a real bow on a string.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowPress", "PRESS (bow)", "Sets how much pressure speeds up the bow.",
          "Pressing harder on the key makes the bowed note swell, as a player leans into the string.", "Greyed out while object A is a PIPE. Needs an MPE controller.", potard },
        { "phys_bowAttack", "ATTACK (bow)", "Sets how fast the bow reaches its speed when a note starts.",
          "Short is a sharp bite; long is a slow swell.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowRelease", "RELEASE (bow)", "Sets how fast the bow stops when you lift the key.",
          "Short stops dead; long lets the note fade under the bow.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowAccent", "ACCENT (bow)", "Makes velocity give the bow a harder, faster start.",
          "Played hard, the note starts with a bite, like a detache or martele stroke.", "Greyed out while object A is a PIPE.", potard },
        // rub · blow
        { "phys_noiseLevel", "LEVEL (rub \xc2\xb7 blow)", "Sets how loud the noise is that excites the objects: breath, bow, scrape.",
          "The noise rubs or blows the objects: a breathy, airy sustain instead of a strike.", "FILTER and COLOR shape the noise.", potard },
        { "phys_noiseColor", "COLOR (rub \xc2\xb7 blow)", "Sets where the noise sits, from low to high.",
          "Low is a dull rumble. High is a bright hiss.", "What COLOR does depends on FILTER (LP, BP or HP).", citee },
        { "phys_noiseSustain", "SUSTAIN (rub \xc2\xb7 blow)", "Sets the level of the noise while the key is held.",
          "Above 0 the objects keep sounding as long as you hold the note, like a breath that goes on.", aucune, potard },
        { "phys_noiseAttack", "ATTACK (rub \xc2\xb7 blow)", "Sets how fast the noise rises when a note starts.",
          "Short is a puff; long is a slow swell of air.", aucune, potard },
        { "phys_noiseDecay", "DECAY (rub \xc2\xb7 blow)", "Sets how fast the noise falls to its SUSTAIN level.",
          "Short gives a quick scrape; long a lasting rush.", aucune, potard },
        { "phys_noiseRelease", "RELEASE (rub \xc2\xb7 blow)", "Sets how fast the noise stops when you lift the key.",
          "Short stops at once; long lets the air fade out.", aucune, potard },
        // object A
        { "phys_aOn", "ON (object A)", "Turns this object on or off.", "With one object off you hear the other one alone.", aucune, bouton },
        { "phys_aMaterial", "HIGHS (object A)", "Sets how long the highs ring: soft like gut, wood or rubber, hard like steel or glass.",
          "Soft dies into a warm, dull tone; hard keeps a bright shimmer.", "MADE OF moves HIGHS and COLOR together.", potard },
        { "phys_aTone", "COLOR (object A)", "Sets the object's tone, from dark to bright.",
          "Dark keeps the low partials; bright lifts the upper ones.", "MADE OF moves HIGHS and COLOR together.", potard },
        { "phys_aHit", "POINT (object A)", "Where the object is struck or bowed, from the centre to the edge.",
          "The centre is full and hollow. The edge is thin and bright, like plucking a guitar near the bridge.",
          "Does nothing on a PIPE. On a keyboard without MPE, SLIDE > POINT still moves it a little.", citee },
        { "phys_aShape", "SPREAD (object A)", "Spreads the partials of bars and skins, and sets a plate's proportions.",
          "A little spread makes the object less tuned and more metallic; more makes it clangorous.", "Does nothing on a STRING or a PIPE.", potard },
        { "phys_aLevel", "LEVEL (object A)", "Sets how loud this object is.", "Balances this object against the other one and the body.", aucune, potard },
        { "phys_aDecay", "RING (object A)", "Sets how long the object rings.",
          "Short is a dry knock; long is a bell that hangs in the air.", aucune, potard },
        { "phys_aTune", "TUNE (object A)", "Tunes the object in semitones.",
          "Set the two objects a fifth or an octave apart for a richer chord of partials.", aucune, potard },
        { "phys_aFine", "FINE (object A)", "Fine-tunes the object in cents.",
          "A few cents between A and B make them beat slowly, like a detuned piano string.", aucune, potard },
        { "phys_aIrreg", "UNEVEN (object A)", "Makes every note a little different: its partials slightly out of tune, ringing a little longer or shorter.",
          "A real object is never perfect: a touch of UNEVEN makes repeated notes sound alive.", aucune, potard },
        // body
        { "phys_bodySize", "SIZE (body)", "Makes the body smaller (higher) or larger (deeper).",
          "A small body is nasal and bright; a large one warm and boomy.", "Does nothing while the body is NONE.", potard },
        { "phys_bodyMaterial", "BUILT OF (body)", "Chooses what the body is built of, from wood to metal.",
          "Wood gives broad, warm resonances; metal narrow, long and bright ones.", "Does nothing while the body is NONE.", potard },
        { "phys_bodyMix", "MIX (body)", "Mixes the dry objects (left) with the body alone (right).",
          "More body sounds like an instrument in the room; less sounds like the bare objects.", "Does nothing while the body is NONE.", potard },
        { "phys_bodySympa", "SYMP (body)", "Adds sympathetic strings: open strings that ring when you play their notes.",
          "A soft halo around the notes, like the open strings of a violin or the taraf of a sitar.",
          "Their tuning is in the \xe2\x8b\xaf panel next to the body.", citee },
        // tone
        { "phys_toneWarm", "WARM (tone)", "Raises or lowers the lows, a shelf around 200 Hz.",
          "Up for a fuller, rounder sound; down for a lighter one.", aucune, potard },
        { "phys_toneNasal", "NASAL (tone)", "Cuts or pushes the nasal band around 1.2 kHz.",
          "Pushed, the sound honks like an oboe or a cheap speaker; cut, it turns hollow and smooth.", aucune, potard },
        { "phys_toneAir", "AIR (tone)", "Raises or lowers the highs, a shelf above 5 kHz.",
          "Up for sparkle and breath; down for a darker, closer sound.", aucune, potard },
        { "phys_toneBridge", "BRIDGE (tone)", "Adds the bridge resonance near 2.8 kHz that makes a violin brilliant.",
          "The bite and carry of a bowed string.", "It follows the body's SIZE.", potard },
        // sympathetic strings
        { "phys_sympTuning", "TUNING (sympathetic strings)", "Chooses how the sympathetic strings are tuned: the body's own open strings, or a raga (a thaat).",
          "A raga tuning makes the strings ring along with the notes of that scale, like a sitar's taraf.",
          "With the body's own open strings, SA, STRINGS and DECAY are greyed out.", bouton },
        { "phys_sympRoot", "SA (sympathetic strings)", "Sets the tonic (Sa) of the sympathetic strings.",
          "Play in the key of Sa and the strings answer most.", "Greyed out while the tuning is the body's own open strings.", potard },
        { "phys_sympCount", "STRINGS (sympathetic strings)", "Sets how many sympathetic strings there are, from Pa below Sa upward.",
          "More strings make a denser halo; a sitar has 11 to 13.", "Greyed out while the tuning is the body's own open strings.", potard },
        { "phys_sympDecay", "DECAY (sympathetic strings)", "Sets how long the sympathetic strings ring.",
          "Long leaves a shimmering cloud behind every phrase.", "Greyed out while the tuning is the body's own open strings.", potard },
        { "phys_sympBuzz", "BUZZ (sympathetic strings)", "Gives the sympathetic strings their own jawari: they shine and buzz; at 0 they are plain strings.",
          "The bright, buzzing shimmer of a sitar's taraf.", aucune, potard },
        // also heard
        { "phys_touchFinger", "FINGER (also heard)", "Adds the finger landing on the string, on every note, legato too.",
          "A soft thud before the tone, as on a fretted or fingered string.", aucune, potard },
        { "phys_touchSqueak", "SQUEAK (also heard)", "Adds the finger sliding on the string during a glide or a pitch bend.",
          "The squeak of wound strings and frets under a moving hand.", "SQUEAK > KIND chooses the sound of the slide.", potard },
        { "phys_touchShift", "SHIFT (also heard)", "Adds the hand moving along the neck between two notes: longer and louder when the jump is bigger.",
          "The little whoosh of a guitarist changing position.", "CHANCE sets how many moves you hear.", potard },
        // shift
        { "phys_shiftChance", "CHANCE (shift)", "Sets how many hand moves you hear, at random: 100 % every move, 50 % one in two.",
          "Below 100 % the moves come and go like a real player's.", "Does nothing while SHIFT is 0.", potard },
        { "phys_shift_synth", "SYNTH (shift)", "SHIFT plays the sliding finger of SQUEAK > KIND.",
          "A made sound that follows the jump's size.", aucune, bouton },
        { "phys_shift_samples", "SAMPLES (shift)", "SHIFT plays your own recordings: WAV files in Documents > FretNoises, from short to long.",
          "Real fret noises: the longer the jump, the longer the file chosen.", "With no files in the folder nothing is heard.", bouton },
        // squeak
        { "phys_squeakSpeed", "SPEED (squeak)", "Sets how fast the finger must slide before it squeaks, in semitones per second.",
          "Low squeaks on every glide; high only on quick moves.", aucune, potard },
        // also heard (the creaks come after the finger on the page)
        { "phys_touchCreak", "CREAK (also heard)", "Adds small creaks of the wood, denser with pressure and bowing.",
          "The life of a wooden instrument under the hands.", aucune, potard },
        // rattle
        { "phys_buzz", "BUZZ (rattle)", "Makes something touch the object while it rings, so it buzzes; at 0 it is off.",
          "The zzz of a sitar bridge, a snare or a loose rivet: KIND chooses which.", aucune, potard },
        { "phys_buzzGap", "GAP (rattle)", "Sets how close the rattling part sits: close always buzzes, far only on loud notes.",
          "Far makes the buzz follow your dynamics.", "Does nothing while BUZZ is 0.", potard },
        { "phys_buzzTone", "TONE (rattle)", "Sets the colour of the buzz, from dark to bright.",
          "Dark is a soft rasp; bright a hard, metallic sizzle.", "Does nothing while BUZZ is 0.", potard },
        // rattle, SITAR
        { "phys_buzzNose", "NOSE (rattle, SITAR)", "Adds the nasal resonance of a real sitar, with a dip just below it; at 0 there is none.",
          "The singing, vocal tone of a sitar.", "Heard only with the SITAR rattle.", potard },
        { "phys_buzzNoseHz", "FREQ (rattle, SITAR)", "Sets where the nasal resonance sits; a real sitar has it around 1.1 kHz.",
          "Lower is throaty; higher is thin and whiny.", "Heard only with the SITAR rattle and NOSE above 0.", potard },
        // mix
        { "phys_balance", "A \xc2\xb7 B (mix)", "Balances object A (left) against object B (right).",
          "In the middle both are heard; at an end only one.", aucune, potard },
        { "phys_morph", "MORPH (A into B)", "Melts object A into object B while it rings: each partial glides to B's.",
          "At 0 A is as it is; at 1 A has become B. In between, the note changes as it sounds.", "Modulate it for notes that turn from one object into another.", potard },
        { "phys_width", "WIDTH (mix)", "Spreads the sound in stereo: A to the left, B to the right.",
          "At 0 it is mono and centred; wider sounds bigger.", aucune, potard },
        { "phys_release", "RELEASE (mix)", "Sets how fast the objects are damped when you lift the key.",
          "Short stops the notes at once; long lets them ring on.", aucune, potard },
        { "phys_gain", "GAIN (mix)", "Sets the level of the whole instrument before the output filter.",
          "Raise it for quiet presets; lower it when the output clips.", aucune, potard },
        // MPE
        { "phys_pressNoise", "PRESSURE \xe2\x80\xba NOISE (MPE)", "Makes pressure feed the noise, so the note sustains.",
          "Pressing keeps the sound alive, like a bow or a breath.", "Needs an MPE controller.", potard },
        { "phys_pressBright", "PRESSURE \xe2\x80\xba BRIGHT (MPE)", "Makes pressure open the sound; a light touch is darker.",
          "Lean into the key and the tone brightens.", "Needs an MPE controller.", potard },
        { "phys_timbreHit", "SLIDE \xe2\x80\xba POINT (MPE)", "Sliding up (timbre) moves the point where A is struck toward the edge.",
          "Slide to go from a full, hollow tone to a thin, bright one.", "Needs an MPE controller with a slide (timbre) axis.", potard },
        // play
        { "phys_playMono", "MONO (play)", "Plays one note at a time.", "A new note takes over from the last, like a single string or a voice.", "GLIDE and LEGATO work in MONO.", bouton },
        { "phys_playLegato", "LEGATO (play)", "In MONO, ties overlapping notes: the string glides to the new note without a new strike.",
          "Smooth phrases, like a slide on a string.", "Works in MONO.", bouton },
        { "phys_glide", "GLIDE (play)", "Sets how long the pitch takes to glide to the next note.",
          "Short is a quick slur; long is a slow portamento.", "Works in MONO.", potard },
        { "phys_bowStroke", "STROKE (play)", "Sets how long one bow stroke lasts (faster with pressure); OFF is an endless bow.",
          "Strokes give the note the pulse of a bow going up and down.", "Greyed out while object A is a PIPE.", potard },
        { "phys_bowChange", "CHANGE (play)", "Sets the bow change: the bow slows, stops and goes back.",
          "Longer gives a deeper little gap between strokes.", "Does nothing while STROKE is OFF.", potard },
        // vibrato
        { "phys_vibDepth", "DEPTH (vibrato)", "Sets the vibrato depth, in cents.", "A few cents sing; many cents wobble.", aucune, potard },
        { "phys_vibRate", "RATE (vibrato)", "Sets the vibrato speed, in Hz.", "Around 5 Hz sounds like a player; faster is nervous.", aucune, potard },
        { "phys_vibDelay", "DELAY (vibrato)", "The vibrato starts after this time.", "Like a violinist who starts the vibrato after the attack.", aucune, potard },
        // output
        { "phys_outCutoff", "CUTOFF (output)", "Sets where the output filter cuts.", "Sweep it to darken or thin out the whole instrument.", "Does nothing while the output filter is OFF.", potard },
        { "phys_outReso", "RESO (output)", "Sets the output filter's resonance: 0 is smooth, 1 sings at the cutoff.",
          "A little resonance adds an edge; a lot adds a whistling peak.", "Does nothing while the output filter is OFF.", potard },
        { "phys_outLevel", "LEVEL (output)", "Sets the instrument's output level.", "The last volume before the mixer.", aucune, potard },
        // object type
        { "phys_type_string", "STRING (object type)", "The object is a string, plucked or bowed.", "Harmonic and singing, like a guitar or a violin.", aucune, bouton },
        { "phys_type_skin", "SKIN (object type)", "The object is a drum skin.", "Deep and thumping, with inharmonic partials, like a tom.", aucune, bouton },
        { "phys_type_bar", "BAR (object type)", "The object is a free bar.", "Bright and bell-like, like a glockenspiel.", aucune, bouton },
        { "phys_type_tunedbar", "TUNED BAR (object type)", "The object is a bar tuned 1 : 4 : 10.", "Warm and woody, like a marimba.", aucune, bouton },
        { "phys_type_plate", "PLATE (object type)", "The object is a plate of metal or wood.", "A dense, shimmering ring, like a gong or a sheet of metal.", "SPREAD sets the plate's proportions.", bouton },
        { "phys_type_pipe", "PIPE (object type)", "The object is a pipe closed at one end.", "Hollow and woody, like a clarinet.", "The bow and POINT do not work on a PIPE.", bouton },
        // object A or B
        { "phys_madeof", "MADE OF (object A or B)", "Chooses what the object is made of: click a name to move HIGHS, COLOR and RING together; drag to move HIGHS and COLOR.",
          "A quick way to wood, metal, glass or gut.", "The names are starting points only: nothing new is saved in the preset.", bouton },
        // A and B
        { "phys_link_struck", "STRUCK TOO (A and B)", "B is played like A, by the strike, the bow and the noise.",
          "Two objects sounding side by side, like two strings struck together.", "Needs both objects on.", bouton },
        { "phys_link_driven", "DRIVEN BY A (A and B)", "Only A is played, and A makes B ring.",
          "Like a string on a body: A gives the note, B colours it.", "Needs both objects on.", bouton },
        // body choices
        { "phys_body_none", "NONE (body)", "No body: the objects alone.", "Dry and direct, as if the objects hung in the air.", aucune, bouton },
        { "phys_body_violin", "VIOLIN (body)", "A violin body: air near 275 Hz, wood near 500 Hz, a bright presence.", "The singing, nasal colour of a violin.", aucune, bouton },
        { "phys_body_viola", "VIOLA (body)", "A viola body: a fifth larger than the violin.", "Darker and warmer than the violin.", aucune, bouton },
        { "phys_body_cello", "CELLO (body)", "A cello body: air near 100 Hz, wood near 200 Hz.", "More lows and more presence: a deep, woody voice.", aucune, bouton },
        { "phys_body_bass", "BASS (body)", "A double bass body, deeper still.", "A big, round low end.", aucune, bouton },
        { "phys_body_guitar", "GUITAR (body)", "An acoustic guitar body: air and top near 100 and 200 Hz.", "The warm box of a flat-top guitar.", aucune, bouton },
        // rub · blow filter
        { "phys_noisefilter_lp", "LP (rub \xc2\xb7 blow filter)", "A lowpass noise: COLOR sets how high the noise goes.", "The classic noise, from a rumble to a rush.", aucune, bouton },
        { "phys_noisefilter_bp", "BP (rub \xc2\xb7 blow filter)", "A bandpass noise: only a band around COLOR.", "A whistle or a hiss, like wind across a bottle.", aucune, bouton },
        { "phys_noisefilter_hp", "HP (rub \xc2\xb7 blow filter)", "A highpass noise: COLOR sets how low the noise goes.", "An airy hiss, like breath on a flute.", aucune, bouton },
        // rattle kind
        { "phys_buzz_sitar", "SITAR (rattle kind)", "The string lies on a flat bridge.", "A bright zzz that fades as the note calms.", "NOSE and FREQ shape its nasal resonance.", bouton },
        { "phys_buzz_snare", "SNARE (rattle kind)", "Wires jump on the skin.", "A hiss chopped at the rhythm of the object, like a snare drum.", aucune, bouton },
        { "phys_buzz_rivet", "RIVET (rattle kind)", "A loose screw, rivets or a small chain.", "Little metal clinks at every touch, like a rivet cymbal.", aucune, bouton },
        // squeak kind
        { "phys_squeak_wound", "WOUND (squeak kind)", "The finger slides on a wound string.", "The familiar squeak of an acoustic guitar.", aucune, bouton },
        { "phys_squeak_ribbed", "RIBBED (squeak kind)", "The windings zip under the finger; the pitch rises with speed.", "A sharper, zipping squeak.", aucune, bouton },
        { "phys_squeak_nylon", "NYLON (squeak kind)", "A nylon string under the finger.", "Soft and dull, like a classical guitar.", aucune, bouton },
        { "phys_squeak_steel", "STEEL (squeak kind)", "A plain steel string under the finger.", "A thin whistle.", aucune, bouton },
        { "phys_squeak_bass", "BASS (squeak kind)", "A thick bass string under the finger.", "A deep, rough growl.", aucune, bouton },
        { "phys_squeak_fret", "FRET (squeak kind)", "A click on every fret you cross.", "The tick-tick of a hand moving on a fretted neck.", aucune, bouton },
        { "phys_squeak_slide", "SLIDE (squeak kind)", "A bottleneck on the string.", "The glassy whine of a slide guitar, with the note's harmonics.", aucune, bouton },
        { "phys_squeak_meend", "MEEND (squeak kind)", "The string pulled sideways, as in a sitar's meend.", "A smooth, singing bend without a squeak.", aucune, bouton },
        { "phys_squeak_pick", "PICK (squeak kind)", "A pick scraped along the string.", "A harsh, raking scrape.", aucune, bouton },
        // output filter
        { "phys_outfilter_off", "OFF (output filter)", "No output filter.", "The instrument as it is.", aucune, bouton },
        { "phys_outfilter_lp", "LP (output filter)", "A low-pass filter: cuts the highs.", "Darker and softer.", "CUTOFF and RESO set it.", bouton },
        { "phys_outfilter_bp", "BP (output filter)", "A band-pass filter: keeps a band around the cutoff.", "Thinner, like a telephone or a small radio.", "CUTOFF and RESO set it.", bouton },
        { "phys_outfilter_hp", "HP (output filter)", "A high-pass filter: cuts the lows.", "Lighter and thinner.", "CUTOFF and RESO set it.", bouton },
    };
    // Hands out a reference and not a copy; it stays valid after the return because the vector is
    // static.
    return lignes;
}
} // namespace AideLignes

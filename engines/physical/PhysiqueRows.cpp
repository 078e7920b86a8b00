// The physical engines' parameter rows, in index order.
#include "engines/physical/PhysiqueRows.h"

namespace PhysiqueRows
{
using Famille = PhysiqueParams::Famille;

namespace
{
// Builds the whole table on the first call and hands back a pointer to its first row. Later calls
// return the same pointer with no rebuilding, and since C++11 the language makes that first
// initialisation run once even when several threads arrive together. Keeping the array inside a
// function also means a static object elsewhere can ask for a row during start-up and still find
// the table built, whatever order the program's globals are initialised in. The pointer carries no
// length, so callers must take the row count from PhysiqueParams::nombre.
const Ligne* table()
{
    // A row has no stored number: its place in this list is its index, counted from 0, so "gain"
    // is 1 and "pianoReso" is 155. Add new rows at the end; one inserted higher up shifts those
    // after it, and the per-key lists below would then name the wrong rows. Keep nombre equal to
    // the rows written: too many rows fail to compile, too few leave blank ones at the end. The
    // three floats are default, minimum and maximum. The last flag does not mark whole-number
    // rows: "pianoPedalNoise" has false with a default of 0.3. "shiftChance" shows % but holds 0
    // to 1.
    static const Ligne lignes[PhysiqueParams::nombre] = {
        { { "enabled", "On", "", 0.0f, 0.0f, 1.0f, false }, Famille::tous },
        { { "gain", "Gain", "", 0.7f, 0.0f, 1.0f, true }, Famille::tous },
        { { "width", "Width", "", 0.3f, 0.0f, 1.0f, true }, Famille::tous },
        { { "release", "Release", "s", 0.4f, 0.02f, 10.0f, true }, Famille::tous },
        { { "serie", "Coupling", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
        { { "balance", "A·B", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "malletLevel", "Mallet Level", "", 1.0f, 0.0f, 1.0f, true }.captioned ("LEVEL")
              .explained ("How loud the strike is (0 = no strike)"),
          Famille::objets },
        { { "malletStiff", "Mallet Hard", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { { "malletNoise", "Mallet Click", "", 0.1f, 0.0f, 1.0f, true }, Famille::objets },
        { { "malletVel", "Mallet Vel", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "noiseLevel", "Noise Level", "", 0.0f, 0.0f, 1.0f, true }.captioned ("LEVEL")
              .explained ("A noise that excites the objects: breath, bow, scrape"),
          Famille::objets },
        { { "noiseColor", "Noise Color", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "noiseAttack", "Noise Attack", "s", 0.005f, 0.001f, 5.0f, true }.captioned ("ATTACK").taperedAt (0.05)
              .explained ("Noise attack"),
          Famille::objets },
        { ParamDesc { "noiseDecay", "Noise Decay", "s", 0.3f, 0.005f, 10.0f, true }.captioned ("DECAY").taperedAt (0.5)
              .explained ("Noise decay"),
          Famille::objets },
        { ParamDesc { "noiseSustain", "Noise Sustain", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SUSTAIN")
              .explained ("Noise sustain level, while the key is held"),
          Famille::objets },
        { ParamDesc { "noiseRelease", "Noise Release", "s", 0.2f, 0.005f, 10.0f, true }.captioned ("RELEASE").taperedAt (0.3)
              .explained ("Noise release"),
          Famille::objets },
        { { "pressNoise", "Press>Noise", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
        { { "pressBright", "Press>Bright", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
        { { "timbreHit", "Slide>Hit", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "bowLevel", "Bow Level", "", 0.0f, 0.0f, 1.0f, true }.captioned ("LEVEL")
              .explained ("The bow plays object A while the key is held (0 = no bow)"),
          Famille::objets },
        { ParamDesc { "bowForce", "Bow Force", "", 0.5f, 0.0f, 1.0f, true }.captioned ("FORCE")
              .explained ("How hard the bow presses: light and airy (left) to gritty (right)"),
          Famille::objets },
        { ParamDesc { "bowSpeed", "Bow Speed", "", 0.3f, 0.0f, 1.0f, true }.captioned ("SPEED")
              .explained ("Bow speed without MPE pressure: how loud it sings"),
          Famille::objets },
        { ParamDesc { "bowPress", "Press>Speed", "", 0.7f, 0.0f, 1.0f, true }.captioned ("PRESS")
              .explained ("How much pressure speeds up the bow"),
          Famille::objets },
        { ParamDesc { "bowAttack", "Bow Attack", "s", 0.08f, 0.001f, 5.0f, true }.captioned ("ATTACK").taperedAt (0.3)
              .explained ("Bow attack"),
          Famille::objets },
        { ParamDesc { "bowRelease", "Bow Release", "s", 0.15f, 0.005f, 5.0f, true }.captioned ("RELEASE").taperedAt (0.3)
              .explained ("Bow release"),
          Famille::objets },
        { ParamDesc { "bowGrain", "Bow Grain", "", 0.0f, 0.0f, 1.0f, true }.captioned ("ROSIN")
              .explained ("Rosin: the bow catches unevenly, a grainy, scratchy texture"),
          Famille::objets },
        { ParamDesc { "bowAccent", "Bow Accent", "", 0.0f, 0.0f, 1.0f, true }.captioned ("ACCENT")
              .explained ("Velocity gives the bow a harder, faster start (detache, martele)"),
          Famille::objets },
        { ParamDesc { "bowStroke", "Bow Stroke", "s", 0.0f, 0.0f, 8.0f, true }.captioned ("STROKE").taperedAt (2.0)
              .explained ("Bow strokes: how long one stroke lasts (faster with pressure). OFF = an endless bow"),
          Famille::objets },
        { ParamDesc { "bowChange", "Bow Change", "s", 0.04f, 0.01f, 0.15f, true }.captioned ("CHANGE").taperedAt (0.05)
              .explained ("The bow change: the bow slows, stops and goes back. Longer = a deeper little gap"),
          Famille::objets },
        { { "bodyType", "Body", "", 0.0f, 0.0f, 5.0f, false }, Famille::objets },
        { ParamDesc { "bodySize", "Body Size", "", 0.5f, 0.0f, 1.0f, true }.captioned ("SIZE")
              .explained ("A smaller (higher) or larger (deeper) body"),
          Famille::objets },
        { ParamDesc { "bodyMaterial", "Body Material", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BUILT OF")
              .explained ("Wood: broad warm resonances. Metal: narrow, long and bright"),
          Famille::objets },
        { ParamDesc { "bodyMix", "Body Mix", "", 0.7f, 0.0f, 1.0f, true }.captioned ("MIX")
              .explained ("Dry objects (left) to the body alone (right)"),
          Famille::objets },
        { ParamDesc { "bodySympa", "Sympathetic", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SYMP")
              .explained ("Sympathetic strings: the open strings of this body ring when you play their notes"),
          Famille::objets },
        { { "playMono", "Mono", "", 0.0f, 0.0f, 1.0f, false }, Famille::tous },
        { { "playLegato", "Legato", "", 1.0f, 0.0f, 1.0f, false }, Famille::tous },
        { ParamDesc { "glide", "Glide", "ms", 0.0f, 0.0f, 2000.0f, true }.captioned ("GLIDE").taperedAt (200.0)
              .explained ("Mono: how long the pitch takes to glide to the next note"),
          Famille::tous },
        { ParamDesc { "vibDepth", "Vibrato Depth", "ct", 0.0f, 0.0f, 100.0f, true }.captioned ("DEPTH")
              .explained ("Vibrato depth, in cents"),
          Famille::tous },
        { ParamDesc { "vibRate", "Vibrato Rate", "Hz", 5.5f, 0.5f, 12.0f, true }.captioned ("RATE").taperedAt (5.0)
              .explained ("Vibrato speed, in Hz"),
          Famille::tous },
        { ParamDesc { "vibDelay", "Vibrato Delay", "s", 0.35f, 0.0f, 3.0f, true }.captioned ("DELAY").taperedAt (0.5)
              .explained ("The vibrato starts after this"),
          Famille::tous },
        { { "toneWarm", "Warm", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "toneNasal", "Nasal", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "toneAir", "Air", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "toneBridge", "Bridge", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BRIDGE")
              .explained ("The bridge resonance near 2.8 kHz that makes a violin brilliant (follows the body SIZE)"),
          Famille::objets },
        { ParamDesc { "touchFinger", "Finger", "", 0.0f, 0.0f, 1.0f, true }.captioned ("FINGER")
              .explained ("The finger landing on the string, on every note (legato too)"),
          Famille::objets },
        { ParamDesc { "touchSqueak", "Squeak", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SQUEAK")
              .explained ("The finger sliding on the string during a glide or a pitch bend (wound strings, frets)"),
          Famille::objets },
        { ParamDesc { "touchCreak", "Creak", "", 0.0f, 0.0f, 1.0f, true }.captioned ("CREAK")
              .explained ("Small creaks of the wood, denser with pressure and bowing"),
          Famille::objets },
        { { "pickupBark", "Bark", "", 0.0f, 0.0f, 1.0f, true }, Famille::ePiano },
        { { "pickupVoicing", "Voicing", "", 0.3f, -1.0f, 1.0f, true }, Famille::ePiano },
        { ParamDesc { "ampRate", "Tremolo Rate", "Hz", 4.8f, 0.1f, 12.0f, true }.captioned ("RATE").taperedAt (5.0)
              .explained ("Tremolo speed"),
          Famille::ePiano },
        { ParamDesc { "ampDepth", "Tremolo Depth", "", 0.0f, 0.0f, 1.0f, true }.captioned ("DEPTH")
              .explained ("How deep the level dips (0 = off). The mod wheel can dig it too"),
          Famille::ePiano },
        { ParamDesc { "ampStereo", "Tremolo Stereo", "", 0.5f, 0.0f, 1.0f, true }.captioned ("STEREO")
              .explained ("0: both sides together. 0.5: left, then right"),
          Famille::ePiano },
        { { "epKind", "Kind", "", 0.0f, 0.0f, 1.0f, false }, Famille::ePiano },
        { ParamDesc { "epPedal", "Pedal", "", 0.35f, 0.0f, 1.0f, true }.captioned ("PEDAL")
              .explained ("The sustain pedal (CC64): the clunk of the pedal rod and the damper bar, and the free tines ringing along with what you play"),
          Famille::ePiano },
        { ParamDesc { "epKeyOff", "Key Off", "", 0.3f, 0.0f, 1.0f, true }.captioned ("DAMPER")
              .explained ("The damper noise: the key knocking back on its felt and the damper landing on the tine (or leaving it, see ATT-REL)"),
          Famille::ePiano },
        { ParamDesc { "epForce", "Hammer Force", "", 0.5f, 0.0f, 1.0f, true }.captioned ("FORCE")
              .explained ("How hard the hammer hits: a stronger blow drives the pickup harder, so it barks more"),
          Famille::ePiano },
        { ParamDesc { "epNoisePitch", "Hammer Noise Pitch", "", 1.0f, 0.0f, 1.0f, true }.captioned ("PITCH")
              .explained ("The colour of that noise: low (left) to high; fully right: open, all frequencies"),
          Famille::ePiano },
        { ParamDesc { "epNoiseDecay", "Hammer Noise Decay", "s", 0.002f, 0.001f, 0.2f, true }.captioned ("DECAY").taperedAt (0.02)
              .explained ("How long the noise lasts. Short sounds more natural"),
          Famille::ePiano },
        { { "epBar", "Tone Bar", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
        { { "epBarDecay", "Tone Bar Decay", "", 2.0f, 0.5f, 16.0f, true }, Famille::ePiano },
        { ParamDesc { "epHollow", "Pickup Hollow", "", 0.0f, 0.0f, 1.0f, true }.captioned ("HOLLOW")
              .explained ("Move the pickup right in front of the tine: the octave takes over, hollow (0 = full fundamental)"),
          Famille::ePiano },
        { ParamDesc { "epDampTone", "Damper Tone", "", 0.5f, 0.0f, 1.0f, true }.captioned ("TONE")
              .explained ("The felts: soft and mellow (left) to stiff and bright (right)"),
          Famille::ePiano },
        { ParamDesc { "epDampAttRel", "Damper Att-Rel", "", 1.0f, 0.0f, 1.0f, true }.captioned ("ATT-REL")
              .explained ("When you hear the damper: as the key goes down and it leaves the tine (left), at both ends (middle), as the key comes up and it lands (right)"),
          Famille::ePiano },
        { ParamDesc { "epDampBite", "Damper Bite", "", 0.6f, 0.0f, 1.0f, true }.captioned ("BITE")
              .explained ("How hard the felt grabs the tine when you lift the key: the note is choked at once (15-20 dB in 25 ms), then a short tail dies under the felt. 0 = one smooth fade, as before"),
          Famille::ePiano },
        { ParamDesc { "ampShape", "Tremolo Shape", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SHAPE")
              .explained ("Smooth (left) to choppy, a softened square (right)"),
          Famille::ePiano },
        { { "ampSync", "Tremolo Sync", "", 0.0f, 0.0f, 1.0f, false }, Famille::ePiano },
        { ParamDesc { "ampDiv", "Tremolo Division", "", 2.0f, 0.0f, 8.0f, false }.captioned ("RATE")
              .explained ("Tremolo speed, in note values at the host's tempo"),
          Famille::ePiano },
        { ParamDesc { "epStretch", "Stretch", "", 0.0f, 0.0f, 1.0f, true }.captioned ("STRETCH")
              .explained ("Stretched tuning, as piano tuners do: lows a little flat, highs a little sharp (1 = like a piano)"),
          Famille::ePiano },
        { ParamDesc { "epRelLevel", "Release Trigger Level", "", 0.0f, 0.0f, 2.0f, true }.captioned ("LEVEL")
              .explained ("Release trigger: when the felt lands, the tine is struck again, very softly, under a short envelope. Its level follows the note at that moment (1 = as loud as the note). 0 = off"),
          Famille::ePiano },
        { ParamDesc { "epRelAttack", "Release Trigger Attack", "s", 0.002f, 0.0005f, 0.05f, true }.captioned ("ATTACK").taperedAt (0.005)
              .explained ("How fast the release sound comes in"),
          Famille::ePiano },
        { ParamDesc { "epRelDecay", "Release Trigger Decay", "s", 0.04f, 0.005f, 0.5f, true }.captioned ("DECAY").taperedAt (0.06)
              .explained ("How long the release sound lasts"),
          Famille::ePiano },
        { ParamDesc { "epRelCurve", "Release Trigger Curve", "", 0.0f, -1.0f, 1.0f, true }.captioned ("CURVE")
              .explained ("The shape of its fade: drops at once then lingers (left), a natural fade (middle), holds then drops (right)"),
          Famille::ePiano },
        { ParamDesc { "epRelBell", "Release Trigger Bell", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BELL")
              .explained ("The bell in the release sound: a soft felt (left) wakes only the body of the tine; a sharper hit (right) wakes its bell too. The level stays the same"),
          Famille::ePiano },
        { ParamDesc { "saxBreath", "Breath", "", 0.55f, 0.0f, 1.0f, true }.captioned ("LEVEL")
              .explained ("How hard you blow without MPE pressure (0 = only pressure blows)"),
          Famille::saxo },
        { { "saxPress", "Press>Breath", "", 0.6f, 0.0f, 1.0f, true }, Famille::saxo },
        { ParamDesc { "saxVel", "Tongue", "", 0.5f, 0.0f, 1.0f, true }.captioned ("TONGUE")
              .explained ("Velocity gives a tongued attack: a puff of air and a harder start"),
          Famille::saxo },
        { ParamDesc { "saxAttack", "Breath Attack", "s", 0.025f, 0.001f, 1.0f, true }.captioned ("A").taperedAt (0.05)
              .explained ("How fast the breath arrives"),
          Famille::saxo },
        { ParamDesc { "saxRelease", "Breath Release", "s", 0.08f, 0.005f, 2.0f, true }.captioned ("R").taperedAt (0.15)
              .explained ("How fast the breath stops when you lift the key"),
          Famille::saxo },
        { ParamDesc { "saxStiff", "Reed Stiff", "", 0.5f, 0.0f, 1.0f, true }.captioned ("STIFF")
              .explained ("A soft reed (left) or a hard one (right): harder is thinner and needs more breath"),
          Famille::saxo },
        { ParamDesc { "saxBite", "Bite", "", 0.5f, 0.0f, 1.0f, true }.captioned ("BITE")
              .explained ("The lips on the reed: loose and round (left) to pinched and edgy (right)"),
          Famille::saxo },
        { { "saxSlideBite", "Slide>Bite", "", 0.5f, 0.0f, 1.0f, true }, Famille::saxo },
        { ParamDesc { "saxBright", "Bore Bright", "", 0.5f, 0.0f, 1.0f, true }.captioned ("BRIGHT")
              .explained ("How much of the highs the bore keeps: dark (left) to bright (right)"),
          Famille::saxo },
        { ParamDesc { "saxEdge", "Edge", "", 0.75f, 0.0f, 1.0f, true }.captioned ("EDGE")
              .explained ("How much the tone gets brassy and edgy when you blow hard (0 = always round)"),
          Famille::saxo },
        { ParamDesc { "saxCone", "Cone", "", 0.2f, 0.0f, 1.0f, true }.captioned ("CONE")
              .explained ("The shape of the cone: full (left, warm) to short and hollow (right)"),
          Famille::saxo },
        { ParamDesc { "saxTune", "Sax Tune", "st", 0.0f, -24.0f, 24.0f, true }.captioned ("TUNE")
              .explained ("Semitones"),
          Famille::saxo },
        { { "saxAir", "Air", "", 0.15f, 0.0f, 1.0f, true }, Famille::saxo },
        { ParamDesc { "saxClick", "Key Click", "", 0.2f, 0.0f, 1.0f, true }.captioned ("CLICK")
              .explained ("The keys closing on every new note"),
          Famille::saxo },
        { ParamDesc { "saxGrowl", "Growl", "", 0.0f, 0.0f, 1.0f, true }.captioned ("GROWL")
              .explained ("Hum while you play: the throat makes the tone rough"),
          Famille::saxo },
        { ParamDesc { "saxGrowlRate", "Growl Rate", "Hz", 32.0f, 10.0f, 80.0f, true }.captioned ("RATE").taperedAt (32.0)
              .explained ("How fast the growl shakes"),
          Famille::saxo },
        { { "saxPressGrowl", "Press>Growl", "", 0.0f, 0.0f, 1.0f, true }, Famille::saxo },
        { ParamDesc { "saxNoise", "Breath Noise", "", 0.0f, 0.0f, 1.0f, true }.captioned ("NOISE")
              .explained ("How loud the breath noise is around the tone (it follows the breath and the pressure)"),
          Famille::saxo },
        { ParamDesc { "saxNoiseColor", "Noise Color", "Hz", 2600.0f, 300.0f, 12000.0f, true }.captioned ("COLOR").taperedAt (2000.0)
              .explained ("The filter on the breath noise: dark and hollow (left) to hissy (right)"),
          Famille::saxo },
        { ParamDesc { "saxDrive", "Drive", "", 0.0f, 0.0f, 1.0f, true }.captioned ("DRIVE")
              .explained ("Saturation for presence: right-click > Play controls > Pressure to drive it with your finger"),
          Famille::saxo },
        { ParamDesc { "saxCutoff", "Sax Filter", "Hz", 20000.0f, 60.0f, 20000.0f, true }.captioned ("FILTER").taperedAt (1500.0)
              .explained ("A low-pass filter on the saxophone: full right = open"),
          Famille::saxo },
        { ParamDesc { "saxReso", "Sax Reso", "", 0.0f, 0.0f, 1.0f, true }.captioned ("RESO")
              .explained ("The filter's resonance: a peak at the cutoff"),
          Famille::saxo },
        { ParamDesc { "pianoHard", "Hammer Hard", "", 0.5f, 0.0f, 1.0f, true }.captioned ("HARD")
              .explained ("The felt of the hammer: soft and mellow (left) to hard and bright (right)"),
          Famille::piano },
        { ParamDesc { "pianoVel", "Hammer Vel", "", 0.85f, 0.0f, 1.0f, true }.captioned ("VEL")
              .explained ("How much velocity changes the hammer speed: 0 = every note the same"),
          Famille::piano },
        { ParamDesc { "pianoStrike", "Strike", "", 0.4f, 0.0f, 1.0f, true }.captioned ("STRIKE")
              .explained ("Where the hammer hits the string: toward the middle (round, hollow) to near the end (thin, bright)"),
          Famille::piano },
        { { "pianoSlideStrike", "Slide>Strike", "", 0.3f, 0.0f, 1.0f, true }, Famille::piano },
        { ParamDesc { "pianoThump", "Thump", "", 0.3f, 0.0f, 1.0f, true }.captioned ("THUMP")
              .explained ("The hammers you hear: the felt hitting the string, the key hitting the keybed, the knock in the soundboard. Louder when you play hard"),
          Famille::piano },
        { ParamDesc { "pianoDamper", "Damper", "", 0.6f, 0.0f, 1.0f, true }.captioned ("DAMPER")
              .explained ("How fast the felt stops the strings when you lift the key: slow (left) to sharp (right). Lift the key fast and the damper drops at once; lift it slowly and the note fades out gently (release velocity). Above G6 there is no damper, as on a real piano"),
          Famille::piano },
        { ParamDesc { "pianoPedal", "Pedal Resonance", "", 0.3f, 0.0f, 1.0f, true }.captioned ("PEDAL")
              .explained ("Sympathetic resonance: the free strings ring along with what you play (all 88 with the sustain pedal, CC64; the keys you hold down, even pressed silently; the top octave, which has no dampers, always)"),
          Famille::piano },
        { ParamDesc { "pianoKeyOff", "Key Off", "", 0.25f, 0.0f, 1.0f, true }.captioned ("KEY OFF")
              .explained ("The soft thud of the damper landing on the strings: louder when you lift the key fast, barely there when you lift it slowly"),
          Famille::piano },
        { ParamDesc { "pianoSoft", "Una Corda", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SOFT")
              .explained ("Una corda, the soft pedal (also the left pedal, CC67): the hammers shift and strike one string fewer, with the softer, unworn felt. A quieter, darker, veiled sound; halfway, in between. Right-click > Play controls to dose it per finger"),
          Famille::piano },
        { { "pianoStrings", "Strings", "", 3.0f, 1.0f, 3.0f, false }, Famille::piano },
        { ParamDesc { "pianoUnison", "Unison", "", 0.15f, 0.0f, 1.0f, true }.captioned ("UNISON")
              .explained ("How far apart the strings of one note are tuned: 0 = perfectly together, more = beating, chorus, honky-tonk"),
          Famille::piano },
        { ParamDesc { "pianoStiff", "Stiff", "", 0.5f, 0.0f, 1.0f, true }.captioned ("STIFF")
              .explained ("String stiffness: the partials climb above the harmonics (0.5 = a real piano); the octaves stretch with it"),
          Famille::piano },
        { ParamDesc { "pianoDecay", "String Decay", "", 0.5f, 0.0f, 1.0f, true }.captioned ("DECAY")
              .explained ("How long the strings ring (0.5 = a real piano)"),
          Famille::piano },
        { ParamDesc { "pianoTone", "String Tone", "", 0.5f, 0.0f, 1.0f, true }.captioned ("TONE")
              .explained ("How long the highs of the strings ring: dark (left) to bright (right)"),
          Famille::piano },
        { { "pianoBoard", "Soundboard", "", 0.0f, 0.0f, 1.0f, false }, Famille::piano },
        { ParamDesc { "pianoSize", "Board Size", "", 0.5f, 0.0f, 1.0f, true }.captioned ("SIZE")
              .explained ("A smaller (higher, tighter) or larger (deeper, longer) soundboard"),
          Famille::piano },
        { ParamDesc { "pianoLid", "Lid", "", 0.8f, 0.0f, 1.0f, true }.captioned ("LID")
              .explained ("The lid: closed (dark, boxy) to wide open (bright)"),
          Famille::piano },
        { ParamDesc { "pianoMic", "Mic Distance", "", 0.35f, 0.0f, 1.0f, true }.captioned ("MIC")
              .explained ("Where the mic sits: close to the strings (clear, wide) to far away (the board and the room)"),
          Famille::piano },
        { { "pianoPressSwell", "Press>Swell", "", 0.5f, 0.0f, 1.0f, true }, Famille::piano },
        { { "pianoPressBright", "Press>Bright", "", 0.0f, 0.0f, 1.0f, true }, Famille::piano },
        { { "pianoModel", "Piano Model", "", 0.0f, 0.0f, 1.0f, false }, Famille::piano },
        { ParamDesc { "pianoPedalNoise", "Pedal Noise", "", 0.3f, 0.0f, 1.0f, false }.captioned ("P.NOISE")
              .explained ("The sustain pedal you hear: press it and the dampers slide off the strings (a soft sigh, the free strings shimmer), let it up and they land back (a dull thud). Louder when you move the pedal fast. Half pedal works: the dampers only brush the strings"),
          Famille::piano },
        { { "noiseMode", "Noise Filter", "", 0.0f, 0.0f, 2.0f, false }, Famille::objets },
        { ParamDesc { "buzz", "Buzz", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BUZZ")
              .explained ("Something touches the object while it rings, and it buzzes (0 = off)"),
          Famille::objets },
        { ParamDesc { "buzzGap", "Buzz Gap", "", 0.35f, 0.0f, 1.0f, true }.captioned ("GAP")
              .explained ("How close it sits: close = it always buzzes; far = only loud notes buzz"),
          Famille::objets },
        { ParamDesc { "buzzTone", "Buzz Tone", "", 0.5f, 0.0f, 1.0f, true }.captioned ("TONE")
              .explained ("The colour of the buzz: dark (left) to bright (right)"),
          Famille::objets },
        { { "buzzKind", "Buzz Kind", "", 0.0f, 0.0f, 2.0f, false }, Famille::objets },
        { ParamDesc { "buzzNose", "Buzz Nose", "", 0.6f, 0.0f, 1.0f, true }.captioned ("NOSE")
              .explained ("SITAR: the nasal resonance of a real sitar, 0 to +15 dB (0 = none), with a dip just below it"),
          Famille::objets },
        { ParamDesc { "buzzNoseHz", "Nose Freq", "Hz", 1100.0f, 300.0f, 4000.0f, true }.captioned ("FREQ").taperedAt (1100.0)
              .explained ("SITAR: where the nasal resonance sits (a real sitar: around 1.1 kHz)"),
          Famille::objets },
        { { "sympTuning", "Symp Tuning", "", 0.0f, 0.0f, 10.0f, false }, Famille::objets },
        { ParamDesc { "sympRoot", "Symp Sa", "", 1.0f, 0.0f, 11.0f, false }.captioned ("SA")
              .explained ("The tonic (Sa) of the sympathetic strings"),
          Famille::objets },
        { ParamDesc { "sympCount", "Symp Strings", "", 11.0f, 4.0f, 13.0f, false }.captioned ("STRINGS")
              .explained ("How many sympathetic strings, from Pa below Sa upward (a sitar has 11 to 13)"),
          Famille::objets },
        { ParamDesc { "sympDecay", "Symp Decay", "s", 6.0f, 1.0f, 20.0f, true }.captioned ("DECAY").taperedAt (6.0)
              .explained ("How long the sympathetic strings ring (a raga tuning only)"),
          Famille::objets },
        { ParamDesc { "sympBuzz", "Symp Buzz", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BUZZ")
              .explained ("Their own jawari: they shine and buzz (0 = plain strings)"),
          Famille::objets },
        { { "squeakType", "Squeak Type", "", 0.0f, 0.0f, 8.0f, false }, Famille::objets },
        { ParamDesc { "squeakSpeed", "Squeak Speed", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SPEED")
              .explained ("How fast the finger must slide before it squeaks, in semitones per second: low = every glide, high = only quick moves"),
          Famille::objets },
        { { "outFilter", "Filter", "", 0.0f, 0.0f, 3.0f, false }, Famille::tous },
        { ParamDesc { "outCutoff", "Cutoff", "Hz", 20000.0f, 20.0f, 20000.0f, true }.captioned ("CUTOFF").taperedAt (1000.0)
              .explained ("Where the filter cuts"),
          Famille::tous },
        { ParamDesc { "outReso", "Resonance", "", 0.0f, 0.0f, 1.0f, true }.captioned ("RESO")
              .explained ("Resonance: 0 = smooth, 1 = it sings at the cutoff"),
          Famille::tous },
        { { "outLevel", "Level", "dB", 0.0f, -60.0f, 12.0f, true }, Famille::tous },
        { { "aOn", "A On", "", 1.0f, 0.0f, 1.0f, false }, Famille::objets },
        { { "aType", "A Type", "", 2.0f, 0.0f, 7.0f, false }, Famille::objets },
        { { "aDecay", "A Decay", "s", 1.5f, 0.02f, 20.0f, true }, Famille::objets },
        { { "aMaterial", "A Material", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aTone", "A Tone", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "aHit", "A Hit", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aShape", "A Shape", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aTune", "A Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::objets },
        { { "aFine", "A Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::objets },
        { { "aLevel", "A Level", "", 1.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bOn", "B On", "", 1.0f, 0.0f, 1.0f, false }, Famille::objets },
        { { "bType", "B Type", "", 5.0f, 0.0f, 7.0f, false }, Famille::objets },
        { { "bDecay", "B Decay", "s", 0.6f, 0.02f, 20.0f, true }, Famille::objets },
        { { "bMaterial", "B Material", "", 0.4f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bTone", "B Tone", "", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "bHit", "B Hit", "", 0.3f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bShape", "B Shape", "", 0.5f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bTune", "B Tune", "st", 0.0f, -24.0f, 24.0f, true }, Famille::objets },
        { { "bFine", "B Fine", "ct", 0.0f, -100.0f, 100.0f, true }, Famille::objets },
        { { "bLevel", "B Level", "", 0.6f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "pianoReso", "Resonance", "", 1.0f, 0.0f, 2.0f, true }.captioned ("RESO")
              .explained ("How much the notes make the soundboard sing: 0 = dry, no board; 1 = normal; 2 = twice as much. Per key on the EDIT strip"),
          Famille::piano },
        { { "aIrreg", "A Irregularity", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bIrreg", "B Irregularity", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "windBreath", "Breath", "", 0.55f, 0.0f, 1.0f, true }.captioned ("LEVEL")
              .explained ("How hard you blow without MPE pressure"),
          Famille::vent },
        { { "windPress", "Press>Breath", "", 0.6f, 0.0f, 1.0f, true }, Famille::vent },
        { ParamDesc { "windVel", "Breath Vel", "", 0.5f, 0.0f, 1.0f, true }.captioned ("VEL")
              .explained ("Velocity gives a stronger attack"),
          Famille::vent },
        { ParamDesc { "windAttack", "Breath Attack", "s", 0.04f, 0.001f, 2.0f, true }.captioned ("ATTACK").taperedAt (0.1)
              .explained ("How fast the breath arrives"),
          Famille::vent },
        { ParamDesc { "windRelease", "Breath Release", "s", 0.1f, 0.005f, 3.0f, true }.captioned ("RELEASE").taperedAt (0.2)
              .explained ("How fast the breath stops when you lift the key"),
          Famille::vent },
        { { "windJet", "Jet / Lips", "", 0.85f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windSlideJet", "Slide>Jet", "", 0.3f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windOffset", "Offset / Buzz", "", 0.15f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windKind", "Kind", "", 0.0f, 0.0f, 4.0f, false }, Famille::vent },
        { { "windMaterial", "Made Of", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windBright", "Bright", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
        { ParamDesc { "windBell", "Blare", "", 0.5f, 0.0f, 1.0f, true }.captioned ("BLARE")
              .explained ("How brassy it gets when you blow hard and on the tongued attack (0 = always round)"),
          Famille::vent },
        { { "windMute", "Mute", "", 0.0f, 0.0f, 4.0f, false }, Famille::vent },
        { ParamDesc { "windTune", "Tune", "st", 0.0f, -24.0f, 24.0f, true }.captioned ("TUNE")
              .explained ("Semitones"),
          Famille::vent },
        { ParamDesc { "windFine", "Fine", "ct", 0.0f, -100.0f, 100.0f, true }.captioned ("FINE")
              .explained ("Cents"),
          Famille::vent },
        { ParamDesc { "windNoise", "Breath Noise", "", 0.15f, 0.0f, 1.0f, true }.captioned ("NOISE")
              .explained ("The breath you hear around the tone"),
          Famille::vent },
        { ParamDesc { "windNoiseColor", "Noise Color", "Hz", 3000.0f, 200.0f, 14000.0f, true }.captioned ("COLOR").taperedAt (2500.0)
              .explained ("The colour of the breath noise: dark (left) to hissy (right)"),
          Famille::vent },
        { { "windChiff", "Chiff", "", 0.3f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windFlutter", "Flutter", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windClick", "Clicks", "", 0.15f, 0.0f, 1.0f, true }, Famille::vent },
        { { "windSlur", "Slur", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
        { ParamDesc { "windScoop", "Scoop", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SCOOP")
              .explained ("A detached note starts a little under the pitch and rises onto it"),
          Famille::vent },
        { ParamDesc { "windFall", "Fall", "", 0.0f, 0.0f, 1.0f, true }.captioned ("FALL")
              .explained ("When you release, the note falls away (a jazz fall)"),
          Famille::vent },
        { { "windGrit", "Grit", "", 0.0f, 0.0f, 1.0f, true }, Famille::vent },
        { { "morph", "Morph A>B", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "touchShift", "Shift", "", 0.0f, 0.0f, 1.0f, true }.captioned ("SHIFT")
              .explained ("The hand moving along the neck between two notes: longer and louder when the jump is bigger"),
          Famille::objets },
        { { "shiftSource", "Shift Source", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
        { ParamDesc { "shiftChance", "Shift Chance", "%", 0.6f, 0.0f, 1.0f, true }.captioned ("CHANCE")
              .explained ("How many hand moves you hear, at random: 100 % every move, 50 % one in two"),
          Famille::objets },
        { { "windBend", "Bend", "", 0.5f, 0.0f, 1.0f, true }, Famille::vent },
        { { "gtrString", "String", "", 0.0f, 0.0f, 1.0f, false }, Famille::guitare },
        { { "gtrPluck", "Pluck", "", 0.0f, 0.0f, 3.0f, false }, Famille::guitare },
        { { "gtrPosition", "Pluck Position", "", 0.3f, 0.04f, 1.0f, true }, Famille::guitare },
        { ParamDesc { "gtrHard", "Hardness", "", 0.4f, 0.0f, 1.0f, true }.captioned ("HARDNESS")
              .explained ("Soft flesh .. hard nail or pick: how bright the attack is (velocity hardens it too)"),
          Famille::guitare },
        { ParamDesc { "gtrSnap", "Snap", "", 0.2f, 0.0f, 1.0f, true }.captioned ("SNAP")
              .explained ("The small click when the string leaves the finger or the pick"),
          Famille::guitare },
        { { "gtrAngle", "Angle", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
        { ParamDesc { "gtrDecay", "String Decay", "", 0.8f, 0.0f, 1.0f, true }.captioned ("DECAY")
              .explained ("How long the string rings (on an A2; higher notes ring shorter)"),
          Famille::guitare },
        { ParamDesc { "gtrDamp", "Damping", "", 0.4f, 0.0f, 1.0f, true }.captioned ("DAMPING")
              .explained ("How fast the highs die, before the note"),
          Famille::guitare },
        { ParamDesc { "gtrStiff", "Stiffness", "", 0.35f, 0.0f, 1.0f, true }.captioned ("STIFF")
              .explained ("Stiffness: the highs sit a little above the note, a metallic shimmer"),
          Famille::guitare },
        { ParamDesc { "gtrBeat", "Beat", "", 0.4f, 0.0f, 1.0f, true }.captioned ("BEAT")
              .explained ("The string vibrates two ways at once: they beat slowly, the sound lives"),
          Famille::guitare },
        { ParamDesc { "gtrDrift", "Drift", "", 0.2f, 0.0f, 1.0f, true }.captioned ("DRIFT")
              .explained ("A hard pluck starts a little sharp, then settles"),
          Famille::guitare },
        { ParamDesc { "gtrFret", "Fret", "", 0.4f, 0.0f, 1.0f, true }.captioned ("FRET")
              .explained ("Open string .. a note fretted under a soft finger (shorter, duller)"),
          Famille::guitare },
        { ParamDesc { "gtrBuzz", "Fret Buzz", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BUZZ")
              .explained ("The string buzzes on the fret when you pluck hard"),
          Famille::guitare },
        { ParamDesc { "gtrMute", "Palm Mute", "", 0.0f, 0.0f, 1.0f, true }.captioned ("MUTE")
              .explained ("Palm mute: the palm on the strings by the bridge. Pressure lays it down (MPE card)"),
          Famille::guitare },
        { ParamDesc { "gtrRelease", "Finger Release", "", 0.3f, 0.0f, 1.0f, true }.captioned ("RELEASE")
              .explained ("How the finger stops the note when you lift the key (RING: it rings on)"),
          Famille::guitare },
        { ParamDesc { "gtrSlide", "Slide Squeak", "", 0.4f, 0.0f, 1.0f, true }.captioned ("SLIDE")
              .explained ("The squeak of a finger sliding on a wound string (pitch bend, glide)"),
          Famille::guitare },
        { { "gtrBody", "Body", "", 0.0f, 0.0f, 3.0f, false }, Famille::guitare },
        { ParamDesc { "gtrSize", "Body Size", "", 0.5f, 0.0f, 1.0f, true }.captioned ("SIZE")
              .explained ("A smaller or a bigger box: everything moves up or down"),
          Famille::guitare },
        { ParamDesc { "gtrAir", "Air", "", 0.5f, 0.0f, 1.0f, true }.captioned ("AIR")
              .explained ("The low note of the sound hole"),
          Famille::guitare },
        { ParamDesc { "gtrTop", "Top", "", 0.5f, 0.0f, 1.0f, true }.captioned ("TOP")
              .explained ("The top: its bumps, duller .. brighter"),
          Famille::guitare },
        { ParamDesc { "gtrSymp", "Sympathetic", "", 0.3f, 0.0f, 1.0f, true }.captioned ("SYMP")
              .explained ("The other open strings ring along"),
          Famille::guitare },
        { ParamDesc { "gtrMix", "Body Mix", "", 0.6f, 0.0f, 1.0f, true }.captioned ("MIX")
              .explained ("0 = the dry string, 1 = all the box"),
          Famille::guitare },
        { { "gtrSlidePos", "Slide>Position", "", 0.4f, 0.0f, 1.0f, true }, Famille::guitare },
        { { "gtrPressMute", "Press>Mute", "", 0.5f, 0.0f, 1.0f, true }, Famille::guitare },
        { { "gtrBend", "Fret Slide", "", 1.0f, 0.0f, 1.0f, true }, Famille::guitare },
        { ParamDesc { "gtrTune", "Tune", "st", 0.0f, -24.0f, 24.0f, true }.captioned ("TUNE")
              .explained ("Semitones"),
          Famille::guitare },
        { ParamDesc { "gtrFine", "Fine", "ct", 0.0f, -100.0f, 100.0f, true }.captioned ("FINE")
              .explained ("Cents"),
          Famille::guitare },
        { { "aStiff", "A Stiffness", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bStiff", "B Stiffness", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aBeat", "A Beat", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bBeat", "B Beat", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "bodyGrain", "Body Grain", "", 0.0f, 0.0f, 1.0f, true }.captioned ("GRAIN")
              .explained ("The wood: many small resonances above the big ones, like a real body. 0 = as before"),
          Famille::objets },
        { ParamDesc { "epMagnet", "Pickup Magnet", "", 0.0f, 0.0f, 1.0f, true }.captioned ("MAGNET")
              .explained ("The octave and the fifth sing with the note, even when soft; played hard, they jump ahead of it. Set note by note, like a tech voices each tine: strong in the middle, growl in the bass, pure in the treble (0 = as before)"),
          Famille::ePiano },
        { ParamDesc { "epThump", "Key Thump", "", 0.0f, 0.0f, 1.0f, true }.captioned ("RETURN")
              .explained ("The key falling back on its felt rail when you lift it: a short, low knock, a moment after the note stops. 0 = off, as before"),
          Famille::ePiano },
        { ParamDesc { "saxHorn", "Sax Horn", "", 0.0f, 0.0f, 1.0f, true }.captioned ("HORN")
              .explained ("What the bell sends into the room: the highs a real saxophone radiates. 0 = as before; 1 = matched on a recorded alto"),
          Famille::saxo },
        { { "aCapKey", "A Capture Key", "", 0.0f, 0.0f, 32.0f, false }, Famille::objets },
        { { "aCapCount", "A Capture Count", "", 32.0f, 1.0f, 32.0f, false }, Famille::objets },
        { { "aCapSize", "A Capture Size", "oct", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "aCapHarmonic", "A Capture Harmonic", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aCapDouble", "A Capture Double", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "aCapFixed", "A Capture Fixed Pitch", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
        { { "aCapHit", "A Capture Hit", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bCapKey", "B Capture Key", "", 0.0f, 0.0f, 32.0f, false }, Famille::objets },
        { { "bCapCount", "B Capture Count", "", 32.0f, 1.0f, 32.0f, false }, Famille::objets },
        { { "bCapSize", "B Capture Size", "oct", 0.0f, -1.0f, 1.0f, true }, Famille::objets },
        { { "bCapHarmonic", "B Capture Harmonic", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bCapDouble", "B Capture Double", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { { "bCapFixed", "B Capture Fixed Pitch", "", 0.0f, 0.0f, 1.0f, false }, Famille::objets },
        { { "bCapHit", "B Capture Hit", "", 0.0f, 0.0f, 1.0f, true }, Famille::objets },
        { ParamDesc { "windHiss", "Hiss", "", 1.0f, 0.0f, 1.0f, true }.captioned ("HISS")
              .explained ("The hiss of air through the buzzing lips, which grows with BUZZ and pressure. 1 = as before, 0 = clean lips"),
          Famille::vent },
        { ParamDesc { "windBody", "Body", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BODY")
              .explained ("A fuller horn: more of the round bore and its first harmonics, less thin bell (0 = as before)"),
          Famille::vent },
        { ParamDesc { "windCrack", "Crack", "", 0.0f, 0.0f, 1.0f, true }.captioned ("CRACK")
              .explained ("The lips catch the next partial now and then: slightly wrong notes, cracks, unsteady harmonics. More when you press hard or move the pressure fast (0 = never)"),
          Famille::vent },
        { { "windCrackMode", "Crack Mode", "", 0.0f, 0.0f, 1.0f, false }, Famille::vent },
        { ParamDesc { "epVelCurve", "Velocity Curve", "", 0.0f, -1.0f, 1.0f, false }.captioned ("CURVE")
              .explained ("The velocity curve: left, you must play harder to reach the top (softer, more even); right, the top comes quickly. Centre = as played"),
          Famille::ePiano },
        { ParamDesc { "epVelMin", "Velocity Min", "", 0.0f, 0.0f, 1.0f, false }.captioned ("MIN")
              .explained ("The softest blow: velocity 1 hits like this. Raise it so soft notes still sound (0 = as played)"),
          Famille::ePiano },
        { ParamDesc { "epVelMax", "Velocity Max", "", 1.0f, 0.0f, 1.0f, false }.captioned ("MAX")
              .explained ("The hardest blow: velocity 127 hits like this. Lower it to tame loud notes; FORCE and GAIN bring the level back (1 = as played)"),
          Famille::ePiano },
        { ParamDesc { "epBarTune", "Bar Tune", "ct", 0.0f, -25.0f, 25.0f, true }.captioned ("TUNE")
              .explained ("The bar against the tine, in cents. A few cents and the two beat slowly: more body. 0 = as before"),
          Famille::ePiano },
        { ParamDesc { "epBarBloom", "Bar Bloom", "", 0.0f, 0.0f, 1.0f, true }.captioned ("BLOOM")
              .explained ("The bar swells just after the strike, then holds. 0 = as before"),
          Famille::ePiano },
        { { "epBarColor", "Bar Color", "", 0.0f, 0.0f, 4.0f, false }, Famille::ePiano },
        { ParamDesc { "epBellLevel", "Bell Level", "", 1.0f, 0.0f, 3.0f, true }.captioned ("LEVEL")
              .explained ("How loud the bell is, on its own (1 = as before)"),
          Famille::ePiano },
        { ParamDesc { "epBellPitch", "Bell Pitch", "", 6.2669f, 5.0f, 8.0f, true }.captioned ("PITCH")
              .explained ("Where the bell sits, in times the note: x5 to x8. x6.27 = the tine as it is"),
          Famille::ePiano },
        { ParamDesc { "epBellDecay", "Bell Decay", "", 1.0f, 0.25f, 4.0f, true }.captioned ("DECAY")
              .explained ("How long the bell rings, in times what RING sets (1 = as before)"),
          Famille::ePiano },
        { ParamDesc { "epBellBright", "Bell Bright", "", 0.0f, -1.0f, 1.0f, true }.captioned ("BRIGHT")
              .explained ("The partials above the bell: darker (left) or brighter (right). 0 = as before"),
          Famille::ePiano },
        { { "epBellType", "Bell Type", "", 0.0f, 0.0f, 4.0f, false }, Famille::ePiano },
        { ParamDesc { "epTineLevel", "Tine Level", "", 1.0f, 0.0f, 2.0f, true }.captioned ("LEVEL")
              .explained ("How loud the tine itself is: its share of the note, its bell and its highs. The tone bar keeps its own level (BAR). 1 = as before"),
          Famille::ePiano },
        { { "epMechLevel", "Mechanics Level", "", 1.0f, 0.0f, 2.0f, true }, Famille::ePiano },
        { ParamDesc { "epMechPress", "Key Press", "", 0.0f, 0.0f, 1.0f, true }.captioned ("PRESS")
              .explained ("The key hitting the bottom of the keybed as you play: a dull thud. 0 = off, as before"),
          Famille::ePiano },
        { ParamDesc { "epMechTrack", "Mechanics Track", "", 0.0f, 0.0f, 1.0f, true }.captioned ("TRACK")
              .explained ("How much the noises follow the keyboard: dull and heavy in the bass, light and clicky in the treble. 0 = the same on every key, as before"),
          Famille::ePiano },
        { ParamDesc { "epMechTing", "Ting", "", 1.0f, 0.0f, 2.0f, true }.captioned ("TING")
              .explained ("The little metal ting of the felt touching the tine. 1 = as before"),
          Famille::ePiano },
        { ParamDesc { "epPedalNoise", "Pedal Noise", "", 1.0f, 0.0f, 2.0f, true }.captioned ("PEDAL")
              .explained ("The clunk of the sustain pedal rod and damper bar (the free tines ringing stay on DAMPER > PEDAL). 1 = as before"),
          Famille::ePiano },
    };
    // The array decays to a pointer to row 0 here. That pointer stays valid after the return
    // because the array is static; as a plain local it would be destroyed on leaving the function,
    // and the references that ligne() gives out would dangle.
    return lignes;
}
} // namespace

// Looks a row up by position, in constant time and without a search: ligne (3) is "release", with
// a default of 0.4 s between 0.02 and 10. The index must lie between 0 and PhysiqueParams::nombre
// - 1, as it goes straight into the array; a -1 taken from idsPiano has to be caught before it
// gets here. The result is a reference into the shared static table, not a copy, so it can be kept
// and two calls with the same index give the same object. Whichever call comes first also pays for
// building the table.
const Ligne& ligne (int i) noexcept { return table()[i]; }

// Per-key columns: the electric piano's 39 and the acoustic piano's 13 (the last is the tune in cents).
const int idsEP[39] = { 7, 55, 140, 8, 139, 137, 58, 47, 48, 219, 220, 1, 143, 9, 138, 59, 60, 56, 57,
                        3, 63, 54, 61, 62, 68, 69, 70, 71, 72, 240, 241, 242, 243, 244, 246, 247, 248, 249, 251 };
// In both lists the position is the column and the value is the row index in the table above, so
// the order here sets the columns and need not follow the rows. Column 0 holds 95, which is
// "pianoHard"; column 10 holds 155, "pianoReso"; column 11 holds 1, the "gain" that idsEP also
// lists. The closing -1 stands for a column with no row behind it, so code walking this list must
// treat it apart and never pass it to ligne(). idsEP has no such entry: its values all name real
// rows, from 1 "gain" to 251 "epTineLevel". Moving a row means renumbering it in both lists.
const int idsPiano[13] = { 95, 96, 97, 99, 100, 102, 105, 106, 107, 108, 155, 1, -1 };
} // namespace PhysiqueRows

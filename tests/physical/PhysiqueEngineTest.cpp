/*
 * Tests one PhysiqueEngine at a time, without the processor around it. The usual path is to
 * construct it for a model, prepare it, switch it on, then send MIDI through processBlock and read
 * the audio, the voices, the meter or the context. The context is filled in by processBlock, so a
 * parameter change shows there only after the next block. Most tests therefore run one block to
 * reach a state, change something, and run an empty block to see the effect.
 */
#include "engines/common/SafetyKnee.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include "core/realtime/LiveSources.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace PhysIdx;

namespace
{
// The event sits at sample 0. A velocity of 0 gives the note-on that MIDI treats as a release,
// which the last-note test relies on.
juce::MidiBuffer noteOn (int note, int vel = 100, int channel = 2)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) vel), 0);
    return m;
}

// True when row i is in the modulation plan of the last block. Only the first nbIndices entries
// count, so the search must stop there.
bool liste (const PhysiqueEngine& e, int i)
{
    const auto& c = e.getContexte();
    return std::find (c.indices, c.indices + c.nbIndices, i) != c.indices + c.nbIndices;
}

float crete (const juce::AudioBuffer<float>& b) { return testsupport::peakAbs (b); }

int voixActives (const PhysiqueEngine& e)
{
    int n = 0;
    for (auto* v : e.voix)
        n += v->isActive() ? 1 : 0;
    return n;
}
} // namespace

TEST (PhysiqueEngine, EnabledThreshold)
{
    // The switch is on strictly above 0.5: exactly 0.5 stays silent, 0.5001 plays.
    for (auto [v, sonne] : { std::pair<float, bool> { 0.5f, false }, { 0.5001f, true } })
    {
        PhysiqueEngine e (ModelePhysique::objects);
        e.prepare (48000.0, 512);
        // Stored directly rather than through set, so the engine's own threshold is what gets
        // tested.
        e.params.valeurs[enabled].store (v);
        juce::AudioBuffer<float> b (2, 512);
        auto m = noteOn (60);
        e.processBlock (b, m);
        juce::MidiBuffer vide;
        e.processBlock (b, vide);
        EXPECT_EQ (crete (b) > 0.0f, sonne) << v;
    }
}

// The plan lists the rows that must be recomputed because some source can move them. A slew alone
// moves nothing, and a depth has to exceed 1e-6 to count.
TEST (PhysiqueEngine, ModulationPlanMembership)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    e.params.mods[gain].slewRise.store (100.0f);                 // slews only: not listed
    e.params.mods[width].keyCurve[10] = 3;                        // key curve only: listed
    e.params.mods[release].cc74.store (1e-6f);                    // exactly 1e-6: not listed
    e.params.mods[balance].cc74.store (1.1e-6f);                  // listed
    e.params.mods[bodyType].pressure.store (1.0f);                // not modulable: never listed
    juce::AudioBuffer<float> b (2, 256);
    juce::MidiBuffer vide;
    e.processBlock (b, vide);
    EXPECT_FALSE (liste (e, gain));
    EXPECT_TRUE (liste (e, width));
    EXPECT_FALSE (liste (e, release));
    EXPECT_TRUE (liste (e, balance));
    EXPECT_FALSE (liste (e, bodyType));

    // The electric piano never lists a forced row, and its base is the forced value.
    PhysiqueEngine ep (ModelePhysique::epiano);
    ep.prepare (48000.0, 512);
    ep.params.set (enabled, 1);
    // aLevel is one of the rows the electric piano imposes, so even a real depth on it must not
    // enter the plan.
    ep.params.mods[aLevel].pressure.store (0.5f);
    ep.params.set (aType, 2);
    ep.processBlock (b, vide);
    EXPECT_FALSE (liste (ep, aLevel));
    EXPECT_FLOAT_EQ (ep.getContexte().base[aType], 6.0f);
    // The imposed 6 replaces the value only in the context. The stored 2 is left as the user set
    // it.
    EXPECT_FLOAT_EQ (ep.params.get (aType), 2.0f);
}

TEST (PhysiqueEngine, StoredElectricPianoTypeStillPlaysATine)
{
    PhysiqueEngine ep (ModelePhysique::epiano);
    ep.prepare (48000.0, 512);
    ep.params.set (enabled, 1);
    ep.params.set (aType, 2);
    juce::AudioBuffer<float> b (2, 512);
    auto m = noteOn (60);
    ep.processBlock (b, m);
    // The first note lands on voice 0, whose body shows which object type was really set up for
    // playing.
    EXPECT_EQ (ep.voix[0]->getCorps().objetA.typeCourant, Physique::TINE);
    EXPECT_FLOAT_EQ (ep.params.get (aType), 2.0f);
}

TEST (PhysiqueEngine, SwitchedOffBlocks)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    juce::AudioBuffer<float> b (2, 512);
    auto m = noteOn (60);
    e.processBlock (b, m);
    EXPECT_GT (voixActives (e), 0);
    EXPECT_GT (e.vumetre.getLufs(), -70.0f);
    e.params.set (enabled, 0);
    juce::MidiBuffer vide;
    e.processBlock (b, vide);
    // The first block after switching off must already be silent, drop the voices and bring the
    // meter back to -70.
    EXPECT_EQ (crete (b), 0.0f);
    EXPECT_EQ (voixActives (e), 0);
    EXPECT_FLOAT_EQ (e.vumetre.getLufs(), -70.0f);
    EXPECT_FALSE (e.estActif());
    // Dirties the buffer to check that an engine that was already off still clears its output
    // instead of returning with the caller's samples in place.
    b.setSample (0, 0, 1.0f);
    e.processBlock (b, vide);
    EXPECT_EQ (crete (b), 0.0f);
}

TEST (PhysiqueEngine, SafetyLimiterAndOutputLevel)
{
    // Up to 0.8 the value passes unchanged. The expected values above that fit 0.8 + 0.2 *
    // tanh((|x| - 0.8) / 0.2) with the sign put back: for 1.0, tanh(1) = 0.76159 gives 0.95232;
    // for -2.0, tanh(6) gives -0.9999975. NaN becomes 0, so it cannot spread further.
    struct Cas { float entree, sortie; } cas[] = { { 0.8f, 0.8f }, { 1.0f, 0.95232f }, { -2.0f, -0.9999975f },
                                                   { std::nanf (""), 0.0f }, { -0.3f, -0.3f } };
    for (const auto& c : cas)
        EXPECT_NEAR (SafetyKnee::apply (c.entree), c.sortie, 2e-5f) << c.entree;

    // Objects at 0 dB is trimmed by -12 dB; another model at 0 dB is untouched; -60 dB is silence.
    const auto niveau = [] (int modele, float db)
    {
        PhysiqueEngine e (modele);
        e.prepare (48000.0, 512);
        e.params.set (enabled, 1);
        e.params.set (outLevel, db);
        juce::AudioBuffer<float> b (2, 512);
        auto m = noteOn (60);
        e.processBlock (b, m);
        juce::MidiBuffer vide;
        e.processBlock (b, vide);
        return crete (b);
    };
    const float ref = niveau (ModelePhysique::objects, 0.0f);
    EXPECT_GT (ref, 0.0f);
    // Comparing with the 0 dB peak cancels the note's own loudness: +6 dB must multiply it by
    // 10^0.3, about 1.995.
    EXPECT_NEAR (niveau (ModelePhysique::objects, 6.0f) / ref, std::pow (10.0f, 6.0f / 20.0f), 0.05f);
    // Plain conversion of -60 dB would leave a gain of 0.001. The bottom of the range must give
    // exact zero instead.
    EXPECT_EQ (niveau (ModelePhysique::objects, -60.0f), 0.0f);
    EXPECT_GT (niveau (ModelePhysique::epiano, 0.0f), 0.0f);
}

TEST (PhysiqueEngine, ModulationCannotPushTheLevelAboveTwelveDecibels)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    e.params.set (outLevel, 12);
    // With the source at 1 this asks for 12 + 100 = 112 dB. The result must match engine f, which
    // sits at 12 dB with no depth, so the limit applies after modulation and not just to the
    // stored value.
    e.params.mods[outLevel].lfo[0] = 100.0f;   // engine-level depth, not per note
    LfoLiveSource::value[0].store (1.0f);
    juce::AudioBuffer<float> b (2, 512), c (2, 512);
    auto m = noteOn (60);
    e.processBlock (b, m);
    PhysiqueEngine f (ModelePhysique::objects);
    f.prepare (48000.0, 512);
    f.params.set (enabled, 1);
    f.params.set (outLevel, 12);
    auto m2 = noteOn (60);
    f.processBlock (c, m2);
    // The source is static and seen by every engine in the process, so it goes back to 0 for the
    // tests that follow.
    LfoLiveSource::value[0].store (0.0f);
    EXPECT_NEAR (crete (b), crete (c), 1e-5f);
}

// Follows the piano's own reading of MIDI: pedal values become 0 or 1 in the context, and held
// notes are counted per key.
TEST (PhysiqueEngine, PianoPedalMidi)
{
    PhysiqueEngine e (ModelePhysique::piano);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    juce::AudioBuffer<float> b (2, 64);
    const auto bloc = [&] (std::initializer_list<juce::MidiMessage> ms)
    {
        juce::MidiBuffer m;
        for (const auto& x : ms)
            m.addEvent (x, 0);
        e.processBlock (b, m);
    };
    // 31 reads as pedal up and 86 as down; for controller 67 the pairs tested are 12 and 108. They
    // arrive on channel 1, while the notes use channel 2.
    bloc ({ juce::MidiMessage::controllerEvent (1, 64, 31) });
    EXPECT_EQ (e.getContexte().pedaleForte, 0.0f);
    bloc ({ juce::MidiMessage::controllerEvent (1, 64, 86) });
    EXPECT_EQ (e.getContexte().pedaleForte, 1.0f);
    bloc ({ juce::MidiMessage::controllerEvent (1, 67, 12) });
    EXPECT_EQ (e.getContexte().pedaleDouce, 0.0f);
    bloc ({ juce::MidiMessage::controllerEvent (1, 67, 108) });
    EXPECT_EQ (e.getContexte().pedaleDouce, 1.0f);
    int cc64 = 0, cc67 = 0;
    // Looks at what is passed on to the piano voices. Controller 67 was sent in two separate
    // blocks and is expected once, so the buffer must hold the latest block only.
    for (const auto meta : e.pianoStages.midiPiano)
    {
        const auto msg = meta.getMessage();
        cc64 += msg.isControllerOfType (64) ? 1 : 0;
        cc67 += msg.isControllerOfType (67) ? 1 : 0;
    }
    EXPECT_EQ (cc64, 0);
    EXPECT_EQ (cc67, 1);

    bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90) });
    // A counter rather than a flag: two note-ons for the same key need two releases before the key
    // counts as up.
    EXPECT_EQ (e.pianoStages.notesTenues[60], 2);
    EXPECT_EQ (e.derniereNote, 60);
    // A note-on with velocity 0 counts as a release and takes one off, 2 to 1.
    bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 0) });
    EXPECT_EQ (e.pianoStages.notesTenues[60], 1);
    bloc ({ juce::MidiMessage::noteOff (2, 61) });
    // A release without a matching note-on must leave the count at 0, not take it to -1.
    EXPECT_EQ (e.pianoStages.notesTenues[61], 0);
    // All-notes-off clears the counts whatever its channel: it comes on 9, the held note on 2.
    bloc ({ juce::MidiMessage::controllerEvent (9, 123, 0) });
    EXPECT_EQ (e.pianoStages.notesTenues[60], 0);
}

TEST (PhysiqueEngine, LastNoteIgnoresZeroVelocity)
{
    PhysiqueEngine e (ModelePhysique::objects);
    // Before any note has been played the last note is 60.
    EXPECT_EQ (e.derniereNote, 60);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    juce::AudioBuffer<float> b (2, 64);
    auto m = noteOn (72);
    e.processBlock (b, m);
    auto z = noteOn (50, 0);
    e.processBlock (b, z);
    EXPECT_EQ (e.derniereNote, 72);
}

TEST (PhysiqueEngine, PlayMonoChangeReleasesOnce)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    e.params.set (aDecay, 20);
    juce::AudioBuffer<float> b (2, 512);
    auto m = noteOn (60);
    e.processBlock (b, m);
    juce::MidiBuffer vide;
    e.processBlock (b, vide);
    // Checked after an ordinary empty block, so the release seen below can only come from the
    // change of playMono.
    EXPECT_FALSE (e.voix[0]->getCorps().estRelache());
    e.params.set (playMono, 1);
    e.processBlock (b, vide);
    EXPECT_TRUE (e.voix[0]->getCorps().estRelache());
}

TEST (PhysiqueEngine, OneChannelBufferAndLongBlock)
{
    for (int canaux : { 1, 2 })
    {
        PhysiqueEngine e (ModelePhysique::objects);
        e.prepare (48000.0, 512);
        e.params.set (enabled, 1);
        e.params.set (outFilter, 1);
        e.params.set (outCutoff, 2000);
        // 10000 samples is almost twenty times the 512 announced to prepare, so the engine must
        // cope with a block larger than its prepared size, in mono as in stereo.
        juce::AudioBuffer<float> b (canaux, 10000);
        auto m = noteOn (60);
        e.processBlock (b, m);
        EXPECT_TRUE (testsupport::allFinite (b));
        EXPECT_GT (crete (b), 0.0f);
        // Null once the call is over, so the context keeps no send pointer into a buffer that may
        // be gone by the next block.
        EXPECT_EQ (e.getContexte().envoiG, nullptr);
    }
}

TEST (PhysiqueEngine, PerVoiceFilterSwitchClearsTheEngineFilter)
{
    PhysiqueEngine e (ModelePhysique::objects);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    e.params.set (outFilter, 1);
    e.params.set (outCutoff, 1000);
    juce::AudioBuffer<float> b (2, 512);
    auto m = noteOn (60);
    e.processBlock (b, m);
    // The first block has to run the engine-wide filter, or there would be no smoothed cutoff to
    // clear.
    EXPECT_GT (e.outputStage.filtre.coupureLissee, 0.0f);
    // A per-note depth on the cutoff gives each voice its own filter. The shared one is then
    // cleared, so no old state is waiting in it, and sound must still come through.
    e.params.mods[outCutoff].pressure.store (100.0f);
    juce::MidiBuffer vide;
    e.processBlock (b, vide);
    EXPECT_TRUE (e.getContexte().filtreParVoix);
    EXPECT_EQ (e.outputStage.filtre.coupureLissee, 0.0f);
    EXPECT_GT (crete (b), 0.0f);
}

TEST (PhysiqueEngine, ResetIsCarriedOutByTheAudioThread)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    e.prepare (48000.0, 512);
    e.params.set (enabled, 1);
    juce::AudioBuffer<float> b (2, 512);
    auto m = noteOn (60);
    e.processBlock (b, m);
    EXPECT_GT (voixActives (e), 0);
    e.parNote.ecrire (0, 60, 0.2f);
    e.nomPreset = "x";
    // Resets the values, the per-key table and the preset name at once, but leaves the voices to
    // the next processBlock, since the audio thread may be using them.
    e.remettreAZero();
    EXPECT_GT (voixActives (e), 0);   // nothing touched the voices from this thread
    EXPECT_TRUE (e.parNote.noteNeutre (60));
    EXPECT_TRUE (e.nomPreset.isEmpty());
    // The reset has switched the engine off. Without this line the next block would drop the
    // voices simply because the engine is off, and the pending reset would go untested.
    e.params.set (enabled, 1);
    juce::MidiBuffer vide;
    e.processBlock (b, vide);
    EXPECT_EQ (voixActives (e), 0);
}

/*
 * Fills the controls from the shown zone and turns control edits back into zone or loop edits.
 * wire() attaches the handlers, bindKnobs() ties the four knobs to a layer, and show() or
 * showNone() sets selectedZone, on which the value texts and writeZone() depend. Zone edits change
 * a copy of the zone and hand it to updateZone(), while loop edits collect in the loop fields and
 * go out through pushLoop(). Slider and loop-marker drags wrap these writes in one publish batch
 * on the layer.
 */
#include "ui/sampler/SamplerZoneForm.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/ZoneSelection.h"
#include "engines/sampler/ZoneFieldRows.h"
#include "ui/kit/SliderBinding.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/ValueFormatter.h"
#include <utility>

namespace
{
/** What a zone control's value box shows while no zone is shown. */
const juce::String noValue = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));

/** Binds a slider of the shown zone to its row, showing `initial` until a zone is shown; each
    move goes to `moved`, which writes the zone. */
void zoneSlider (juce::Slider& s, const ParamDesc& row, double initial, std::function<void()> moved)
{
    KnobOptions options;
    options.edit = false;
    options.onValue = [moved = std::move (moved)] (double) {
        moved();
        return true;
    };
    bindSlider (s, { row, {}, {}, nullptr }, {}, std::move (options));
    s.setValue (initial, juce::dontSendNotification);
}
} // namespace

SamplerZoneForm::SamplerZoneForm (SampleWaveform& w, Host h) : waveform (w), host (std::move (h)) {}

void SamplerZoneForm::wire()
{
    zoneSlider (xfadeSlider, ZoneFieldRows::loopCrossfadeCardView, 0.0, [this]
    {
        crossfade = (int) xfadeSlider.getValue();
        pushLoop (true);
    });
    // The two ends are read together and sorted, so dragging the low key to 72 while the high key
    // is 60 stores 60..72, and keyLo stays at or below keyHi. The velocity pair below works the
    // same way.
    auto keys = [this]
    {
        const int a = (int) noteMinSlider.getValue(), b = (int) noteMaxSlider.getValue();
        writeZone ([a, b] (SF2Zone& z) { z.keyLo = juce::jmin (a, b); z.keyHi = juce::jmax (a, b); });
        host.zonesEdited (true);
    };
    zoneSlider (noteMinSlider, ZoneFieldRows::keyLo, 0.0, keys);
    zoneSlider (noteMaxSlider, ZoneFieldRows::keyHi, 0.0, keys);
    auto vels = [this]
    {
        const int a = (int) velMinSlider.getValue(), b = (int) velMaxSlider.getValue();
        writeZone ([a, b] (SF2Zone& z) { z.velLo = juce::jmin (a, b); z.velHi = juce::jmax (a, b); });
        host.zonesEdited (false);
    };
    zoneSlider (velMinSlider, ZoneFieldRows::velLo, 0.0, vels);
    zoneSlider (velMaxSlider, ZoneFieldRows::velHi, 127.0, vels);
    zoneSlider (rootSlider, ZoneFieldRows::rootKey, 60.0, [this]
    {
        const int root = (int) rootSlider.getValue();
        writeZone ([root] (SF2Zone& z) { z.rootKey = root; });
        host.zonesEdited (true);
    });
    rootSlider.valueFromTextFunction = [this] (const juce::String& t) { return (double) rootFromText (t, (int) rootSlider.getValue()); };
    // Runs after the zoneSlider() calls, because blankWithoutZone() wraps the text function the
    // slider has at that moment.
    for (auto* s : { &noteMinSlider, &noteMaxSlider, &velMinSlider, &velMaxSlider, &xfadeSlider, &rootSlider })
    {
        blankWithoutZone (*s);
        s->onDragStart = [this] { beginGesture(); };
        s->onDragEnd = [this] { endGesture(); };
    }
    waveform.onLoopGesture = [this] (bool starts) { starts ? beginGesture() : endGesture(); };
    fixedPitchButton.setTooltip ("Ignore the played key (and pitch bend) - always sound at this zone's root pitch. For one-shot "
                                 "drums spread across the keyboard that shouldn't transpose.");
    for (auto [b, release] : { std::pair { &noteOffButton, true }, { &fixedPitchButton, false } })
        b->onClick = [this, b = b, release = release]
        {
            auto& l = host.layer();
            if (selectedZone < 0 || selectedZone >= (int) l.layerZones.size())
                return;
            // Called after the range check and before the write: the page can still take the old
            // zone, and a click without a zone announces no edit.
            host.beforeEdit();
            auto z = l.layerZones[(size_t) selectedZone];
            (release ? z.releaseMode : z.fixedPitch) = b->getToggleState();
            l.updateZone (selectedZone, z);
            host.zonesEdited (true);
        };

    // Loop controls: they edit the shown zone's sample.
    waveform.onLoopChanged = [this] (int start, int end)
    {
        loopStart = start;
        loopEnd = end;
        pushLoop (false);
    };
    loopButton.onClick = [this]
    {
        loopOn = loopButton.getToggleState();
        const int n = waveform.numFrames;
        // No loop yet (no points, or points that only span the whole sample): a default one.
        if (loopOn && (loopStart >= loopEnd || (loopStart <= 0 && loopEnd >= n)) && n >= 2)
        {
            // 1000 frames give 100..900 and a crossfade of min(200, 256) = 200; 44100 frames give
            // 4410..39690 and the cap of 256. The 64-bit product keeps 9 * n from overflowing on
            // long samples, and n >= 2 ensures start < end (2 frames give 0..1).
            loopStart = n / 10;
            loopEnd = (int) ((int64_t) 9 * n / 10);
            crossfade = juce::jmin ((loopEnd - loopStart) / 4, 256);
            xfadeSlider.setValue (crossfade, juce::dontSendNotification);
        }
        pushLoop (true);
    };
}

void SamplerZoneForm::bindKnobs (SamplerEngine& l)
{
    // The layer's records, the shown zone's values, no value without a zone.
    auto zoneKnob = [&] (ModulatableSlider& knob, SamplerPageRows::Row row, std::function<void (SF2Zone&, float)> write)
    {
        auto r = SamplerPageRows::ref (l, row);
        // Replaces the record's own write, so a move goes to whichever zone is shown at that time.
        // `write` is copied into the outer lambda because it is used long after this call returns.
        r.write = [this, write] (float v) { writeZone ([&write, v] (SF2Zone& z) { write (z, v); }); };
        // Binding may move the knob, so its value is kept and put back silently; updateText() then
        // refreshes the box even when the value did not change.
        const double shown = knob.getValue();
        KnobOptions options;
        options.noReset = row == SamplerPageRows::zoneVolume;
        const ParamDesc& d = SamplerPageRows::desc (row);
        options.text = [this, &d] (double v) { return zoneValueText (ValueFormatter::text (v, d.unit, d.step)); };
        bindKnob (knob, std::move (r), d.id, {}, std::move (options));
        knob.setValue (shown, juce::dontSendNotification);
        knob.updateText();
    };
    // The zone stores attenuation, the opposite sign of the knob: -6 on the knob is written as
    // atten 6, and show() negates it back.
    zoneKnob (volumeKnob, SamplerPageRows::zoneVolume, [] (SF2Zone& z, float v) { z.atten = -v; });
    zoneKnob (zoneCoarseKnob, SamplerPageRows::zoneCoarse, [this] (SF2Zone& z, float v)
              { z.coarse = (int) v; z.fine = (int) zoneFineKnob.getValue(); });
    zoneKnob (zoneFineKnob, SamplerPageRows::zoneFine, [this] (SF2Zone& z, float v)
              { z.fine = (int) v; z.coarse = (int) zoneCoarseKnob.getValue(); });
    zoneKnob (zonePanKnob, SamplerPageRows::zonePan, [] (SF2Zone& z, float v) { z.pan = v; });
}

bool SamplerZoneForm::zoneShown() const
{
    return selectedZone >= 0 && selectedZone < (int) host.layer().layerZones.size();
}

void SamplerZoneForm::blankWithoutZone (juce::Slider& slider)
{
    slider.textFromValueFunction = [this, text = slider.textFromValueFunction] (double v) { return zoneValueText (text (v)); };
}

juce::String SamplerZoneForm::zoneValueText (const juce::String& text) const { return zoneShown() ? text : noValue; }

void SamplerZoneForm::setEnabledState (bool enabled)
{
    for (auto* c : std::initializer_list<juce::Component*> { &loopButton, &noteOffButton, &fixedPitchButton, &previewButton,
                                                             &xfadeSlider, &volumeKnob, &noteMinSlider, &noteMaxSlider,
                                                             &velMinSlider, &velMaxSlider, &zoneCoarseKnob, &zoneFineKnob,
                                                             &zonePanKnob, &rootSlider })
    {
        c->setEnabled (enabled);
        // The text depends on whether a zone is shown as well as on the value, so the boxes are
        // rewritten here; buttons fail the cast and are skipped.
        if (auto* s = dynamic_cast<juce::Slider*> (c))
            s->updateText();
    }
}

// `zone` is used as an index unchecked. selectedZone is set before the controls so that their
// texts are made for a shown zone, and values are set without notification, otherwise filling the
// form would write back to the zone.
void SamplerZoneForm::show (int zone)
{
    const auto& zones = host.layer().layerZones;
    selectedZone = zone;
    const auto& z = zones[(size_t) zone];
    loopSample = z.sampleIndex;

    volumeKnob.setValue (-z.atten, juce::dontSendNotification);
    noteMinSlider.setValue (z.keyLo, juce::dontSendNotification);
    noteMaxSlider.setValue (z.keyHi, juce::dontSendNotification);
    velMinSlider.setValue (z.velLo, juce::dontSendNotification);
    velMaxSlider.setValue (z.velHi, juce::dontSendNotification);
    zoneCoarseKnob.setValue (z.coarse, juce::dontSendNotification);
    zoneFineKnob.setValue (z.fine, juce::dontSendNotification);
    zonePanKnob.setValue (z.pan, juce::dontSendNotification);

    const auto* sample = host.sampleAt (loopSample);
    rootSlider.setValue (ZoneRoot::of (z, sample != nullptr ? sample->rootKey : -1), juce::dontSendNotification);
    // A missing sample, or one without frames, leaves the zone selected but turns its controls
    // off; the value boxes still show the zone's numbers.
    const bool valid = sample != nullptr && sample->audio.getNumSamples() > 0;
    if (valid)
    {
        const auto& s = *sample;
        loopStart = s.loopStart;
        loopEnd = s.loopEnd;
        crossfade = s.xfadeLen;
        loopOn = s.hasLoop;
        zoneCaption = ZoneSelection::caption (ZoneSelection::displayName (s.name), z, ZoneSelection::stackAt (zones, zone));
        loopButton.setToggleState (loopOn, juce::dontSendNotification);
        noteOffButton.setToggleState (z.releaseMode, juce::dontSendNotification);
        fixedPitchButton.setToggleState (z.fixedPitch, juce::dontSendNotification);
        xfadeSlider.setValue (crossfade, juce::dontSendNotification);
        waveform.show (s.audio);
        waveform.loopStart = loopStart;
        waveform.loopEnd = loopEnd;
        waveform.crossfade = crossfade;
        waveform.loopOn = loopOn;
    }
    else
    {
        zoneCaption = "(sample missing)";
        waveform.clear();
    }
    setEnabledState (valid);
    waveform.repaint();
}

void SamplerZoneForm::showNone (const juce::String& caption)
{
    // Cleared before setEnabledState(), which rewrites the value boxes and blanks them only if
    // zoneShown() is already false.
    selectedZone = -1;
    setEnabledState (false);
    waveform.clear();
    waveform.repaint();
    zoneCaption = caption;
}

int SamplerZoneForm::rootFromText (const juce::String& text, int current)
{
    const auto t = text.trim();
    // Digits alone are a key number, limited to the MIDI range: "200" gives 127.
    if (t.isNotEmpty() && t.containsOnly ("0123456789"))
        return juce::jlimit (0, 127, t.getIntValue());
    // Only the first word counts, so the box's own text "C#4 61" reads back as "C#4". Just the
    // first letter is raised: "db3" becomes "Db3" and keeps its flat sign.
    auto note = t.upToFirstOccurrenceOf (" ", false, false);
    note = note.substring (0, 1).toUpperCase() + note.substring (1);
    // The whole word must be the note: "C4x" or "Cello" names none.
    const int n = SampleMapping::noteNumberFromFilename (note);
    return n >= 0 && SampleMapping::noteName (n).length() <= note.length() && note.length() <= 4 ? n : current;
}

// Does nothing when no zone is shown or the list no longer reaches the index. It does not tell the
// page, so callers that need the page to follow call zonesEdited() themselves.
void SamplerZoneForm::writeZone (const std::function<void (SF2Zone&)>& change)
{
    auto& l = host.layer();
    if (selectedZone < 0 || selectedZone >= (int) l.layerZones.size())
        return;
    // Through the layer's zone operation, so the audio thread hears the edit at its next block.
    auto z = l.layerZones[(size_t) selectedZone];
    change (z);
    l.updateZone (selectedZone, z);
}

void SamplerZoneForm::beginGesture()
{
    // Closes a batch still open, so at most one is held. The layer is remembered because
    // host.layer() may name another one by the end of the drag.
    endGesture();
    editing = &host.layer();
    editing->openPublishBatch();
}

void SamplerZoneForm::endGesture()
{
    // The pointer is cleared as it is read, so a second call, or the destructor after a finished
    // drag, does not close the batch again.
    if (auto* layer = std::exchange (editing, nullptr))
        layer->closePublishBatch();
}

void SamplerZoneForm::pushLoop (bool updateWaveform)
{
    // The layer gets all five values together, so a change to one field relies on the others being
    // current.
    if (loopSample >= 0)
        host.layer().setLoopEdit (loopSample, loopStart, loopEnd, crossfade, loopOn);
    if (updateWaveform)
    {
        waveform.loopStart = loopStart;
        waveform.loopEnd = loopEnd;
        waveform.crossfade = crossfade;
        waveform.loopOn = loopOn;
    }
    waveform.repaint();
}

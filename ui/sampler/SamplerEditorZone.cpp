// The SAMPLER page's shown zone: selecting one (the map, the table and the zone controls follow),
// showing none, and the zone controls' state.
#include "ui/sampler/SamplerEditor.h"
#include "engines/sampler/ZoneSelection.h"
#include "engines/sampler/SamplerEngine.h"

namespace
{
/** What a zone control's value box shows while no zone is shown. */
const juce::String noValue = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
} // namespace

// Tested against the present count, so an index left from a longer list reads as no zone, as does
// the -1 of showNoZone(). With three zones, 2 is shown while 3 and -1 are not.
bool SamplerEditor::zoneShown() const
{
    return selectedZone >= 0 && selectedZone < zoneCount();
}

void SamplerEditor::blankWithoutZone (juce::Slider& slider)
{
    // The slider's own formatter is captured before it is replaced, so it must be set first: it is
    // called even while no zone is shown. A second call would wrap the wrapper.
    slider.textFromValueFunction = [this, text = slider.textFromValueFunction] (double v) { return zoneValueText (text (v)); };
}

juce::String SamplerEditor::zoneValueText (const juce::String& text) const { return zoneShown() ? text : noValue; }

void SamplerEditor::setEnabledState (bool enabled)
{
    for (auto* c : std::initializer_list<juce::Component*> { &loopButton, &noteOffButton, &fixedPitchButton, &previewButton,
                                                             &xfadeSlider, &volumeKnob, &noteMinSlider, &noteMaxSlider,
                                                             &velMinSlider, &velMaxSlider, &zoneCoarseKnob, &zoneFineKnob,
                                                             &zonePanKnob })
    {
        c->setEnabled (enabled);
        // The box text depends on zoneShown() as well as on the value, so it is rebuilt even when
        // the value did not move. selectedZone must therefore be right before this method runs.
        if (auto* s = dynamic_cast<juce::Slider*> (c))
            s->updateText();
    }
}

void SamplerEditor::selectZone (int zone)
{
    auto& l = layer();
    const auto& zones = l.layerZones;
    if (zone < 0 || zone >= (int) zones.size())
        return;
    selectedZone = zone;
    const auto& z = zones[(size_t) zone];
    // A selection made in the map is already in the map's fields; writing them here would reduce
    // several selected zones to this one.
    if (! selectingFromMap)
    {
        regionMap.focusedZone = zone;
        regionMap.selectedZones = { zone };
        regionMap.shownLayer = z.layerIndex;
    }
    regionMap.refreshLayers();
    regionMap.repaint();
    {
        // Tells the table that the row change comes from the page. The flag returns to its former
        // value when this block ends.
        const juce::ScopedValueSetter<bool> quiet (sampleTable.selectingFromPage, true);
        sampleTable.table.selectRow (zone);
    }
    loopSample = z.sampleIndex;

    // The zone holds attenuation and the knob shows gain, hence the sign: an atten of 6 puts the
    // knob at -6. None of these calls notifies, so filling the controls does not count as an edit.
    volumeKnob.setValue (-z.atten, juce::dontSendNotification);
    noteMinSlider.setValue (z.keyLo, juce::dontSendNotification);
    noteMaxSlider.setValue (z.keyHi, juce::dontSendNotification);
    velMinSlider.setValue (z.velLo, juce::dontSendNotification);
    velMaxSlider.setValue (z.velHi, juce::dontSendNotification);
    zoneCoarseKnob.setValue (z.coarse, juce::dontSendNotification);
    zoneFineKnob.setValue (z.fine, juce::dontSendNotification);
    zonePanKnob.setValue (z.pan, juce::dontSendNotification);

    const auto* sample = sampleAt (loopSample);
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
    // Without audio the controls go grey, but the zone stays selected, so their boxes keep the
    // zone's numbers instead of the dash.
    setEnabledState (valid);
    waveform.repaint();
    repaint();
}

void SamplerEditor::showNoZone (const juce::String& caption)
{
    // Cleared before setEnabledState(), whose text update then finds no zone and puts the dash in
    // the boxes.
    selectedZone = -1;
    setEnabledState (false);
    waveform.clear();
    waveform.repaint();
    zoneCaption = caption;
    repaint();
}

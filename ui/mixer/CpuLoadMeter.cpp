/*
 * Turns the load measurer's reading into a percentage and a colour band. tick() hands the reading
 * to show(), which clamps it, stores it in shownLoad and asks for a repaint only if the text or
 * colour would differ. paint() draws from shownLoad alone and takes no reading of its own.
 */
#include "ui/mixer/CpuLoadMeter.h"
#include "ui/style/SynthUI.h"

CpuLoadMeter::CpuLoadMeter (LiveReadings r) : readings (r)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    getProperties().set ("load", 0.0);
}

CpuLoadMeter::~CpuLoadMeter() = default;

bool CpuLoadMeter::tick() { return show ((float) readings.loadMeasurer.getLoadAsProportion()); }

bool CpuLoadMeter::show (float proportion)
{
    const float l = juce::jlimit (0.0f, 1.0f, proportion);
    if (l == shownLoad)
        return false;
    // Two loads can differ yet look alike: 0.3751 and 0.3754 both read "37.5 %". The colour is
    // compared too, since 0.8499 and 0.8501 both read "85.0 %" but lie on either side of the red
    // limit.
    const bool changes = textFor (l) != textFor (shownLoad) || colourFor (l) != colourFor (shownLoad);
    shownLoad = l;
    getProperties().set ("load", (double) l);
    if (changes)
        repaint();
    return changes;
}

juce::Colour CpuLoadMeter::colourFor (float load)
{
    if (load > 0.85f) return juce::Colour (0xffe5484d);
    if (load > 0.6f) return SynthUI::ACCENT;
    return juce::Colour (0xff4ade80);
}

juce::String CpuLoadMeter::textFor (float load)
{
    return juce::String (juce::jlimit (0.0f, 1.0f, load) * 100.0f, 1) + " %";
}

void CpuLoadMeter::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight(), top = H / 2;
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (SynthUI::captionFont());
    g.drawText ("CPU LOAD", 0, 0, W, top, juce::Justification::centredBottom);
    // The bands' bright colours read on a dark frame; a light style darkens them for contrast.
    const auto c = colourFor (shownLoad);
    g.setColour (DS::isLight() ? c.darker (1.2f) : c);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.5f, juce::Font::bold));
    g.drawText (textFor (shownLoad), 0, top, W, H - top, juce::Justification::centredTop);
}

void CpuLoadMeter::mouseUp (const juce::MouseEvent& e)
{
    // A press that is dragged off the meter before its release does nothing.
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

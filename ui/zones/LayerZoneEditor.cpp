/*
 * Builds eight rows of two range bars and lays them out under two titles. The constructor names
 * the parts and hands each row to `setupRow`, which uses `bind` to tie the bars to the layer's
 * atomics; from then on a drag writes straight to them. `refreshFromState` need only repaint,
 * because the bars read their bounds anew when painted.
 */
#include "ui/zones/LayerZoneEditor.h"
#include "ui/style/Palette.h"

namespace
{
constexpr juce::uint32 samplerColour = 0xff4cc9f0, synthColour = 0xffe8884a;

// The lambdas refer to the atomics themselves, not to the parameters `lo` and `hi`, so they stay
// valid after the return; the atomics have to live as long as the bar uses them.
void bind (RangeBar& bar, std::atomic<int>& lo, std::atomic<int>& hi, juce::Colour colour)
{
    bar.colour = colour;
    bar.getLow = [&lo] { return lo.load(); };
    bar.getHigh = [&hi] { return hi.load(); };
    bar.setLow = [&lo] (int v) { lo.store (v); };
    bar.setHigh = [&hi] (int v) { hi.store (v); };
}
} // namespace

LayerZoneEditor::LayerZoneEditor (MixerValues m) : mixer (m)
{
    setName ("zonesPage");
    const std::pair<juce::Label*, const char*> texts[] = { { &samplerTitle, "SAMPLER" }, { &synthTitle, "SYNTH" },
                                                           { &keyHeader, "KEY RANGE" }, { &velocityHeader, "VELOCITY RANGE" } };
    // Runs parallel to `texts`, so both lists keep one order. The two titles come first because an
    // index below 2 selects the larger font.
    const char* names[] = { "samplerTitle", "synthTitle", "keyHeader", "velocityHeader" };
    for (size_t i = 0; i < 4; ++i)
    {
        texts[i].first->setName (names[i]);
        texts[i].first->setText (texts[i].second, juce::dontSendNotification);
        texts[i].first->setFont (juce::Font (i < 2 ? 14.0f : 10.0f, juce::Font::bold));
        texts[i].first->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (texts[i].first);
    }
    static const char* const rowNames[] = { "L1", "L2", "L3", "L4" };
    for (int i = 0; i < numRows; ++i)
    {
        const auto n = juce::String (i + 1);
        const auto s = (size_t) i;
        samplerCaptions[s].setName ("samplerCaption" + n);
        synthCaptions[s].setName ("synthCaption" + n);
        samplerKeys[s].setName ("samplerKeys" + n);
        samplerVels[s].setName ("samplerVels" + n);
        synthKeys[s].setName ("synthKeys" + n);
        synthVels[s].setName ("synthVels" + n);
        setupRow (samplerCaptions[s], rowNames[i], samplerKeys[s], samplerVels[s], mixer.layerKeyLo[s],
                  mixer.layerKeyHi[s], mixer.layerVelLo[s], mixer.layerVelHi[s], juce::Colour (samplerColour));
    }
    // A second loop, so the synth rows follow all the sampler rows in child order, as they do down
    // the page.
    for (int i = 0; i < numRows; ++i)
    {
        const auto s = (size_t) i;
        setupRow (synthCaptions[s], rowNames[i], synthKeys[s], synthVels[s], mixer.moogKeyLo[s], mixer.moogKeyHi[s],
                  mixer.moogVelLo[s], mixer.moogVelHi[s], juce::Colour (synthColour));
    }
    applyColours();
}

LayerZoneEditor::~LayerZoneEditor() = default;

void LayerZoneEditor::setupRow (juce::Label& caption, const char* name, RangeBar& keys, RangeBar& velocities,
                                std::atomic<int>& keyLo, std::atomic<int>& keyHi, std::atomic<int>& velLo,
                                std::atomic<int>& velHi, juce::Colour colour)
{
    caption.setText (name, juce::dontSendNotification);
    caption.setFont (juce::Font (12.0f, juce::Font::bold));
    caption.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (caption);
    bind (keys, keyLo, keyHi, colour);
    addAndMakeVisible (keys);
    bind (velocities, velLo, velHi, colour);
    addAndMakeVisible (velocities);
}

// A label keeps the colour it was given, so a new look needs this to run again.
void LayerZoneEditor::applyColours()
{
    for (auto* l : { &samplerTitle, &synthTitle })
        l->setColour (juce::Label::textColourId, DS::ACCENT);
    for (auto* l : { &keyHeader, &velocityHeader })
        l->setColour (juce::Label::textColourId, DS::TEXT_LO);
    for (auto& l : samplerCaptions)
        l.setColour (juce::Label::textColourId, DS::TEXT_HI);
    for (auto& l : synthCaptions)
        l.setColour (juce::Label::textColourId, DS::TEXT_HI);
}

void LayerZoneEditor::lookAndFeelChanged()
{
    applyColours();
    repaint();
}

void LayerZoneEditor::resized()
{
    // Width and height stop at 0, so a page smaller than its 16 pixel margins gives no negative
    // sizes.
    const juce::Rectangle<int> inner (16, 16, juce::jmax (getWidth() - 32, 0), juce::jmax (getHeight() - 32, 0));
    const int c = juce::jmin (48, inner.getWidth());
    const int r = inner.getWidth() - c;
    // The velocity column takes the odd pixel: 521 splits into 260 and 261.
    const int keyW = r / 2, velW = r - r / 2;
    const int strip = juce::jmin (16, inner.getHeight());
    keyHeader.setBounds (16 + c, 16, keyW, strip);
    velocityHeader.setBounds (16 + c + keyW, 16, velW, strip);
    int y = 16 + strip + 8;
    const int bottom = inner.getBottom();
    // Gives `want` or what is left above `bottom`, so rows shrink and then vanish rather than run
    // into the margin: with y = 380 and bottom = 400 a row gets 20 instead of 36, and its bars 8.
    // All rows have their full size from a page height of 432.
    auto take = [&] (int want) { return juce::jlimit (0, juce::jmax (0, bottom - y), want); };
    auto group = [&] (juce::Label& title, std::array<juce::Label, numRows>& captions, std::array<RangeBar, numRows>& keys,
                      std::array<RangeBar, numRows>& vels)
    {
        const int th = take (22);
        title.setBounds (inner.getX(), y, inner.getWidth(), th);
        y += th;
        for (size_t i = 0; i < (size_t) numRows; ++i)
        {
            const int rh = take (36);
            const int x = inner.getX();
            captions[i].setBounds (x, y, c, rh);
            // The bars stand 8 pixels inside their column on either side, leaving 16 between the
            // two: on a page 600 wide they span 72 to 316 and 332 to 576.
            keys[i].setBounds (x + c + 8, y + 6, juce::jmax (keyW - 16, 0), juce::jmax (rh - 12, 0));
            vels[i].setBounds (x + c + keyW + 8, y + 6, juce::jmax (velW - 16, 0), juce::jmax (rh - 12, 0));
            y += rh + 4;
        }
        y += 16;
    };
    // `y` carries over from one group to the next, so the order of the calls is the order on the
    // page.
    group (samplerTitle, samplerCaptions, samplerKeys, samplerVels);
    group (synthTitle, synthCaptions, synthKeys, synthVels);
}

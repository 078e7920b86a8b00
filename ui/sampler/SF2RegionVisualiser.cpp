/*
 * Shows a SoundFont preset's zones on a grid of keys and velocities, one layer at a time, with
 * tabs when there are two layers or more. setPreset copies what the view needs out of the preset,
 * and painting and the mouse then work on those copies. Moving the mouse picks the zone that is
 * highlighted and captioned, while a press on a tab changes the layer. The drawing is kept as a
 * picture and made anew when the size, preset, layer or hovered zone changes. The mouse code
 * repeats the drawing's margins, so the two must change together.
 */
#include "ui/sampler/SF2RegionVisualiser.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/SampleMapping.h"
#include <algorithm>

SF2RegionVisualiser::SF2RegionVisualiser()
{
    setName ("regionView");
    setOpaque (true);   // paint() covers the whole area: the map under it is not painted
    // Publishes the number of zones on the component; setPreset refreshes it with each preset.
    getProperties().set ("zoneCount", 0);
}

SF2RegionVisualiser::~SF2RegionVisualiser() = default;

// Hashes the name with 32-bit FNV-1a and takes the hue from the low 16 bits, so a sample has the
// same colour in every preset. An empty name gets the hue that the hash's start value gives.
juce::Colour SF2RegionVisualiser::colourFor (const juce::String& sampleName)
{
    if (sampleName.isEmpty())
        return juce::Colour::fromHSV (40389.0f / 65535.0f, 0.65f, 0.8f, 1.0f);
    juce::uint32 h = 2166136261u;
    const auto utf8 = sampleName.toUTF8();
    for (auto* p = utf8.getAddress(); *p != 0; ++p)
    {
        // The cast keeps a byte above 127 from being sign-extended into the upper bits, which
        // would make the colour depend on whether char is signed.
        h ^= (juce::uint8) *p;
        h *= 16777619u;
    }
    return juce::Colour::fromHSV ((float) (h & 0xFFFFu) / 65535.0f, 0.65f, 0.8f, 1.0f);
}

juce::String SF2RegionVisualiser::tabLabel (int layerIndex, const juce::String& layerName)
{
    const auto name = layerName.trimEnd();
    // A blank name falls back to a number counted from 1, so layer index 0 reads "Layer 1".
    if (name.isEmpty())
        return "Layer " + juce::String (layerIndex + 1);
    if (name.length() >= 15)
        return name.substring (0, 13) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    return name;
}

juce::String SF2RegionVisualiser::captionFor (const ZoneInfo& z)
{
    auto text = z.sampleName + "  |  Keys " + SampleMapping::noteName (z.keyLo) + "-" + SampleMapping::noteName (z.keyHi) + "  Vel "
                + juce::String (z.velLo) + "-" + juce::String (z.velHi);
    if (z.looped)
        text << "  [loop]";
    return text;
}

// Replaces the whole view. Everything needed is copied, so neither argument is kept after the
// call; a null preset leaves the view empty.
void SF2RegionVisualiser::setPreset (const SF2Preset* preset, const std::vector<SF2Sample>& samples)
{
    // Part of the key paint() checks, so a new preset is drawn even when its size, layer and hover
    // match the last one's.
    ++presetsShown;
    zones.clear();
    layers.clear();
    if (preset != nullptr)
        for (const auto& z : preset->zones)
        {
            ZoneInfo info;
            info.keyLo = z.keyLo;
            info.keyHi = z.keyHi;
            info.velLo = z.velLo;
            info.velHi = z.velHi;
            // Bit 0 alone decides, so modes 1 and 3 both count as looped.
            info.looped = (z.sampleMode & 1) != 0;
            info.layerIndex = z.layerIndex;
            // A zone whose sample index is out of range is still shown, with an empty name and -1
            // passed as the sample's pitch.
            const bool known = z.sampleIndex >= 0 && (size_t) z.sampleIndex < samples.size();
            if (known)
                info.sampleName = juce::String (samples[(size_t) z.sampleIndex].name);
            info.root = ZoneRoot::of (z, known ? samples[(size_t) z.sampleIndex].originalPitch : -1);
            info.layerName = juce::String (z.layerName).trim();
            info.colour = colourFor (info.sampleName);
            zones.push_back (std::move (info));
        }
    // Collects each layer index once; where zones of one layer carry different names, the first
    // zone's name is the one on the tab.
    for (const auto& z : zones)
        if (std::none_of (layers.begin(), layers.end(), [&z] (const auto& l) { return l.first == z.layerIndex; }))
            layers.emplace_back (z.layerIndex, z.layerName);
    std::stable_sort (layers.begin(), layers.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    currentLayer = layers.empty() ? 0 : layers.front().first;
    // The old hover index pointed into the zones just replaced.
    hoveredZone = -1;
    getProperties().set ("zoneCount", (int) zones.size());
    repaint();
}

// Both paintView and mouseDown call this, so a press is tested against the current size even if
// nothing was painted since a resize. tabRects[i] belongs to layers[i].
void SF2RegionVisualiser::buildTabRects (juce::Rectangle<int> strip) const
{
    tabRects.clear();
    const int n = (int) layers.size();
    if (n == 0)
        return;
    const int w = strip.getWidth() / n;
    for (int i = 0; i < n; ++i)
        tabRects.emplace_back (i * w, 0, w, strip.getHeight());
}

bool SF2RegionVisualiser::onCurrentLayer (int index) const
{
    // Accepts -1 and returns false, so hoveredZone can be passed without a check of its own.
    return index >= 0 && (size_t) index < zones.size() && zones[(size_t) index].layerIndex == currentLayer;
}

void SF2RegionVisualiser::drawZone (juce::Graphics& g, int index, juce::Rectangle<int> area, bool highlighted) const
{
    const auto& z = zones[(size_t) index];
    const int aw = area.getWidth(), ah = area.getHeight();
    // Key 0 falls on the left edge and 127 on the right: in an area 508 wide, keys 60 to 72 run
    // from 240 to 288.
    const int x1 = (int) (aw * z.keyLo / 127.0), x2 = (int) (aw * z.keyHi / 127.0);
    const int yTop = (int) (ah * (1.0 - z.velHi / 127.0)), yBottom = (int) (ah * (1.0 - z.velLo / 127.0));
    // The added pixel keeps a zone of a single key or velocity visible.
    const juce::Rectangle<int> r (area.getX() + x1, area.getY() + yTop, juce::jmax (x2 - x1, 0) + 1,
                                  yBottom < yTop ? 1 : yBottom - yTop + 1);
    const auto fill = z.colour.withAlpha ((juce::uint8) (highlighted ? 0xD9 : 0x8C));
    g.setColour (fill);
    g.fillRect (r);
    g.setColour (z.colour.withAlpha ((juce::uint8) (highlighted ? 0xFF : 0xBF)));
    g.drawRect (r, 1);
    // A root outside the zone's own keys gets no tick, as it would land on another zone.
    if (z.keyLo <= z.root && z.root <= z.keyHi)
    {
        const int xr = area.getX() + (int) (aw * z.root / 127.0);
        if (xr >= r.getX() && xr <= r.getRight())
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (highlighted ? 0xE6 : 0x80)));
            g.fillRect (xr, r.getBottom() - 4, 1, 4);
        }
    }
    // The name needs 20 pixels of width and 11 of height. Its font is 0.7 of the height up to 9
    // points, so 7.7 at the least height.
    if (x2 - x1 >= 20 && r.getHeight() >= 11)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (highlighted ? 0xFF : 0xB2)));
        g.setFont (juce::jmin (0.7f * (float) r.getHeight(), 9.0f));
        g.drawText (z.sampleName, r.getX() + 2, r.getY() + 1, juce::jmax (x2 - x1, 0) - 3, r.getHeight() - 2, juce::Justification::centredLeft, true);
    }
}

void SF2RegionVisualiser::paint (juce::Graphics& g)
{
    scene.begin();
    scene.add (getWidth()).add (getHeight()).add (presetsShown).add (currentLayer).add (hoveredZone);
    picture.draw (g, getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintView (pg); });
}

void SF2RegionVisualiser::paintView (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xFF0D0D1A));
    g.setColour (juce::Colour (0xFF222244));
    g.drawRect (0, 0, w, h, 1);
    int tabH = 0;
    if (layers.size() >= 2)
    {
        tabH = juce::jmin (h, 22);
        buildTabRects ({ 0, 0, w, tabH });
        for (size_t i = 0; i < tabRects.size(); ++i)
        {
            const bool active = layers[i].first == currentLayer;
            const auto t = tabRects[i];
            g.setColour (juce::Colour (active ? 0xFF2A2A55 : 0xFF14141F));
            g.fillRect (t);
            g.setColour (juce::Colour (active ? 0xFF5555CC : 0xFF333366));
            g.drawRect (t, 1);
            g.setColour (active ? juce::Colours::white : juce::Colour (0xFF888888));
            g.setFont (10.0f);
            const auto inner = juce::Rectangle<int> (t.getX() + 3, t.getY() + 2, juce::jmax (0, t.getWidth() - 6), juce::jmax (0, t.getHeight() - 4));
            g.drawText (tabLabel (layers[i].first, layers[i].second), inner, juce::Justification::centred, true);
        }
    }
    // The layers are gathered from the zones, so with no zones there are no tabs either and the
    // hint gets the full height.
    if (zones.empty())
    {
        g.setColour (juce::Colour (0xFF444466));
        g.setFont (12.0f);
        g.drawText ("Load an SF2 and select a preset", 0, tabH, w, h - tabH, juce::Justification::centred, true);
        return;
    }
    // Leaves 28 pixels on the left for velocity numbers and 4 on the right, 4 above the grid and
    // 18 below for key names. A width of 540 gives a grid of 508.
    const int top = tabH + 4, W = w - 32, H = h - tabH - 22;
    const juce::Rectangle<int> area (28, top, W, H);
    g.setColour (juce::Colour (0xFF1A1A33));
    if (H > 0)
        for (int n = 0; n <= 120; n += 12)
            g.fillRect (28 + (int) (W * n / 127.0), top, 1, H);
    if (w > 32)
        for (int v : { 32, 64, 96 })
            g.fillRect (28, top + (int) (H * (127 - v) / 127.0), W, 1);
    for (int i = 0; i < (int) zones.size(); ++i)
        if (i != hoveredZone && onCurrentLayer (i))
            drawZone (g, i, area, false);
    // Drawn after the others so that the highlighted zone isn't covered by those stacked on it.
    if (onCurrentLayer (hoveredZone))
        drawZone (g, hoveredZone, area, true);
    g.setColour (juce::Colour (0xFF888888));
    g.setFont (9.0f);
    for (int n = 0; n <= 120; n += 12)
        g.drawText (SampleMapping::noteName (n), (int) (n / 127.0 * W) + 16, tabH + H + 6, 26, 14, juce::Justification::centred, false);
    // Each number's box is 10 high and starts 5 above its grid line, which centres the text on the
    // line.
    for (int v : { 1, 32, 64, 96, 127 })
        g.drawText (juce::String (v), 2, tabH - 1 + (int) (H * (127 - v) / 127.0), 24, 10, juce::Justification::centredRight, false);
    if (onCurrentLayer (hoveredZone))
    {
        const int cw = juce::jmin (W, 424);
        g.setColour (juce::Colour (0xEE16213E));
        g.fillRoundedRectangle ((float) 30, (float) (tabH + 6), (float) (cw - 4), 16.0f, 3.0f);
        g.setColour (juce::Colours::white);
        g.setFont (10.0f);
        g.drawText (captionFor (zones[(size_t) hoveredZone]), 34, tabH + 6, juce::jmax (cw - 12, 0), 16,
                    juce::Justification::centredLeft, true);
    }
}

void SF2RegionVisualiser::mouseMove (const juce::MouseEvent& e)
{
    // The same 22 pixels as the tab strip in paintView; over the tabs nothing is hovered.
    const int strip = layers.size() >= 2 ? 22 : 0;
    const int w = getWidth(), h = getHeight();
    if (e.position.y < (float) strip)
    {
        hoveredZone = -1;
        repaint();
        return;
    }
    const int t = juce::jmin (strip, h);
    // Reverses the placing in drawZone: at a width of 540, x = 268 gives 240 / 508 * 127 = 60. A
    // pointer in the margins is limited to the nearest end key or velocity, so it can still find a
    // zone at the border.
    const int key = (int) juce::jlimit (0.0, 127.0, (e.position.x - 28.0) / (w - 32.0) * 127.0);
    const int vel = (int) juce::jlimit (0.0, 127.0, (1.0 - (e.position.y - t - 4.0) / (h - t - 22.0)) * 127.0);
    int found = -1;
    // Searches from the last zone back, because later zones are painted over earlier ones.
    for (int i = (int) zones.size() - 1; i >= 0 && found < 0; --i)
    {
        const auto& z = zones[(size_t) i];
        if (z.layerIndex == currentLayer && z.keyLo <= key && key <= z.keyHi && z.velLo <= vel && vel <= z.velHi)
            found = i;
    }
    // Repaints on a change of zone, not on every mouse movement.
    if (found != hoveredZone)
    {
        hoveredZone = found;
        repaint();
    }
}

void SF2RegionVisualiser::mouseExit (const juce::MouseEvent&)
{
    hoveredZone = -1;
    repaint();
}

void SF2RegionVisualiser::mouseDown (const juce::MouseEvent& e)
{
    if (layers.size() < 2)
        return;
    buildTabRects ({ 0, 0, getWidth(), juce::jmin (getHeight(), 22) });
    for (size_t i = 0; i < tabRects.size(); ++i)
        if (tabRects[i].contains (e.getPosition()))
        {
            // The hover is cleared with the switch because it names a zone of the layer being
            // left; a press on the active tab changes nothing.
            if (layers[i].first != currentLayer)
            {
                currentLayer = layers[i].first;
                hoveredZone = -1;
                repaint();
            }
            return;
        }
}

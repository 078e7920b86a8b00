/*
 * Draws the zone map from the state of a RegionMap it only reads, and keeps the result as a
 * picture. Each paint first collects the values the drawing depends on into a scene key; the
 * content is drawn anew when that key has changed. The content goes down in layers: ground and
 * grid, zones, their texts, root markers, then the tab strip and the keyboard. The texts are
 * placed by a separate layout pass that works in order of importance and leaves out what doesn't
 * fit. Whatever new state the drawing comes to read must also go into the key, or the kept picture
 * goes stale.
 */
#include "ui/sampler/RegionMapPicture.h"
#include <algorithm>
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SamplerFileMenu.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include <array>
#include <cmath>

namespace
{
/** The least horizontal scale a zone's text is drawn at where its place is narrower than it. */
constexpr float squash = 0.85f;

// Expects k of 0 or more: 70 % 12 = 10 is black, 71 % 12 = 11 is white.
bool isBlackKey (int k)
{
    const int pc = k % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

/** Moves every channel of `c` toward white, keeping `keep` of its distance from white. */
juce::Colour lightened (juce::Colour c, int keepNum, int keepDen)
{
    // Works on the distance from 255, so white stays white and a keepNum of 0 would give white: 55
    // kept at 10/13 becomes 255 - 200 * 10 / 13 = 102.
    auto up = [=] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) * keepNum / keepDen); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()));
}

// The channels share one factor, which keeps the hue while the brightness drops: 20/33 turns 200
// into 121.
juce::Colour scaled (juce::Colour c, int num, int den)
{
    auto down = [=] (juce::uint8 v) { return (juce::uint8) (v * num / den); };
    return juce::Colour (down (c.getRed()), down (c.getGreen()), down (c.getBlue()));
}
} // namespace

void RegionMapPicture::paint (juce::Graphics& g)
{
    readScene();
    // The key has to be read before changed() is asked, since its answer compares what was just
    // collected.
    picture.draw (g, map.getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintContent (pg); });
}

void RegionMapPicture::readScene()
{
    scene.begin();
    // -2 stands for no engine, apart from the -1 that paintTabs uses for no solo. The style values
    // are here because the drawing takes its colours from them, so a change of theme also redraws.
    scene.add (map.getWidth()).add (map.getHeight()).add (map.focusedZone).add (map.shownLayer).add (SynthUI::INSET).add (DS::isLight())
        .add (map.engine != nullptr ? map.engine->soloLayer.load() : -2).add (map.selectedZones.size()).add (map.layers.size());
    // The selected indices go in as well as their count, as another zone can become selected while
    // the count stays the same.
    for (int z : map.selectedZones)
        scene.add (z);
    for (const auto& [index, name] : map.layers)
        scene.add (index).add (name);
    // Without an engine the drawing is the hint, the tabs and an untinted keyboard, and the values
    // already added cover those.
    if (map.engine == nullptr)
        return;
    for (const auto& z : map.engine->layerZones)
    {
        scene.add (z.keyLo).add (z.keyHi).add (z.velLo).add (z.velHi).add (z.rootKey).add (z.sampleIndex).add (z.layerIndex)
            .add (z.releaseMode);
        // A zone may name a sample that isn't loaded. When it is loaded, its name counts too,
        // because a renamed sample changes the zone's text with no change in the zone.
        if (z.sampleIndex >= 0 && (size_t) z.sampleIndex < map.engine->layerSamples.size())
            scene.add (map.engine->layerSamples[(size_t) z.sampleIndex].name).add (map.engine->layerSamples[(size_t) z.sampleIndex].rootKey);
    }
}

void RegionMapPicture::paintContent (juce::Graphics& g)
{
    const auto area = map.zoneArea();
    g.setColour (SynthUI::INSET);
    g.fillRect (area);
    if (map.engine == nullptr || map.engine->layerZones.empty())
    {
        // Under it, the first-start hint, whole: wrapped on two lines where one is too narrow.
        g.setColour (DS::onStyle (juce::Colour (0xff6a7890)));
        g.setFont (13.5f);
        const auto text = area.reduced (8, 0);
        // The hint is measured in the 12 point font it is drawn with below; if you change one
        // size, change the other.
        const int lines = text.getWidth() >= juce::Font (12.0f).getStringWidth (SamplerFileMenu::firstStartHint) ? 1 : 2;
        // The block is an 18 pixel title, a 4 pixel gap and 15 pixels for each hint line, so 37 or
        // 52 high, and is centred as a whole. The hint's offset of 22 below is the title plus the
        // gap.
        const int block = 18 + 4 + 15 * lines, top = text.getCentreY() - block / 2;
        g.drawText ("No preset loaded", text.withY (top).withHeight (18), juce::Justification::centred);
        g.setFont (12.0f);
        g.drawFittedText (SamplerFileMenu::firstStartHint, text.withY (top + 22).withHeight (15 * lines),
                          juce::Justification::centred, lines, 1.0f);
    }
    else
    {
        // The octave and velocity lines come before the zones, whose fills are translucent, so the
        // grid still shows faintly through them.
        g.setColour (DS::onStyle (juce::Colour (0xff181f2e)));
        for (int k = 0; k <= 120; k += 12)
            g.fillRect (map.keyX (k), area.getY(), 1, area.getHeight());
        for (int v : { 32, 64, 96 })
            g.fillRect (0, map.velY (v), map.getWidth(), 1);

        const auto& zones = map.engine->layerZones;
        // Unselected zones are drawn in the first pass and selected ones in the second, so a
        // selected zone isn't buried under its neighbours. Within a pass, a higher index lies on
        // top.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < (int) zones.size(); ++i)
            {
                const bool selected = map.selectedZones.count (i) > 0;
                const auto& z = zones[(size_t) i];
                if (selected != (pass == 1) || ! map.isShown (z))
                    continue;
                const auto r = map.zoneBounds (i);
                const auto base = RegionMap::zoneColour (z);
                const auto fill = base.withAlpha ((juce::uint8) (selected ? 199 : 107));
                g.setColour (fill);
                g.fillRect (r);
                g.setColour (base.withAlpha ((juce::uint8) (selected ? 255 : 184)));
                // The strip along the top is 3 pixels high, or less on a flatter zone so that it
                // doesn't spill out below.
                g.fillRect (r.withHeight (juce::jmin (3, r.getHeight())));
                // The focused zone is tested first because it is normally selected too; its white
                // border must win over the one for the rest of the selection.
                if (i == map.focusedZone)
                    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 217));
                else if (selected)
                    g.setColour (juce::Colour (0xd944aacc));
                else
                    g.setColour (base.brighter (0.3f).withAlpha ((juce::uint8) 133));
                g.drawRect (r, selected ? 2 : 1);
            }

        // The texts over every zone, each on a chip of the map's ground so it reads on every zone
        // colour, laid so none covers another.
        const auto ink = Contrast::readable (SynthUI::TEXT_HI, SynthUI::INSET, 5.0);
        const auto dimInk = Contrast::readable (SynthUI::TEXT_MID, SynthUI::INSET, 5.0);
        for (const auto& label : labels())
        {
            // An unselected zone's detail stays dimmer than the name, still readable on its chip.
            const bool dim = label.detail && map.selectedZones.count (label.zone) == 0;
            g.setColour (SynthUI::INSET);
            g.fillRoundedRectangle (label.place.toFloat(), 2.0f);
            g.setColour (dim ? dimInk : ink);
            g.setFont (juce::Font (label.detail ? 9.5f : 10.5f));
            // The 3 pixels taken off each side are the 6 that labels() adds to a text's width, and
            // squash is the same limit it lays out with. Changing either here alone would cut
            // texts that were judged to fit.
            g.drawFittedText (label.text, label.place.reduced (3, 0), juce::Justification::centredLeft, 1, squash);
        }

        // Markers come after the texts so that no chip hides one, in the same two passes as the
        // zones.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < (int) zones.size(); ++i)
            {
                const bool selected = map.selectedZones.count (i) > 0;
                if (selected != (pass == 1) || ! map.isShown (zones[(size_t) i]))
                    continue;
                g.setColour (juce::Colour (selected ? 0xffcc7700 : 0xff886622));
                g.fillPath (map.rootMarker (i).shape());
            }
    }

    // The tabs and the keyboard are drawn in both cases, so they stay in place while the hint is
    // shown.
    paintTabs (g);

    paintKeyboard (g, area.getBottom());
}

// Places greedily: each text takes the first spot left by those laid before it and is never moved
// again, so the order of laying decides which texts survive in a crowded map.
std::vector<RegionMapPicture::Label> RegionMapPicture::labels() const
{
    std::vector<Label> laid;
    if (map.engine == nullptr)
        return laid;
    const auto& zones = map.engine->layerZones;
    std::vector<int> order;
    for (int i = 0; i < (int) zones.size(); ++i)
        if (map.isShown (zones[(size_t) i]))
            order.push_back (i);
    // A lower rank is laid earlier. The stable sort keeps zones of equal rank in index order, so
    // the layout doesn't shift between two runs over the same state.
    const auto rank = [this] (int i) { return i == map.focusedZone ? 0 : map.selectedZones.count (i) > 0 ? 1 : 2; };
    std::stable_sort (order.begin(), order.end(), [&] (int a, int b) { return rank (a) < rank (b); });

    // The first free place for a text `width` wide (chip included) and `h` high among `rows`
    // inside `room`: a whole one, else one narrowed before what stands in its way, as long as
    // the text still reads whole in it (narrowed to squash at most).
    const auto place = [&laid] (juce::Rectangle<int> room, int width, int h, const std::vector<int>& rows)
    {
        // The least chip width at which the text is still whole at full squash: for a width of 96
        // the text is 90, 90 * 0.85 rounds up to 77, and 77 + 7 = 84. Short texts still need 21.
        const int least = juce::jmax (21, (int) std::ceil ((float) (width - 6) * squash) + 7);
        for (int y : rows)
        {
            auto p = juce::Rectangle<int> (room.getX(), y, juce::jmin (room.getWidth(), width), h);
            if (p.getBottom() > room.getBottom() || p.getY() < room.getY())
                continue;
            // A text starting further right cuts this one 2 pixels before it: a chip from 100 to
            // 180 with another at 150 ends at 148. One that starts at or left of it leaves no
            // width, so the row fails the test below.
            for (const auto& other : laid)
                if (other.place.intersects (p))
                    p.setRight (other.place.getX() > p.getX() ? juce::jmin (p.getRight(), other.place.getX() - 2) : p.getX());
            if (p.getWidth() >= least)
                return p;
        }
        // An empty rectangle means that no row had room; both callers test for it and then leave
        // the text out.
        return juce::Rectangle<int>();
    };
    // Every zone's name first, then the details: a name is worth more than another zone's detail.
    for (int i : order)
    {
        const auto& z = zones[(size_t) i];
        const auto r = map.zoneBounds (i);
        if (r.getWidth() >= 21 && r.getHeight() >= 15)
        {
            juce::String text = z.releaseMode ? "[OFF] " : "";
            // Tells whether the index names a sample that exists; otherwise the text shows the
            // bare number, as in "Smp 7".
            const bool loaded = z.sampleIndex >= 0 && (size_t) z.sampleIndex < map.engine->layerSamples.size();
            text += loaded ? juce::String::fromUTF8 (map.engine->layerSamples[(size_t) z.sampleIndex].name.c_str())
                           : "Smp " + juce::String (z.sampleIndex);
            const auto room = juce::Rectangle<int> (r.getX() + 3, r.getY() + 4, r.getWidth() - 6, r.getHeight() - 4);
            std::vector<int> rows;
            // Rows are 13 high with a gap of 2, from the top down: a room from 44 to 90 gives rows
            // at 44, 59 and 74.
            for (int y = room.getY(); y + 13 <= room.getBottom(); y += 15)
                rows.push_back (y);
            // Measured at the 10.5 points paintContent draws names with, rounded up, plus 3 pixels
            // of chip on each side.
            const int width = (int) std::ceil (juce::Font (10.5f).getStringWidthFloat (text)) + 6;
            // place sees laid by reference, so each text added here is an obstacle for the ones
            // that follow.
            if (const auto p = place (room, width, 13, rows); ! p.isEmpty())
                laid.push_back ({ i, p, text, false });
        }
    }
    for (int i : order)
    {
        const auto& z = zones[(size_t) i];
        const auto r = map.zoneBounds (i);
        if (r.getWidth() >= 53 && r.getHeight() >= 29)
        {
            const auto text = SampleMapping::noteName (z.keyLo) + "-" + SampleMapping::noteName (z.keyHi) + "  v"
                              + juce::String (z.velLo) + "-" + juce::String (z.velHi) + "  root:"
                              + SampleMapping::noteName (map.rootOf (z));
            // The detail at the zone's foot, else a line higher.
            const auto room = juce::Rectangle<int> (r.getX() + 3, r.getY() + 4, r.getWidth() - 6, r.getHeight() - 7);
            std::vector<int> rows;
            // Rows run upward from the foot, 12 high with a gap of 2. A zone from y 100 to 160 has
            // its room from 104 to 157 and gets rows at 145, 131 and 117.
            for (int y = r.getBottom() - 15; y >= room.getY(); y -= 14)
                rows.push_back (y);
            // Uses the 9.5 points of the detail line; measuring at the name's size would ask for
            // more width than the text takes.
            const int width = (int) std::ceil (juce::Font (9.5f).getStringWidthFloat (text)) + 6;
            if (const auto p = place (room, width, 12, rows); ! p.isEmpty())
                laid.push_back ({ i, p, text, true });
        }
    }
    return laid;
}

void RegionMapPicture::paintTabs (juce::Graphics& g)
{
    // A height of 0 means no strip. With a height there must be at least one layer, because the
    // width is divided by their number next.
    const int h = map.tabHeight();
    if (h <= 0)
        return;
    g.setColour (juce::Colour (0xff0a0c12));
    g.fillRect (0, 0, map.getWidth(), h);
    const int n = (int) map.layers.size(), tw = juce::jmax (1, map.getWidth() / n);
    const int solo = map.engine != nullptr ? map.engine->soloLayer.load() : -1;
    for (int i = 0; i < n; ++i)
    {
        const auto& [index, name] = map.layers[(size_t) i];
        const bool shown = index == map.shownLayer;
        // The last tab takes the pixels the division leaves over: a width of 500 with 3 tabs gives
        // 166, 166 and 168.
        const int x = i * tw, w = i == n - 1 ? map.getWidth() - x : tw;
        g.setColour (juce::Colour (shown ? 0xff222235 : 0xff111120));
        g.fillRect (x, 0, w, h);
        g.setColour (juce::Colour (shown ? 0xff4488cc : 0xff2a3040));
        g.drawRect (x, 0, w, h, 1);
        // A name of 14 characters stays whole; from 15 on, the first 13 and an ellipsis are shown.
        const auto label = name.length() >= 15 ? name.substring (0, 13) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) : name;
        g.setFont (10.0f);
        g.setColour (shown ? juce::Colours::white : juce::Colour (0xff667788));
        // The text ends 19 pixels before the tab's right edge, which keeps it clear of the solo
        // box that starts 15 before it.
        g.drawText (label, x + 3, 2, juce::jmax (0, w - 22), h - 4, juce::Justification::centred, true);
        // Compared with the layer's own index, not the tab's position, as the two can differ.
        const bool soloed = solo == index;
        g.setColour (juce::Colour (soloed ? 0xffff6666 : 0xff2a3040));
        g.fillRoundedRectangle ((float) (x + w - 15), 3.0f, 12.0f, 12.0f, 2.0f);
        g.setColour (juce::Colour (soloed ? 0xff330000 : 0xff667788));
        g.setFont (juce::Font (8.5f, juce::Font::bold));
        g.drawText ("S", x + w - 15, 3, 12, 12, juce::Justification::centred, false);
    }
}

void RegionMapPicture::paintKeyboard (juce::Graphics& g, int top)
{
    const int kbH = map.getHeight() - top;
    if (map.getHeight() < 12 || map.getWidth() <= 0)
        return;
    // The zone covering each key: the highest index wins, as in hitZone.
    std::array<int, 128> cover;
    // Starts with no key covered; zones then write their keys in index order, so of two zones on
    // keys 40 to 60 and 50 to 70, the later one owns 50 to 60.
    cover.fill (-1);
    if (map.engine != nullptr)
        for (int i = 0; i < (int) map.engine->layerZones.size(); ++i)
        {
            const auto& z = map.engine->layerZones[(size_t) i];
            if (map.isShown (z))
                for (int k = juce::jmax (0, z.keyLo); k <= juce::jmin (127, z.keyHi); ++k)
                    cover[(size_t) k] = i;
        }

    g.setColour (juce::Colour (0xff141921));
    g.fillRect (0, top, map.getWidth(), kbH);
    // Black keys reach 62 percent down the strip, 24 of 40 pixels; the rest below them is left to
    // the octave plates.
    const int blackH = kbH * 62 / 100;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 128; ++k)
        {
            const bool black = isBlackKey (k);
            if (black != (pass == 1))
                continue;
            const int zone = cover[(size_t) k];
            juce::Colour fill (black ? 0xff0c1018 : 0xffbec8d8);
            if (zone >= 0)
            {
                const auto base = RegionMap::zoneColour (map.engine->layerZones[(size_t) zone]);
                const bool focused = zone == map.focusedZone;
                if (black)
                    fill = focused ? lightened (scaled (base, 20, 33), 20, 27) : scaled (base, 20, 33);
                else
                {
                    fill = juce::Colour::fromHSV (base.getHue(), 0.3f, 0.88f, 1.0f);
                    if (focused)
                        fill = lightened (fill, 10, 13);
                }
            }
            // The width is the distance to the next key's edge, so rounding leaves no gaps, and it
            // is at least 1 pixel so a key doesn't vanish on a narrow map.
            const int x = map.keyX (k), w = juce::jmax (1, map.keyX (k + 1) - x), h = black ? blackH : kbH;
            g.setColour (fill);
            g.fillRect (x, top, w, h);
            g.setColour (juce::Colour (black ? 0xff080a10 : 0xff364050));
            g.drawRect (x, top, w, h, 1);
        }

    if (map.engine != nullptr && map.focusedZone >= 0 && (size_t) map.focusedZone < map.engine->layerZones.size())
    {
        // A root outside 0 to 127 is shown on the nearest end key instead of off the strip.
        const int root = juce::jlimit (0, 127, map.rootOf (map.engine->layerZones[(size_t) map.focusedZone]));
        const int cx = (map.keyX (root) + map.keyX (root + 1)) / 2;
        g.setColour (juce::Colour (0xffcc7700));
        g.fillRect (cx - 1, top, 3, blackH);
        g.setColour (juce::Colours::white);
        g.setFont (8.0f);
        g.drawText ("R", cx - 5, top, 10, blackH, juce::Justification::centred, false);
    }

    // The octave names stand on plates of the white keys' colour: the keys under them are striped
    // by their borders and tinted by the zones.
    const juce::Font names (10.0f);
    g.setFont (names);
    // The plate is as wide as the name plus 6, not as the key, so it usually runs over the keys to
    // its right. Its height is kept from going negative on a very low strip.
    auto plate = [&] (int k)
    {
        return juce::Rectangle<int> (map.keyX (k) + 1, top + blackH + 1,
                                     (int) std::ceil (names.getStringWidthFloat (SampleMapping::noteName (k))) + 6,
                                     juce::jmax (0, kbH - blackH - 1));
    };
    g.setColour (juce::Colour (0xffbec8d8));
    for (int k = 0; k <= 120; k += 12)
        g.fillRect (plate (k));
    g.setColour (juce::Colour (0xff2a3444));
    for (int k = 0; k <= 120; k += 12)
        g.drawText (SampleMapping::noteName (k), plate (k), juce::Justification::centred, false);
}

#include "ui/sampler/RegionMap.h"
#include "ui/style/Contrast.h"
#include <cmath>
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/sampler/SamplerFileMenu.h"
#include "ui/style/Palette.h"

namespace
{
constexpr int keyboardHeight = 36;
} // namespace

RegionMap::RegionMap()
{
    setWantsKeyboardFocus (true);
}

int RegionMap::tabHeight() const
{
    return tabsShown() ? juce::jlimit (0, juce::jmax (0, getHeight() - juce::jmin (keyboardHeight, getHeight())), 22) : 0;
}

juce::Rectangle<int> RegionMap::zoneArea() const
{
    const int top = tabHeight();
    return { 0, top, getWidth(), juce::jmax (0, getHeight() - juce::jmin (keyboardHeight, getHeight()) - top) };
}

int RegionMap::keyX (int key) const
{
    return (int) ((float) key * (1.0f / 128.0f) * (float) getWidth());
}

int RegionMap::keyAtX (int x) const
{
    return juce::jlimit (0, 127, (int) ((float) x / (float) juce::jmax (getWidth(), 1) * 128.0f));
}

juce::Colour RegionMap::zoneColour (const SF2Zone& z)
{
    const float hue = (float) (((z.sampleIndex * 31153) % 65536 + 65536) % 65536 ^ 40389) / 65535.0f;
    auto c = juce::Colour::fromHSV (std::fmod (hue, 1.0f), 0.62f, 0.82f, 1.0f);
    return z.releaseMode ? juce::Colour (0xffcc3333).interpolatedWith (c, 0.25f) : c;
}

int RegionMap::rootOf (const SF2Zone& z) const
{
    const bool known = engine != nullptr && z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine->layerSamples.size();
    return ZoneRoot::of (z, known ? engine->layerSamples[(size_t) z.sampleIndex].rootKey : -1);
}

ZoneRootMarker RegionMap::rootMarker (int i) const
{
    if (engine == nullptr || i < 0 || (size_t) i >= engine->layerZones.size())
        return {};
    const auto& z = engine->layerZones[(size_t) i];
    const int root = rootOf (z), beyond = root < z.keyLo ? -1 : root > z.keyHi ? 1 : 0;
    const int key = beyond < 0 ? z.keyLo : beyond > 0 ? z.keyHi : root;
    return { (float) (keyX (key) + keyX (key + 1)) * 0.5f, velY (z.velLo), beyond };
}

int RegionMap::velY (int vel) const
{
    const auto area = zoneArea();
    return area.getY() + (int) ((1.0f - (float) vel / 127.0f) * (float) area.getHeight());
}

juce::Rectangle<int> RegionMap::zoneBounds (int i) const
{
    if (engine == nullptr || i < 0 || (size_t) i >= engine->layerZones.size())
        return {};
    const auto& z = engine->layerZones[(size_t) i];
    const int x = keyX (z.keyLo), y = velY (z.velHi);
    int w = keyX (z.keyHi + 1) - x, h = velY (z.velLo) - y;
    if (w < 3) w = 2;
    if (h < 4) h = 3;
    return { x, y, w, h };
}

std::vector<int> RegionMap::zonesAt (int x, int y) const
{
    std::vector<int> hits;
    if (engine == nullptr || ! zoneArea().contains (x, y))
        return hits;
    for (int i = 0; i < (int) engine->layerZones.size(); ++i)
        if (isShown (engine->layerZones[(size_t) i]) && zoneBounds (i).contains (x, y))
            hits.push_back (i);
    return hits;
}

int RegionMap::hitZone (int x, int y) const
{
    const auto hits = zonesAt (x, y);
    return hits.empty() ? -1 : hits.back();
}

void RegionMap::refreshLayers()
{
    if (engine == nullptr)
        return;
    layers.clear();
    for (const auto& z : engine->layerZones)
        if (std::none_of (layers.begin(), layers.end(), [&z] (const auto& l) { return l.first == z.layerIndex; }))
        {
            const auto name = juce::String::fromUTF8 (z.layerName.c_str()).trim();
            layers.emplace_back (z.layerIndex, name.isNotEmpty() ? name : "Layer " + juce::String (z.layerIndex + 1));
        }
    std::sort (layers.begin(), layers.end());
    if (! layers.empty() && std::none_of (layers.begin(), layers.end(), [this] (const auto& l) { return l.first == shownLayer; }))
        shownLayer = layers.front().first;
    const int n = (int) engine->layerZones.size();
    for (auto it = selectedZones.begin(); it != selectedZones.end();)
        it = *it >= n ? selectedZones.erase (it) : std::next (it);
    if (focusedZone >= n)
        focusedZone = -1;
}

void RegionMap::readScene()
{
    scene.begin();
    scene.add (getWidth()).add (getHeight()).add (focusedZone).add (shownLayer).add (SynthUI::INSET).add (DS::isLight())
        .add (engine != nullptr ? engine->soloLayer.load() : -2).add (selectedZones.size()).add (layers.size());
    for (int z : selectedZones)
        scene.add (z);
    for (const auto& [index, name] : layers)
        scene.add (index).add (name);
    if (engine == nullptr)
        return;
    for (const auto& z : engine->layerZones)
    {
        scene.add (z.keyLo).add (z.keyHi).add (z.velLo).add (z.velHi).add (z.rootKey).add (z.sampleIndex).add (z.layerIndex)
            .add (z.releaseMode);
        if (z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine->layerSamples.size())
            scene.add (engine->layerSamples[(size_t) z.sampleIndex].name).add (engine->layerSamples[(size_t) z.sampleIndex].rootKey);
    }
}

void RegionMap::paint (juce::Graphics& g)
{
    readScene();
    picture.draw (g, getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintContent (pg); });

    if (interaction == 2 && lasso.getWidth() >= 3)
    {
        g.setColour (juce::Colour (0x33cc7700));
        g.fillRect (lasso);
        g.setColour (juce::Colour (0xaacc7700));
        g.drawRect (lasso, 1);
    }
    if (fileDragOver)
    {
        g.fillAll (juce::Colour (0x2200aaff));
        g.setColour (juce::Colour (0xaa00aaff));
        g.drawRect (getLocalBounds(), 2);
        g.setColour (juce::Colour (0xdd00aaff));
        g.fillRect (fileDragX, 0, 1, getHeight());
        g.setColour (juce::Colours::white);
        g.setFont (11.0f);
        g.drawText (SampleMapping::noteName (keyAtX (fileDragX)), fileDragX + 4, 4, 50, 14,
                    juce::Justification::centredLeft, false);
    }
    g.setColour (DS::onStyle (juce::Colour (0xff1a2030)));
    g.drawRect (getLocalBounds(), 1);
}

void RegionMap::paintContent (juce::Graphics& g)
{
    const auto area = zoneArea();
    g.setColour (SynthUI::INSET);
    g.fillRect (area);
    if (engine == nullptr || engine->layerZones.empty())
    {
        // Under it, the first-start hint, whole: wrapped on two lines where one is too narrow.
        g.setColour (DS::onStyle (juce::Colour (0xff6a7890)));
        g.setFont (13.5f);
        const auto text = area.reduced (8, 0);
        const int lines = text.getWidth() >= juce::Font (12.0f).getStringWidth (SamplerFileMenu::firstStartHint) ? 1 : 2;
        const int block = 18 + 4 + 15 * lines, top = text.getCentreY() - block / 2;
        g.drawText ("No preset loaded", text.withY (top).withHeight (18), juce::Justification::centred);
        g.setFont (12.0f);
        g.drawFittedText (SamplerFileMenu::firstStartHint, text.withY (top + 22).withHeight (15 * lines),
                          juce::Justification::centred, lines, 1.0f);
    }
    else
    {
        g.setColour (DS::onStyle (juce::Colour (0xff181f2e)));
        for (int k = 0; k <= 120; k += 12)
            g.fillRect (keyX (k), area.getY(), 1, area.getHeight());
        for (int v : { 32, 64, 96 })
            g.fillRect (0, velY (v), getWidth(), 1);

        // A zone's texts stand on a chip of the map's ground, so they read on every zone colour.
        const auto ink = Contrast::readable (SynthUI::TEXT_HI, SynthUI::INSET, 5.0);
        auto chip = [&g, ink] (const juce::String& text, const juce::Font& font, juce::Rectangle<int> room, float opacity)
        {
            const auto place = room.withWidth (juce::jmin (room.getWidth(), (int) std::ceil (font.getStringWidthFloat (text)) + 6));
            g.setColour (SynthUI::INSET.withAlpha (0.85f * opacity));
            g.fillRoundedRectangle (place.toFloat(), 2.0f);
            g.setColour (ink.withMultipliedAlpha (opacity));
            g.setFont (font);
            g.drawText (text, place.reduced (3, 0), juce::Justification::centredLeft, true);
        };
        const auto& zones = engine->layerZones;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < (int) zones.size(); ++i)
            {
                const bool selected = selectedZones.count (i) > 0;
                const auto& z = zones[(size_t) i];
                if (selected != (pass == 1) || ! isShown (z))
                    continue;
                const auto r = zoneBounds (i);
                const auto base = zoneColour (z);
                const auto fill = base.withAlpha ((juce::uint8) (selected ? 199 : 107));
                g.setColour (fill);
                g.fillRect (r);
                g.setColour (base.withAlpha ((juce::uint8) (selected ? 255 : 184)));
                g.fillRect (r.withHeight (juce::jmin (3, r.getHeight())));
                if (i == focusedZone)
                    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 217));
                else if (selected)
                    g.setColour (juce::Colour (0xd944aacc));
                else
                    g.setColour (base.brighter (0.3f).withAlpha ((juce::uint8) 133));
                g.drawRect (r, selected ? 2 : 1);
                if (r.getWidth() >= 21 && r.getHeight() >= 15)
                {
                    juce::String label = z.releaseMode ? "[OFF] " : "";
                    const bool loaded = z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine->layerSamples.size();
                    label += loaded ? juce::String::fromUTF8 (engine->layerSamples[(size_t) z.sampleIndex].name.c_str())
                                    : "Smp " + juce::String (z.sampleIndex);
                    chip (label, juce::Font (10.5f), { r.getX() + 3, r.getY() + 4, r.getWidth() - 6, 13 }, 1.0f);
                }
                if (r.getWidth() >= 53 && r.getHeight() >= 29)
                {
                    const auto text = SampleMapping::noteName (z.keyLo) + "-" + SampleMapping::noteName (z.keyHi) + "  v"
                                      + juce::String (z.velLo) + "-" + juce::String (z.velHi) + "  root:"
                                      + SampleMapping::noteName (rootOf (z));
                    // An unselected zone's detail stays dimmed under the name.
                    chip (text, juce::Font (9.5f), { r.getX() + 3, r.getBottom() - 15, r.getWidth() - 6, 12 }, selected ? 1.0f : 0.45f);
                }
                g.setColour (juce::Colour (selected ? 0xffcc7700 : 0xff886622));
                g.fillPath (rootMarker (i).shape());
            }
    }

    paintTabs (g);

    paintKeyboard (g, area.getBottom());
}

void RegionMap::paintTabs (juce::Graphics& g)
{
    const int h = tabHeight();
    if (h <= 0)
        return;
    g.setColour (juce::Colour (0xff0a0c12));
    g.fillRect (0, 0, getWidth(), h);
    const int n = (int) layers.size(), tw = juce::jmax (1, getWidth() / n);
    const int solo = engine != nullptr ? engine->soloLayer.load() : -1;
    for (int i = 0; i < n; ++i)
    {
        const auto& [index, name] = layers[(size_t) i];
        const bool shown = index == shownLayer;
        const int x = i * tw, w = i == n - 1 ? getWidth() - x : tw;
        g.setColour (juce::Colour (shown ? 0xff222235 : 0xff111120));
        g.fillRect (x, 0, w, h);
        g.setColour (juce::Colour (shown ? 0xff4488cc : 0xff2a3040));
        g.drawRect (x, 0, w, h, 1);
        const auto label = name.length() >= 15 ? name.substring (0, 13) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) : name;
        g.setFont (10.0f);
        g.setColour (shown ? juce::Colours::white : juce::Colour (0xff8899aa));
        g.drawText (label, x + 3, 2, juce::jmax (0, w - 22), h - 4, juce::Justification::centred, true);
        const bool soloed = solo == index;
        g.setColour (juce::Colour (soloed ? 0xffff6666 : 0xff2a3040));
        g.fillRoundedRectangle ((float) (x + w - 15), 3.0f, 12.0f, 12.0f, 2.0f);
        g.setColour (juce::Colour (soloed ? 0xff330000 : 0xff8899aa));
        g.setFont (juce::Font (9.5f, juce::Font::bold));
        g.drawText ("S", x + w - 15, 3, 12, 12, juce::Justification::centred, false);
    }
}

bool RegionMap::tabMouseDown (const juce::MouseEvent& e)
{
    if (! tabsShown() || e.y >= tabHeight() || engine == nullptr)
        return false;
    const int n = (int) layers.size(), tw = juce::jmax (1, getWidth() / n);
    const int i = juce::jlimit (0, n - 1, e.x / tw);
    const int right = i == n - 1 ? getWidth() : (i + 1) * tw;
    const auto& [index, name] = layers[(size_t) i];
    if (e.x >= right - 15 && e.x <= right - 4 && e.y >= 3 && e.y <= 14)
    {
        engine->soloLayer.store (engine->soloLayer.load() == index ? -1 : index);
        repaint();
    }
    else if (e.mods.isPopupMenu())
        confirmDeleteLayer (index, name);
    else if (index != shownLayer)
    {
        shownLayer = index;
        selectedZones.clear();
        focusedZone = -1;
        repaint();
    }
    return true;
}

void RegionMap::confirmDeleteLayer (int layer, const juce::String& name)
{
    if (engine == nullptr)
        return;
    const auto count = std::count_if (engine->layerZones.begin(), engine->layerZones.end(),
                                      [layer] (const SF2Zone& z) { return z.layerIndex == layer; });
    if (count == 0)
        return;
    const auto text = "Delete layer \"" + name + "\" and its " + juce::String ((int) count) + (count == 1 ? " zone" : " zones")
                      + "? This cannot be undone with Cmd+Z beyond the next edit.";
    Dialogs::get().confirm ("Delete Layer", text, "Delete", [safe = juce::Component::SafePointer<RegionMap> (this), layer] (bool ok)
    {
        if (safe == nullptr || ! ok || safe->engine == nullptr)
            return;
        if (safe->onBeforeEdit)
            safe->onBeforeEdit();
        for (int i = (int) safe->engine->layerZones.size() - 1; i >= 0; --i)
            if (safe->engine->layerZones[(size_t) i].layerIndex == layer)
                safe->engine->removeZone (i);
        safe->focusedZone = -1;
        safe->selectedZones.clear();
        if (safe->onRefresh)
            safe->onRefresh();
        else if (safe->onZonesChanged)
            safe->onZonesChanged();
        safe->repaint();
    });
}

void RegionMap::deleteSelection()
{
    if (engine == nullptr || selectedZones.empty())
        return;
    if (onBeforeEdit) onBeforeEdit();
    for (auto it = selectedZones.rbegin(); it != selectedZones.rend(); ++it)
        engine->removeZone (*it);
    selectedZones.clear();
    focusedZone = -1;
    if (onRefresh) onRefresh();
    else if (onZonesChanged) onZonesChanged();
    repaint();
}

bool RegionMap::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    auto is = [&] (char c) { return code == c || code == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c); };
    if (mods.isCommandDown())
    {
        if (is ('Z') && mods.isShiftDown()) { if (onRedo) onRedo(); return true; }
        if (is ('Z')) { if (onUndo) onUndo(); return true; }
        if (is ('Y')) { if (onRedo) onRedo(); return true; }
        if (is ('C')) { if (onCopy) onCopy(); return true; }
        if (is ('V')) { if (onPaste) onPaste(); return true; }
        if (is ('A') && engine != nullptr)
        {
            selectedZones.clear();
            for (int i = 0; i < (int) engine->layerZones.size(); ++i)
                selectedZones.insert (i);
            repaint();
            return true;
        }
        return false;
    }
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        deleteSelection();
        return true;
    }
    return false;
}

bool RegionMap::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (juce::File (f).hasFileExtension ("wav;aif;aiff;flac;ogg;mp3;sfz"))
            return true;
    return false;
}

void RegionMap::fileDragEnter (const juce::StringArray&, int x, int)
{
    fileDragOver = true;
    fileDragX = x;
    repaint();
}

void RegionMap::fileDragMove (const juce::StringArray&, int x, int)
{
    fileDragX = x;
    repaint();
}

void RegionMap::fileDragExit (const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

void RegionMap::filesDropped (const juce::StringArray& files, int, int)
{
    fileDragOver = false;
    repaint();
    if (onFilesDropped)
        onFilesDropped (files);
}

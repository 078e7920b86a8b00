/*
 * Converts between pixels and key or velocity numbers, and uses the same zone rectangles for hit
 * tests that callers get from zoneBounds. Mouse events go on to the gestures object and painting
 * starts with the drawing object; both work on this component's public state. The selection and
 * the focus are positions in the engine's zone list, not identities, so code that shortens the
 * list has to clear or trim them. Deletions run in a fixed order: onBeforeEdit, the engine calls,
 * the selection reset, then onRefresh or, when that is unset, onZonesChanged.
 */
#include "ui/sampler/RegionMap.h"
#include <cmath>
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
constexpr int keyboardHeight = 36;
} // namespace

RegionMap::RegionMap()
{
    // Without this, the grabKeyboardFocus call in mouseDown would not bring key presses to
    // keyPressed.
    setWantsKeyboardFocus (true);
}

int RegionMap::tabHeight() const
{
    // The keyboard strip gets its height first and the tabs take what is left, up to 22 px. At a
    // height of 50 the tabs get 50 - 36 = 14 px and the zone area is empty.
    return tabsShown() ? juce::jlimit (0, juce::jmax (0, getHeight() - juce::jmin (keyboardHeight, getHeight())), 22) : 0;
}

juce::Rectangle<int> RegionMap::zoneArea() const
{
    const int top = tabHeight();
    // At a height of 200 with tabs shown, the area starts at 22 and is 200 - 36 - 22 = 142 px
    // high.
    return { 0, top, getWidth(), juce::jmax (0, getHeight() - juce::jmin (keyboardHeight, getHeight()) - top) };
}

int RegionMap::keyX (int key) const
{
    // Key 128 is a valid argument and gives the map's right edge, which lets callers take keyX
    // (key + 1) as the end of key 127. At a width of 640 a key is 5 px wide and key 60 starts at
    // 300.
    return (int) ((float) key * (1.0f / 128.0f) * (float) getWidth());
}

int RegionMap::keyAtX (int x) const
{
    // The width is raised to at least 1 to avoid dividing by zero, and the limit lets a drag past
    // either side resolve to key 0 or 127.
    return juce::jlimit (0, 127, (int) ((float) x / (float) juce::jmax (getWidth(), 1) * 128.0f));
}

juce::Colour RegionMap::zoneColour (const SF2Zone& z)
{
    // The hue depends on the sample index alone, so zones sharing a sample share a colour. The
    // second modulo brings a negative remainder back into 0..65535, and the XOR stays within 16
    // bits. Index 0 gives 40389 / 65535, about 0.62; index 1 gives 58484 / 65535, about 0.89.
    const float hue = (float) (((z.sampleIndex * 31153) % 65536 + 65536) % 65536 ^ 40389) / 65535.0f;
    auto c = juce::Colour::fromHSV (std::fmod (hue, 1.0f), 0.62f, 0.82f, 1.0f);
    // Release zones are three quarters red, with a quarter of the sample's own colour left to tell
    // them apart.
    return z.releaseMode ? juce::Colour (0xffcc3333).interpolatedWith (c, 0.25f) : c;
}

int RegionMap::rootOf (const SF2Zone& z) const
{
    // A missing engine or an index outside the sample list passes -1 as the sample's root instead
    // of reading past the list.
    const bool known = engine != nullptr && z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine->layerSamples.size();
    return ZoneRoot::of (z, known ? engine->layerSamples[(size_t) z.sampleIndex].rootKey : -1);
}

ZoneRootMarker RegionMap::rootMarker (int i) const
{
    if (engine == nullptr || i < 0 || (size_t) i >= engine->layerZones.size())
        return {};
    const auto& z = engine->layerZones[(size_t) i];
    // With keys 60..72 and root 48, beyond is -1 and the marker sits on key 60; a root inside the
    // range gives 0 and its own key. The x returned is the middle of that key, and the y is the
    // zone's lowest velocity.
    const int root = rootOf (z), beyond = root < z.keyLo ? -1 : root > z.keyHi ? 1 : 0;
    const int key = beyond < 0 ? z.keyLo : beyond > 0 ? z.keyHi : root;
    return { (float) (keyX (key) + keyX (key + 1)) * 0.5f, velY (z.velLo), beyond };
}

int RegionMap::velY (int vel) const
{
    const auto area = zoneArea();
    // Velocity 127 maps to the top of the area and 0 to its bottom, so y falls as velocity rises.
    return area.getY() + (int) ((1.0f - (float) vel / 127.0f) * (float) area.getHeight());
}

juce::Rectangle<int> RegionMap::zoneBounds (int i) const
{
    if (engine == nullptr || i < 0 || (size_t) i >= engine->layerZones.size())
        return {};
    const auto& z = engine->layerZones[(size_t) i];
    // The top comes from velHi because louder is higher. The key range is inclusive, hence keyHi +
    // 1: a zone on key 60 alone is 5 px wide at a width of 640.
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
    // The first zone found for a layer index supplies its name; later zones of that layer are
    // skipped. A blank name at index 2 becomes "Layer 3".
    for (const auto& z : engine->layerZones)
        if (std::none_of (layers.begin(), layers.end(), [&z] (const auto& l) { return l.first == z.layerIndex; }))
        {
            const auto name = juce::String::fromUTF8 (z.layerName.c_str()).trim();
            layers.emplace_back (z.layerIndex, name.isNotEmpty() ? name : "Layer " + juce::String (z.layerIndex + 1));
        }
    std::sort (layers.begin(), layers.end());
    // The shown layer is kept while it still has zones; otherwise the lowest index takes over, so
    // the tabs never point at a layer that is gone.
    if (! layers.empty() && std::none_of (layers.begin(), layers.end(), [this] (const auto& l) { return l.first == shownLayer; }))
        shownLayer = layers.front().first;
    const int n = (int) engine->layerZones.size();
    for (auto it = selectedZones.begin(); it != selectedZones.end();)
        it = *it >= n ? selectedZones.erase (it) : std::next (it);
    if (focusedZone >= n)
        focusedZone = -1;
}

void RegionMap::paint (juce::Graphics& g)
{
    drawing.paint (g);

    if (gestures.bandShown())
    {
        g.setColour (juce::Colour (0x33cc7700));
        g.fillRect (gestures.getBand());
        g.setColour (juce::Colour (0xaacc7700));
        g.drawRect (gestures.getBand(), 1);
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
    // Drawn last so that the drop tint does not cover the outline.
    g.drawRect (getLocalBounds(), 1);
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
    // The map may be destroyed or lose its engine before the answer comes, so the callback holds a
    // safe pointer and checks both again.
    Dialogs::get().confirm ("Delete Layer", text, "Delete", [safe = juce::Component::SafePointer<RegionMap> (this), layer] (bool ok)
    {
        if (safe == nullptr || ! ok || safe->engine == nullptr)
            return;
        if (safe->onBeforeEdit)
            safe->onBeforeEdit();
        // Runs from the back, since a removal shifts only the zones after it, and those have been
        // visited already.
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
    // The set is ascending, so the reverse walk removes the highest index first. With {2, 5},
    // removing 2 first would move the zone at 5 to 4.
    for (auto it = selectedZones.rbegin(); it != selectedZones.rend(); ++it)
        engine->removeZone (*it);
    selectedZones.clear();
    focusedZone = -1;
    if (onRefresh) onRefresh();
    else if (onZonesChanged) onZonesChanged();
    repaint();
}

void RegionMap::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    gestures.mouseDown (e);
}

void RegionMap::mouseDrag (const juce::MouseEvent& e) { gestures.mouseDrag (e); }
void RegionMap::mouseUp (const juce::MouseEvent& e) { gestures.mouseUp (e); }
void RegionMap::mouseMove (const juce::MouseEvent& e) { gestures.mouseMove (e); }

bool RegionMap::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    // Matches the key code in either case, since a letter may arrive as upper or lower case.
    auto is = [&] (char c) { return code == c || code == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c); };
    if (mods.isCommandDown())
    {
        // Has to come before the plain Z test, which would match Shift+Z too and undo instead of
        // redo.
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
        // Unhandled command shortcuts are reported as unused so that a parent component can take
        // them.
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
    // One matching file is enough to accept the drag; filesDropped then passes on the whole list
    // unfiltered.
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
    // Cleared here as well as in fileDragExit, so the highlight goes whichever way the drag ends.
    fileDragOver = false;
    repaint();
    if (onFilesDropped)
        onFilesDropped (files);
}

int RegionMap::rootMarkerAt (int x, int y) const
{
    if (engine == nullptr || ! zoneArea().contains (x, y))
        return -1;
    const int n = (int) engine->layerZones.size();
    // The range test also covers a focusedZone of -1, so the lambdas below can be given it
    // unchecked.
    auto shown = [&] (int i) { return i >= 0 && i < n && isShown (engine->layerZones[(size_t) i]); };
    auto takes = [&] (int i) { return shown (i) && rootMarker (i).grabArea().contains (x, y); };
    if (takes (focusedZone))
        return focusedZone;
    // On the focused zone, its own edges and body come before the other zones' markers.
    if (shown (focusedZone) && zoneBounds (focusedZone).contains (x, y))
        return -1;
    for (int i = n - 1; i >= 0; --i)
        if (takes (i))
            return i;
    return -1;
}

#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include "engines/sampler/SF2Zone.h"
#include "ui/sampler/RegionMapGestures.h"
#include "ui/sampler/RegionMapPicture.h"
#include "ui/sampler/ZoneRootMarker.h"
#include <set>
#include <vector>

class SamplerEngine;

/** The key-by-velocity map of a sampler layer's zones over a 128-key strip. It owns no zone data:
    it reads the layer's zone list at every paint and writes every change through the layer's zone
    operations (each publishes the list to the audio thread). Selection, moving and resizing a
    zone's edges, dragging its root, deletion, the editing keys and dropped audio or SFZ files;
    whatever needs the rest of the page goes through the callbacks. Thread: message. */
class RegionMap : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    RegionMap();

    std::function<void (int)> onZoneSelected;
    std::function<void()> onZonesChanged, onBeforeEdit, onUndo, onRedo, onCopy, onPaste, onRefresh;
    /** Dropped audio files, given to the page, which imports them (no undo snapshot). */
    std::function<void (const juce::StringArray&)> onFilesDropped;

    int focusedZone = -1;
    std::set<int> selectedZones;
    SamplerEngine* engine = nullptr;
    /** The SoundFont layers present in the zone list (index, name), ascending; with two or more a
        tab strip shows one at a time. */
    std::vector<std::pair<int, juce::String>> layers;
    int shownLayer = 0;

    /** The zone drawn under (x, y), the highest index first, or -1. */
    int hitZone (int x, int y) const;
    /** Every zone drawn under (x, y), in list order. */
    std::vector<int> zonesAt (int x, int y) const;
    /** The drawn rectangle of zone `z` (at least 3 x 4 px, so a one-velocity zone is hit where it
        is drawn). */
    juce::Rectangle<int> zoneBounds (int z) const;
    /** The zone area: everything above the keyboard strip. */
    juce::Rectangle<int> zoneArea() const;
    /** Re-lists the SoundFont layers of the zone list and drops selected indices past its end. */
    void refreshLayers();
    /** Asks before deleting every zone of SoundFont layer `layer`. */
    void confirmDeleteLayer (int layer, const juce::String& name);
    /** The key under x: the drop key of dragged files and the key a root drag points at. */
    int keyAtX (int x) const;
    /** The zone's colour on the map and, toned down, on the keys it covers. */
    static juce::Colour zoneColour (const SF2Zone&);
    /** The zone's root: its own, else its sample's, else 60. */
    int rootOf (const SF2Zone&) const;
    /** Where zone `z`'s root marker is drawn (on its root key, or on the nearer edge key when the
        root lies beyond its keys). */
    ZoneRootMarker rootMarker (int z) const;
    /** The zone whose root marker a press at (x, y) takes, or -1: the focused zone's marker
        first; on the focused zone, none other (its edges and body come next); elsewhere the
        shown zones' markers from the highest index. */
    int rootMarkerAt (int x, int y) const;
    /** True when the tab strip shows (two layers or more). */
    bool tabsShown() const noexcept { return layers.size() >= 2; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void fileDragEnter (const juce::StringArray&, int x, int y) override;
    void fileDragMove (const juce::StringArray&, int x, int y) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int x, int y) override;

    /** The x of key `key`'s left edge. */
    int keyX (int key) const;
    /** The y of velocity `vel` in the zone area. */
    int velY (int vel) const;
    /** Height of the tab strip, 0 without it. */
    int tabHeight() const;
    /** True when zone `z` is drawn (the shown layer's, or any without tabs). */
    bool isShown (const SF2Zone& z) const noexcept { return ! tabsShown() || z.layerIndex == shownLayer; }

private:
    void deleteSelection();

    bool fileDragOver = false;
    int fileDragX = 0;
    RegionMapPicture drawing { *this };
    RegionMapGestures gestures { *this };
};

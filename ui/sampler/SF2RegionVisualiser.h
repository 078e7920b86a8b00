#pragma once
#include "engines/sampler/SF2Records.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <utility>
#include <vector>

/** A read-only picture of one SoundFont preset: each zone a coloured rectangle on a key (across,
    0..127) by velocity (up, 127 at the top) grid, one tab per SoundFont layer of the preset, and
    the hovered zone's sample, keys, velocities and loop in a caption. It keeps copies of the
    preset's zone data, so it never reads the engine while painting. Thread: message. */
class SF2RegionVisualiser : public juce::Component
{
public:
    struct ZoneInfo
    {
        int keyLo = 0, keyHi = 127, velLo = 0, velHi = 127;
        int root = 60;             ///< the key it plays at its sample's pitch (ZoneRoot::of)
        bool looped = false;
        int layerIndex = 0;
        juce::String sampleName;   ///< empty when the zone's sample is not in the list
        juce::String layerName;
        juce::Colour colour;
    };

    SF2RegionVisualiser();
    ~SF2RegionVisualiser() override;

    /** Shows `preset` (nothing when null); only the names and root keys of `samples` are read. */
    void setPreset (const SF2Preset* preset, const std::vector<SF2Sample>& samples);
    /** Fills `tabRects`: the layers' tabs side by side over `strip`. */
    void buildTabRects (juce::Rectangle<int> strip) const;

    /** The colour of zones whose sample has this name: hue from its 32-bit FNV-1a hash. */
    static juce::Colour colourFor (const juce::String& sampleName);
    /** A tab's label for a layer. */
    static juce::String tabLabel (int layerIndex, const juce::String& layerName);
    /** The hover caption of a zone. */
    static juce::String captionFor (const ZoneInfo& zone);

    const std::vector<ZoneInfo>& getZones() const noexcept { return zones; }
    const std::vector<std::pair<int, juce::String>>& getLayers() const noexcept { return layers; }
    int getCurrentLayer() const noexcept { return currentLayer; }
    int getHoveredZone() const noexcept { return hoveredZone; }
    const std::vector<juce::Rectangle<int>>& getTabRects() const noexcept { return tabRects; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void drawZone (juce::Graphics&, int index, juce::Rectangle<int> area, bool highlighted) const;
    /** The whole view, kept as a picture while the preset, the shown layer, the hovered zone and
        the size stay the same. */
    void paintView (juce::Graphics&);
    bool onCurrentLayer (int index) const;

    std::vector<ZoneInfo> zones;
    std::vector<std::pair<int, juce::String>> layers;
    mutable std::vector<juce::Rectangle<int>> tabRects;
    int currentLayer = 0;
    int hoveredZone = -1;
    int presetsShown = 0;   ///< counts setPreset calls (each may change the zones)
    SceneKey scene;
    DevicePicture picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SF2RegionVisualiser)
};

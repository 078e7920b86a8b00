#pragma once
#include "instrument/PhysicalSide.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>
#include <functional>

/** The PHYSICAL tab's layer strip: a button per layer L1..L4 (its model's caption and whether
    that model is on), with a solo and a mute per layer. A click on a layer makes it the edited
    one; the solos and mutes store into the processor's flags. The buttons are children of the
    tab. Thread: message. */
class PhysicalLayerStrip
{
public:
    /** The strip's binding; every pointer points into the processor. A default binding does
        nothing: the strip stays unlit and clicks change nothing. */
    struct Couches
    {
        std::array<std::atomic<int>, 4>* modeles = nullptr;
        std::atomic<int>* coucheEditee = nullptr;
        std::array<std::atomic<bool>, 4>* solos = nullptr;
        std::array<std::atomic<bool>, 4>* muets = nullptr;
        std::function<void (int)> editerCouche;
        std::function<void (int)> changerModele;
        std::function<bool (int)> estAllumee;
    };

    explicit PhysicalLayerStrip (PhysicalSide physical) : physical (physical) {}

    /** Adds the buttons to `tab`, layer after layer (layer, solo, mute). `onEdited` runs
        once a layer button has made its layer the edited one. */
    void addTo (juce::Component& tab, std::function<void()> onEdited);
    /** Wires the strip (the layer buttons take the style's layer colours). */
    void brancherCouches (Couches binding);
    const Couches& getCouches() const noexcept { return couches; }
    /** Refreshes the strip (texts, tooltips, solo and mute states). */
    void majCouches();
    /** Places the four layers from the left of `row` and takes them off it. */
    void place (juce::Rectangle<int>& row);

    std::array<juce::TextButton, 4> boutonsCouche, boutonsSolo, boutonsMuet;

private:
    PhysicalSide physical;
    Couches couches;
    std::function<void()> afterEdit;
};

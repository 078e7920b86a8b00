/*
 * Lays an opaque panel over part of a host and listens to one call-out box, whose deletion hides
 * the panel. Covering again first drops the listening on the earlier box.
 */
#include "ui/kit/CallOutVeil.h"
#include "ui/style/Palette.h"

CallOutVeil::CallOutVeil()
{
    setName ("callOutVeil");
    setOpaque (true);
}

CallOutVeil::~CallOutVeil()
{
    stopWatching();
}

void CallOutVeil::cover (juce::Component& host, juce::Rectangle<int> area, juce::CallOutBox& box)
{
    stopWatching();
    if (getParentComponent() != &host)
        host.addChildComponent (*this);
    setBounds (area);
    setVisible (true);
    toFront (false);
    // The call-out inside the same host stays in front of the veil.
    if (box.getParentComponent() == &host)
        box.toFront (false);
    watched = &box;
    box.addComponentListener (this);
}

void CallOutVeil::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
}

void CallOutVeil::componentBeingDeleted (juce::Component& c)
{
    c.removeComponentListener (this);
    watched = nullptr;
    setVisible (false);
}

void CallOutVeil::stopWatching()
{
    // The safe pointer turns null once its box is deleted, so no dead component is touched.
    if (watched != nullptr)
        watched->removeComponentListener (this);
    watched = nullptr;
}

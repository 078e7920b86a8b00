#include "ui/explorer/NavigateurHote.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/style/Styles.h"

NavigateurHote::NavigateurHote()
{
    setName ("soundBrowserHost");
    soundBrowser.setName ("soundBrowser");
    addAndMakeVisible (soundBrowser);
    soundBrowser.setPalette (NavigateurPresets::paletteDuStyle());
    // A style change recolours the explorer at once, open or not.
    StyleRegistre::abonner (this, [this] { soundBrowser.setPalette (NavigateurPresets::paletteDuStyle()); });
}

NavigateurHote::~NavigateurHote() { StyleRegistre::desabonner (this); }

void NavigateurHote::paint (juce::Graphics& g)
{
    // The explorer paints every pixel it wholly covers opaquely: only the rest is dimmed.
    excludeOpaqueCover (g, *this, soundBrowser);
    g.fillAll (juce::Colour (0xcc000000));
}

void NavigateurHote::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float s = juce::jmax (0.1f, juce::jmin (w / (float) largeurDessin, h / (float) hauteurDessin));
    soundBrowser.setTransform (juce::AffineTransform::scale (s));
    soundBrowser.setBounds (0, 0, (int) std::floor (w / s), (int) std::floor (h / s));
}

void NavigateurHote::mouseDown (const juce::MouseEvent&)
{
    if (soundBrowser.fermer)
        soundBrowser.fermer();
}

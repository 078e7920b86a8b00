/*
 * Shows what was observed with a yes and a no button, and hands the click to the callback that
 * belongs to it. The constructor fills the children and sets the size last, which makes resized()
 * lay them out; both clicks go through repondre(), which closes the surrounding call-out box
 * before it calls the answer.
 */
#include "ui/kit/Bulle.h"

namespace PlimTrap
{
Bulle::Bulle (const juce::String& description, std::function<void()> yes, std::function<void()> no)
    : oui (std::move (yes)), non (std::move (no))
{
    setName ("bulle");
    texte.setName ("texte");
    texte.setText (juce::String (juce::CharPointer_UTF8 ("J'ai vu ce que tu as fait :\n")) + description
                   + "\n\nJe l'enregistre pour m'en servir ?", juce::dontSendNotification);
    texte.setColour (juce::Label::textColourId, juce::Colours::white);
    texte.setFont (juce::Font (13.0f));
    texte.setJustificationType (juce::Justification::topLeft);
    boutonOui.setName ("boutonOui");
    boutonOui.setButtonText ("OUI, APPRENDS");
    boutonOui.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0e2a14));
    boutonOui.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff88ee88));
    boutonOui.onClick = [this] { repondre (oui); };
    boutonNon.setName ("boutonNon");
    boutonNon.setButtonText ("NON");
    boutonNon.onClick = [this] { repondre (non); };
    addAndMakeVisible (texte);
    addAndMakeVisible (boutonOui);
    addAndMakeVisible (boutonNon);
    setSize (380, hauteur (description));
}

int Bulle::hauteur (const juce::String& description)
{
    // The division is whole: 100 characters give 100 / 48 = 2 steps, so 128 + 34 = 162. From 384
    // characters on the height stays at 264.
    return 128 + 17 * std::min (description.length() / 48, 8);
}

void Bulle::repondre (const std::function<void()>& answer)
{
    const auto call = answer;   // the box's dismissal may delete this bubble
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
    // An empty callback is allowed: the click then only closes the box.
    if (call)
        call();
}

void Bulle::resized()
{
    auto inner = getLocalBounds().reduced (10);
    inner.setSize (std::max (0, inner.getWidth()), std::max (0, inner.getHeight()));
    auto row = inner.removeFromBottom (std::min (28, inner.getHeight()));
    // Cut from the right: yes at the edge, then the gap, then no.
    boutonOui.setBounds (row.removeFromRight (std::min (130, row.getWidth())));
    row.removeFromRight (std::min (6, row.getWidth()));
    boutonNon.setBounds (row.removeFromRight (std::min (70, row.getWidth())));
    texte.setBounds (inner);
}
} // namespace PlimTrap

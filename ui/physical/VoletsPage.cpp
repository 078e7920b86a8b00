/*
 * Wires each button to its panel and tracks the open pair. A click goes through toggle, which
 * closes the current panel before recording, placing and showing the new one. openPanel and button
 * are set and cleared together, so a null test on the panel covers both.
 */
#include "ui/physical/VoletsPage.h"

void VoletsPage::build (Matieres::Volet& volet, Matieres::BoutonPlus& plus, const juce::String& aide,
                             const std::vector<PhysiqueBriques::Cellule*>& contenu)
{
    plus.setTooltip (aide);
    plus.onClick = [this, &volet, &plus] { toggle (volet, plus); };
    page.addAndMakeVisible (plus);
    for (size_t i = 0; i < contenu.size(); ++i)
    {
        volet.addAndMakeVisible (contenu[i]);
        contenu[i]->setBounds (12 + 64 * (int) i, 24, 64, 94);
    }
    // Three cells start at x 12, 76 and 140 and give a width of 216.
    volet.setSize (24 + 64 * (int) contenu.size(), 128);
    page.addChildComponent (volet);
}

juce::Rectangle<int> VoletsPage::place (juce::Rectangle<int> b, int w, int h, int W, int H) noexcept
{
    const int droite = b.getRight() - w;
    // A button ending at 300 with a 216 wide panel gives x 92, so the panel ends 8 px past the
    // button, unless the page edge pulls it left.
    const int x = droite < 0 ? 8 : juce::jmin (droite + 8, W - w - 8);
    const int y = b.getBottom() + 6 + h <= H - 8 ? b.getBottom() + 6 : b.getY() - h - 6;
    return { x, y, w, h };
}

void VoletsPage::fermer()
{
    if (openPanel == nullptr)
        return;
    openPanel->setVisible (false);
    button->setToggleState (false, juce::dontSendNotification);
    openPanel = nullptr;
    button = nullptr;
}

void VoletsPage::relayout()
{
    if (openPanel != nullptr)
        openPanel->setBounds (place (button->getBounds(), openPanel->getWidth(), openPanel->getHeight(), page.getWidth(), page.getHeight()));
}

void VoletsPage::toggle (Matieres::Volet& volet, Matieres::BoutonPlus& plus)
{
    // Read before fermer clears openPanel; otherwise a second click would reopen the panel.
    const bool etaitOuvert = openPanel == &volet;
    fermer();
    if (etaitOuvert)
        return;
    openPanel = &volet;
    button = &plus;
    plus.setToggleState (true, juce::dontSendNotification);
    relayout();
    volet.setVisible (true);
    volet.toFront (false);
}

void VoletsPage::marquer (Matieres::BoutonPlus& b, bool marque)
{
    if (b.marque == marque)
        return;
    b.marque = marque;
    b.repaint();
}

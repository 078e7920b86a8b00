// The full explorer's current-sound band: where its parts go and how it is drawn.
#include "ui/explorer/CurrentSoundPanel.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"
#include "core/modulation/MacroManager.h"
#include "library/BibliothequeSons.h"
#include "library/TagStore.h"
#include "online/Illustration.h"
#include "ui/kit/Utf8.h"

// The artwork's right edge sets the name column, and the heart follows 4 units after that column.
// At 1000 by 700, y0 is 550, the artwork spans x 16 to 138, the name starts at 152 with 390 units,
// and the heart lies at 546. paint and placeParts repeat the 14, 0.45 and 60 of this sum, so a
// change here has to be made there too.
void CurrentSoundPanel::layOut (float width, float height)
{
    const float y0 = height - 150.0f;
    artworkZone = { 16.0f, y0 + 14.0f, 122.0f, 122.0f };
    const float nameX = artworkZone.getRight() + 14.0f, nameWidth = width * 0.45f - 60.0f;
    heartZone = { nameX + nameWidth + 4.0f, y0 + 10.0f, 22.0f, 22.0f };
}

// The signature has to go along with the image: paint reads the file again only when the signature
// differs, so clearing the image alone would leave the initial in its place.
void CurrentSoundPanel::forgetArtwork()
{
    imageCourante = {};
    imageFichier.clear();
}

void CurrentSoundPanel::paint (juce::Graphics& g) const
{
    // The band is placed from the explorer's present size, but the artwork and heart come from the
    // last layOut, so layOut must have run with that same size for the parts to line up.
    const float W = (float) owner.getWidth(), H = (float) owner.getHeight(), y0 = H - 150.0f;
    const auto& palette = owner.getPalette();
    g.setColour (palette[11]);
    g.fillRect (0.0f, y0, W, 150.0f);
    g.setColour (palette[4]);
    g.fillRect (0.0f, y0, W, 1.0f);
    const int cur = owner.indexCourant();
    if (cur < 0)
    {
        g.setColour (palette[8]);
        g.setFont (ExplorerMarks::police (12.0f, false));
        g.drawText ("No preset loaded", juce::Rectangle<float> (16.0f, y0 + 12.0f, W * 0.5f, 24.0f), juce::Justification::centredLeft, true);
    }
    else
    {
        // The current index points straight into sons; it is not a row of the filtered lignes.
        const auto& s = owner.library.sons[(size_t) cur];
        const auto img = BibliothequeSons::fichierImage (s.fichier, s.nom, s.pack);
        const auto sig = BibliothequeSons::signatureImage (img);
        // The signature is stored before the read, so an image that fails to load is kept as
        // invalid and not tried again at each repaint. An empty signature skips the read and leads
        // to the initial.
        if (sig != imageFichier)
        {
            imageFichier = sig;
            imageCourante = sig.isEmpty() ? juce::Image() : Illustration::lire (img);
        }
        g.setColour (palette[0]);
        g.fillRoundedRectangle (artworkZone, 6.0f);
        if (imageCourante.isValid())
            g.drawImage (imageCourante, artworkZone, juce::RectanglePlacement::centred);
        else
        {
            g.setColour (palette[9].withAlpha (0.35f));
            g.setFont (ExplorerMarks::police (34.0f, true));
            g.drawText (s.nom.substring (0, 1).toUpperCase(), artworkZone, juce::Justification::centred, false);
        }
        g.setColour (palette[4]);
        g.drawRoundedRectangle (artworkZone.reduced (0.5f), 5.5f, 1.0f);
        const float x = artworkZone.getRight() + 14.0f;
        g.setColour (palette[6]);
        g.setFont (ExplorerMarks::police (15.0f, true));
        g.drawText (s.nom, juce::Rectangle<float> (x, y0 + 12.0f, W * 0.45f - 60.0f, 22.0f), juce::Justification::centredLeft, true);
        g.setColour (palette[7]);
        g.setFont (ExplorerMarks::police (11.0f, false));
        // TagStore::noType stands in for a missing type; pack and designer are added when set,
        // each bringing its own leading separator.
        juce::String ligne = s.type.isNotEmpty() ? s.type : juce::String (TagStore::noType);
        if (s.pack.isNotEmpty())
            ligne << utf8 ("  \xc2\xb7  ") << s.pack;
        if (s.designer.isNotEmpty())
            ligne << utf8 ("  \xc2\xb7  by ") << s.designer;
        if (s.note > 0)
            ExplorerMarks::notes (g, { x, y0 + 54.0f, 55.0f, 11.0f }, s.note, palette[9], palette[8]);
        g.drawText (ligne, juce::Rectangle<float> (x, y0 + 34.0f, W * 0.45f - 60.0f, 18.0f), juce::Justification::centredLeft, true);
        // The 22 by 22 zone shrinks to a 12 by 11 mark, so the zone handed out by getHeartZone
        // stays larger than the drawing. A favourite keeps the accent colour even under the
        // pointer; 9994 is the hover id of this mark.
        if (! heartZone.isEmpty())
            ExplorerMarks::heart (g, heartZone.reduced (5.0f, 5.5f), s.fav, palette[s.fav ? 9 : (owner.pointer.getHovered() == 9994 ? 6 : 7)]);
    }
    g.setFont (ExplorerMarks::police (10.0f, true));
    for (int i = 0; i < 4; ++i)
    {
        // The labels follow the knobs' own bounds, with 10 units more on either side for long
        // names. This loop stands outside the test above, so the macro names are drawn with no
        // sound loaded as well.
        const auto& k = owner.macroKnobs.knobs[(size_t) i];
        g.setColour (palette[10]);
        g.drawText (MacroManager::get().getName (i), juce::Rectangle<float> ((float) k.getX() - 10.0f, (float) k.getBottom() + 2.0f, (float) k.getWidth() + 20.0f, 14.0f),
                    juce::Justification::centred, true);
    }
}

// A text editor serves here as a scrolling label: read-only, with no caret, popup menu, border or
// background of its own.
void CurrentSoundPanel::addDetails (juce::Component& parent)
{
    fiche.setMultiLine (true);
    fiche.setReadOnly (true);
    fiche.setCaretVisible (false);
    fiche.setPopupMenuEnabled (false);
    fiche.setScrollbarsShown (true);
    // With both focus settings off, a click in the details leaves the keyboard focus where it was.
    fiche.setWantsKeyboardFocus (false);
    fiche.setMouseClickGrabsKeyboardFocus (false);
    fiche.setFont (ExplorerMarks::police (10.5f, false));
    fiche.setBorder ({});
    fiche.setIndents (0, 0);
    fiche.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    fiche.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    fiche.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    fiche.setName ("fiche");
    // addChildComponent adds the editor without showing it and takes no ownership; placeParts
    // decides when it appears.
    parent.addChildComponent (fiche);
}

void CurrentSoundPanel::addMenuButton (juce::Component& parent)
{
    menuButton.setName ("menuButton");
    parent.addChildComponent (menuButton);
}

void CurrentSoundPanel::recolour()
{
    // In JUCE the text colour id applies to text inserted later, so text already in the editor
    // needs applyColourToAllText as well.
    const auto& palette = owner.getPalette();
    fiche.setColour (juce::TextEditor::textColourId, palette[10].withAlpha ((juce::uint8) 0xE6));
    fiche.applyColourToAllText (palette[10].withAlpha ((juce::uint8) 0xE6));
    fiche.setColour (juce::ScrollBar::thumbColourId, palette[5]);
    fiche.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
}

// Needs layOut first, since the column starts from artworkZone. At width 1000 the button takes x
// 572 to 598, just past the heart's end at 568, and the details run from 152 to the same 598.
void CurrentSoundPanel::placeParts (int current, bool compact)
{
    const float W = (float) owner.getWidth(), H = (float) owner.getHeight(), y0 = H - 150.0f;
    const float nameX = artworkZone.getRight() + 14.0f, nameWidth = W * 0.45f - 60.0f;
    menuButton.setBounds (juce::roundToInt (nameX + nameWidth + 30.0f), juce::roundToInt (y0 + 10.0f), 26, 22);
    fiche.setBounds (juce::roundToInt (nameX), juce::roundToInt (y0 + 70.0f), juce::jmax (0, juce::roundToInt (nameWidth + 56.0f)), 70);
    if (current >= 0)
    {
        const auto& s = owner.library.sons[(size_t) current];
        juce::String texte;
        if (s.comment.isNotEmpty())
            texte << s.comment << "\n";
        if (! s.tags.isEmpty())
            texte << s.tags.joinIntoString (", ");
        // Comparing with the last text spares the editor a rebuild at each layout; the false
        // argument keeps setText from sending a change message.
        if (texte != detailsText)
        {
            detailsText = texte;
            fiche.setText (texte, false);
        }
    }
    fiche.setVisible (current >= 0 && ! compact);
    menuButton.setVisible (current >= 0 && ! compact);
}

void CurrentSoundPanel::hideParts()
{
    fiche.setVisible (false);
    menuButton.setVisible (false);
}

void CurrentSoundPanel::MenuButton::mouseDown (const juce::MouseEvent&)
{
    // The index is asked for at the press, so the menu opens for the sound current at that moment,
    // and -1 opens nothing.
    const int i = owner.indexCourant();
    if (i >= 0)
        owner.menus.ouvrirMenu (i);
}

void CurrentSoundPanel::MenuButton::paint (juce::Graphics& g)
{
    // Hover is read here and not stored, which is why mouseEnter and mouseExit have to repaint.
    const bool hovered = isMouseOver();
    if (hovered)
    {
        g.setColour (owner.getPalette()[2]);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    }
    ExplorerMarks::points (g, (float) getWidth() / 2.0f, (float) getHeight() / 2.0f, owner.getPalette()[hovered ? 6 : 7]);
}

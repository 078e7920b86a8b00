/*
 * Loads a sound's sheet and cover in the background and paints them as the panel's poster.
 * lirePreset() notes the path asked for and submits a job; the job reads, crops and posts the
 * result to the message thread, where receiveSheet() keeps it if that path is still wanted.
 * presetLu is thus the request and fiche with affiche the last accepted answer, and the two may
 * differ while a job runs. suivre() decides when to ask again, and dessiner() paints from the
 * accepted answer without reading files.
 */
#include "ui/front/FrontPoster.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/library/ProductImages.h"
#include "core/events/JobRunner.h"
#include "instrument/FrontPanelSide.h"
#include "library/PluginPresetMeta.h"
#include "sequencing/MidiFilePlayer.h"

using C = TactivaneCouleurs;

FrontPoster::FrontPoster (FrontPanelSide& p, juce::Component& owner, JobRunner& worker, std::function<void()> arrived)
    : processeur (p), panneau (owner), worker (worker), arrived (std::move (arrived))
{
}

void FrontPoster::lirePreset (const juce::File& fichier)
{
    // Set before the job is submitted, since receiveSheet() compares the result with it. If A is
    // asked for and then B, a late sheet for A no longer matches and B's poster is kept.
    presetLu = fichier.getFullPathName();
    if (processeur.demoPlayer.playing.load())
        processeur.demoPlayer.requestStop();
    // The files are read and the cover decoded on the worker; the panel shows the last poster
    // until the new one arrives (a later request replaces one still waiting).
    juce::Component::SafePointer<juce::Component> panelAlive (&panneau);
    // Taken here, on the message thread, and copied into the job, so the worker needs no layout
    // lookup.
    const auto zone = FrontCanvas::boite ("pr.affiche");
    // The job carries copies of the file and box. The raw self pointer is merely passed along by
    // the worker and is used on the message thread, after the panel is known to exist.
    worker.submit ("affiche", [panelAlive, self = this, fichier, zone] (const std::atomic<bool>& stop)
    {
        auto sheet = FicheSon::lire (fichier);
        // Stops between the two costly steps: a cancelled job skips decoding the cover and posts
        // nothing.
        if (stop.load())
            return;
        // A sheet without a cover gives a null image, which frameCrop() returns as null;
        // drawBackground() then paints without a picture.
        const auto image = sheet.pochette != juce::File() ? ProductImages::image (sheet.pochette) : juce::Image();
        auto ready = frameCrop (image, { sheet.cadrageX, sheet.cadrageY }, sheet.zoom, zone);
        // fiche and affiche are read by the painting code, so they are replaced on the message
        // thread and not from the worker.
        juce::MessageManager::callAsync ([panelAlive, self, sheet = std::move (sheet), ready]() mutable
        {
            // The poster lives as long as its panel.
            if (panelAlive != nullptr)
                self->receiveSheet (std::move (sheet), ready);
        });
    });
}

bool FrontPoster::suivre (const juce::File& courant, bool checkDates)
{
    if (! courant.getFullPathName().equalsIgnoreCase (presetLu))
    {
        lirePreset (courant);
        return true;
    }
    // Without checkDates the call ends after comparing paths; the tests below look at files on
    // disk.
    if (! checkDates)
        return false;
    // Three changes call for a new reading: the cover is now another file, or appeared or
    // vanished; the same cover has another date; the sidecar has another date. The cover's date is
    // compared only while the file exists.
    const auto pochette = FicheSon::fichierPochette (courant);
    if (! pochette.getFullPathName().equalsIgnoreCase (fiche.pochette.getFullPathName())
        || (pochette.existsAsFile() && FicheSon::dateDe (pochette) != fiche.datePochette)
        || FicheSon::dateDe (PluginPresetMeta::sidecarFor (courant)) != fiche.dateMeta)
    {
        presetLu = {};
        lirePreset (courant);
        return true;
    }
    return false;
}

void FrontPoster::receiveSheet (FicheSon sheet, const juce::Image& image)
{
    // A poster for a sound the panel has left is dropped.
    if (! sheet.preset.getFullPathName().equalsIgnoreCase (presetLu))
        return;
    // Sheet and picture are both in place before arrived() runs, so a repaint from that callback
    // shows a matching pair.
    fiche = std::move (sheet);
    affiche = image;
    arrived();
}

bool FrontPoster::isPosterUpToDate() const
{
    return fiche.preset.getFullPathName().equalsIgnoreCase (presetLu);
}

// Works on its arguments alone and touches no member, which lets the worker call it. Example: a
// 1000 x 800 source, a 200 x 100 box, zoom 0.5 and crop (0.7, 0.1) give a 500 x 250 piece. Its
// left edge, asked at 700, is held at 500 and its top is 80; the piece fills a 400 x 200 image.
juce::Image FrontPoster::frameCrop (const juce::Image& source, juce::Point<float> crop, float zoom, juce::Rectangle<float> p)
{
    if (! source.isValid() || p.getWidth() <= 0.0f || p.getHeight() <= 0.0f)
        return {};
    const int cw = juce::roundToInt (p.getWidth() * 2.0f), ch = juce::roundToInt (p.getHeight() * 2.0f);
    // A software image keeps its pixels in ordinary memory, so it can be drawn into on the worker
    // thread without a native graphics context.
    juce::Image cible (juce::Image::ARGB, cw, ch, true, juce::SoftwareImageType());
    const float w = (float) source.getWidth(), h = (float) source.getHeight();
    const float sw = juce::jlimit (0.05f, 1.0f, zoom) * w;
    const float sh = juce::jmin (sw * (p.getHeight() / p.getWidth()), h);
    // As sw is at most w, w - sw is never negative: the left edge stays between 0 and the last
    // place where the whole piece fits. The next line does the same for the top.
    const float sx = crop.x * w < 0.0f ? 0.0f : juce::jmin (w - sw, crop.x * w);
    const float sy = crop.y * h < 0.0f ? 0.0f : juce::jmin (h - sh, crop.y * h);
    juce::Graphics g (cible);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (source, 0, 0, cw, ch, juce::roundToInt (sx), juce::roundToInt (sy),
                 juce::roundToInt (sw), juce::roundToInt (sh));
    return cible;
}

//==============================================================================
void FrontPoster::drawBackground (juce::Graphics& g, juce::Rectangle<float> p, bool courant) const
{
    // Restores the clip on return; otherwise the border and texts that dessiner() draws next would
    // be cut by the rounded corners.
    juce::Graphics::ScopedSaveState etat (g);
    juce::Path corners;
    corners.addRoundedRectangle (p, 6.0f);
    g.reduceClipRegion (corners);
    g.setColour (C::fond);
    g.fillRect (p);
    if (affiche.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Images are drawn with the current fill's opacity, so it is set to full whatever colour
        // came before.
        g.setOpacity (1.0f);
        // The picture is stored at twice the box's size, so the scale is about 0.5 and the sharper
        // pixels serve high-density screens.
        g.drawImageTransformed (affiche, juce::AffineTransform::scale (p.getWidth() / (float) affiche.getWidth(),
                                                                       p.getHeight() / (float) affiche.getHeight())
                                             .translated (p.getX(), p.getY()));
    }
    else if (courant)
    {
        // Radial glow in place of a missing cover: centred at 0.75 of the width and faded out at
        // 0.35, a radius of 0.4 of the width.
        g.setGradientFill (juce::ColourGradient (C::toucher.withAlpha ((juce::uint8) 0x33), p.getX() + 0.75f * p.getWidth(), p.getCentreY(),
                                                 C::toucher.withAlpha ((juce::uint8) 0), p.getX() + 0.35f * p.getWidth(), p.getCentreY(), true));
        g.fillRect (p);
    }
    // Veil under the texts, from the background colour at the left edge to clear at 0.74 of the
    // width. Stops are fractions of that span: 15/37 falls at 0.30 of the box's width and 26/37 at
    // 0.52.
    juce::ColourGradient gauche (C::fond, p.getX(), 0.0f, C::fond.withAlpha ((juce::uint8) 0), p.getX() + 0.74f * p.getWidth(), 0.0f, false);
    gauche.addColour (15.0 / 37.0, C::fond.withAlpha ((juce::uint8) 0xf0));
    gauche.addColour (26.0 / 37.0, C::fond.withAlpha ((juce::uint8) 0x8c));
    g.setGradientFill (gauche);
    g.fillRect (p);
    // A second veil darkens the lowest 40 percent, from clear to about 70 percent opacity at the
    // bottom edge.
    const juce::Rectangle<float> bas (p.getX(), p.getY() + 0.6f * p.getHeight(), p.getWidth(), 0.4f * p.getHeight());
    g.setGradientFill (juce::ColourGradient (C::fond.withAlpha ((juce::uint8) 0), 0.0f, bas.getY(),
                                             C::fond.withAlpha ((juce::uint8) 0xb2), 0.0f, p.getBottom(), false));
    g.fillRect (bas);
}

void FrontPoster::dessiner (juce::Graphics& g, const juce::String& nom, bool courant, const juce::String& welcome) const
{
    using F = FrontCanvas;
    const auto p = F::boite ("pr.affiche");
    drawBackground (g, p, courant);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    // Half a unit inwards keeps the one-unit stroke inside the box, and the radius shrinks from 6
    // to 5.5 to stay concentric with the clipped corners.
    g.drawRoundedRectangle (p.reduced (0.5f), 5.5f, 1.0f);

    const auto t = F::boite ("pr.titre");
    g.setFont (F::police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    F::texteSurBase (g, fiche.ligneTags.isNotEmpty() ? fiche.ligneTags : fiche.pack.toUpperCase(), t.getX() + 300.0f,
                     t.getY() + 14.0f, juce::Justification::centredLeft);
    g.setFont (F::police (26.0f, true));
    g.setColour (C::texteVif);
    F::texteSurBase (g, nom, t.getX() + 300.0f, t.getBottom() - 8.0f, juce::Justification::centredLeft);
    if (fiche.description.isNotEmpty())
    {
        g.setFont (F::police (10.5f, false));
        g.setColour (C::texteVif.withAlpha ((juce::uint8) 0xc7));
        // Three lines at most; a minimum scale of 1 means longer text is cut short instead of
        // squeezed.
        g.drawFittedText (fiche.description, F::boite ("pr.description").toNearestInt(), juce::Justification::topLeft, 3, 1.0f);
    }
    // Returns before the chips, so the expressions are shown for a current sound alone.
    if (! courant)
    {
        // What to do on an empty start, or the last drop's message.
        const auto d = F::boite ("pr.description");
        g.setFont (F::police (12.0f, false));
        g.setColour (C::texteVif.withAlpha ((juce::uint8) 0xd8));
        g.drawFittedText (welcome, juce::Rectangle<float> (d.getX(), d.getY(), p.getWidth() - 48.0f, 96.0f).toNearestInt(),
                          juce::Justification::topLeft, 5, 1.0f);
        return;
    }

    const auto q = F::boite ("pr.repond");
    g.setFont (F::police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    F::texteSurBase (g, "RESPONDS TO", q.getX() + 300.0f, q.getBottom() - 2.0f, juce::Justification::centredLeft);
    const auto c = F::boite ("pr.pastilles");
    const char* const noms[] = { "PRESS", "GLIDE", "TIMBRE" };
    // Paired with noms by index: both arrays must keep the same order.
    const bool lit[] = { fiche.repondPression, fiche.repondPitchbend, fiche.repondCc74 };
    for (int k = 0; k < 3; ++k)
    {
        // A step of 70 for chips 64 wide leaves gaps of 6: they start at 0, 70 and 140 from the
        // box's left.
        const float cx = c.getX() + 70.0f * (float) k;
        const juce::Rectangle<float> chip (cx, c.getY(), 64.0f, c.getHeight());
        g.setColour (C::fond.withAlpha ((juce::uint8) 0x8c));
        g.fillRoundedRectangle (chip, c.getHeight() / 2.0f);
        // The tint lies over the dark base that lit and unlit chips share.
        if (lit[k])
        {
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x1a));
            g.fillRoundedRectangle (chip, c.getHeight() / 2.0f);
        }
        const auto couleur = lit[k] ? C::toucher : C::texteEteint;
        g.setColour (couleur);
        g.drawRoundedRectangle (cx + 0.5f, c.getY() + 0.5f, 63.0f, c.getHeight() - 1.0f, c.getHeight() / 2.0f - 0.5f, 1.2f);
        g.setFont (F::police (9.5f, true));
        F::texteSurBase (g, noms[k], cx + 32.0f, c.getY() + c.getHeight() / 2.0f + 3.5f, juce::Justification::centred);
    }
}

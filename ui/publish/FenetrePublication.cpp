/*
 * Checks a sound, has its missing demo previews rendered, starts the publishing run and shows how
 * it ended. Each publish attempt goes through publier(), which refreshes the checks and then
 * either starts the run or sets publierApres and leaves tick() to call it again once the previews
 * exist. While occupe is set, further attempts are refused; handleResult() and stopWith() clear
 * it. Run callbacks are posted to the message thread and reach the window through a weak
 * reference. showState() copies the state into the component properties, so it has to follow a
 * state change.
 */
#include "ui/publish/FenetrePublication.h"
#include "online/ClientSite.h"
#include "online/publication/PublishRuns.h"
#include "online/publication/EtatsDev.h"
#include "online/publication/PasswordFile.h"
#include "library/DemoTakes.h"
#include "ui/style/DeviceTransform.h"
#include "ui/library/ProductImages.h"

namespace
{
const juce::Colour buttonFill { 0xFF1B2229 }, lightText { 0xFFE6EEF2 }, publishFill { 0xFF1F6F86 }, grey { 0xFF56646E },
    fieldFill { 0xFF0E151B }, outline { 0xFF2C3B46 }, panelFill { 0xFF111A21 }, titleText { 0xFF8B9AA5 }, accent { 0xFF5FE0FF },
    warningMark { 0xFFE8B04A }, blockingMark { 0xFFFF5D5D }, rowText { 0xFFD5DDE2 }, failureText { 0xFFFF8A8A };

/** The catalogue site's host as the setting names it (scheme left out). */
juce::String siteHost()
{
    const auto racine = ClientSite::rootSetting();
    return racine.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
}
} // namespace

FenetrePublication::FenetrePublication (const juce::File& preset) : fichier (preset), host (siteHost())
{
    setName ("fenetrePublication");
    // The first window of a run of the program removes the password files a crash left behind.
    PasswordFile::emptyOnce();

    for (auto* b : { &boutonPublier, &boutonFermer, &boutonRendre, &boutonRemplacer })
    {
        b->setColour (juce::TextButton::buttonColourId, buttonFill);
        b->setColour (juce::TextButton::textColourOffId, lightText);
        addAndMakeVisible (*b);
    }
    boutonRemplacer.setName ("boutonRemplacer");
    boutonRemplacer.setTooltip ("Publish over the other developer's sound of this name");
    // The loop above made all four buttons visible, so this one is hidden again after it. The same
    // order lets Publish keep its own fill colour below.
    boutonRemplacer.setVisible (false);
    boutonPublier.setName ("boutonPublier");
    boutonFermer.setName ("boutonFermer");
    boutonRendre.setName ("boutonRendre");
    boutonPublier.setColour (juce::TextButton::buttonColourId, publishFill);

    motDePasse.setName ("motDePasse");
    motDePasse.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    motDePasse.setTextToShowWhenEmpty ("Admin password of " + host, grey);
    motDePasse.setColour (juce::TextEditor::backgroundColourId, fieldFill);
    motDePasse.setColour (juce::TextEditor::textColourId, lightText);
    motDePasse.setColour (juce::TextEditor::outlineColourId, outline);
    // Added without being shown; the field appears when a run ends by asking for a password.
    addChildComponent (motDePasse);

    boutonPublier.onClick = [this] { publier(); };
    boutonFermer.onClick = [this] { if (demandeFermeture) demandeFermeture(); };
    boutonRendre.onClick = [this] { rendreDemos(); };
    boutonRemplacer.onClick = [this]
    {
        replaceAccepted = true;
        publier();
    };
    motDePasse.onReturnKey = [this] { publier(); };

    // The callbacks are still empty during construction, so "Render" stays hidden here even with
    // previews missing. The owner has to call verifier() again after setting rendrePrise.
    verifier();
    PollTicker::join (*this, periodMs);
}

FenetrePublication::~FenetrePublication()
{
    // A run in progress belongs to the publishing owner: its result is dropped (weak reference).
    PollTicker::leave (*this);
}

juce::Rectangle<int> FenetrePublication::panelBounds() const
{
    // In a 1000 x 800 window the panel starts at (240, 220). Painting, child layout and the
    // outside-click test all use this rectangle, so they move together.
    return { (getWidth() - panelWidth) / 2, (getHeight() - panelHeight) / 2, panelWidth, panelHeight };
}

void FenetrePublication::verifier()
{
    const auto v = PublishChecks::verifier (fichier);
    controles = v.controles;
    // Without a cover file the image is reset to a null one, which makes paint() draw the "no
    // cover" square instead of an earlier picture.
    couverture = v.couverture != juce::File() ? ProductImages::image (v.couverture) : juce::Image();
    prises = v.prises;
    aRendre = v.aRendre;
    boutonRendre.setVisible (! aRendre.isEmpty() && rendrePrise != nullptr);
    // tick() also comes through here while previews render for a pending publish, so occupe has to
    // keep the button disabled.
    boutonPublier.setEnabled (! occupe && ! v.blocked());
    // Fills an empty status only. The outcome of a run or a progress text survives the repeated
    // checks.
    if (message.isEmpty() && v.blocked())
        message = PublishChecks::blockedText;
    resized();
    showState();
}

// Common end of a failed attempt: releases the window for another try and shows the text in the
// failure colour. Publish stays disabled while the first check row is at 2, the blocking level.
void FenetrePublication::stopWith (const juce::String& text)
{
    occupe = false;
    boutonPublier.setEnabled (controles[0].etat != 2);
    message = text;
    reussi = false;
    echec = true;
    showState();
}

void FenetrePublication::publier()
{
    // Return in the password field and the "Replace" button call this directly, so disabling
    // "Publish" alone would not prevent a second run.
    if (occupe)
        return;
    // Checks again at this moment, because the files may have changed since the window opened or
    // the last attempt ended.
    verifier();
    if (controles[0].etat == 2)
        return;
    // Takes the detour through the renderer: no run starts yet, and tick() calls publier() again
    // when aRendre is empty. replaceAccepted is not consumed on this path, so a click on "Replace"
    // still holds for the second call.
    if (! aRendre.isEmpty() && rendrePrise != nullptr)
    {
        occupe = true;
        publierApres = true;
        boutonPublier.setEnabled (false);
        rendreDemos();
        return;
    }
    occupe = true;
    boutonPublier.setEnabled (false);
    reussi = false;
    echec = false;
    message = "Packing the sound...";
    showState();

    PublishRun::Request request;
    request.preset = fichier;
    request.replace = replaceAccepted;
    // The consent covers a single run. Left set, it would let a later publish replace another
    // developer's sound without asking.
    replaceAccepted = false;
    otherAuthorName = {};
    boutonRemplacer.setVisible (false);
    request.takes = prises;
    request.settings = settings;
    // The password moves into the request and the field is emptied at once, so a further attempt
    // needs it typed again.
    if (motDePasse.isVisible() && motDePasse.getText().isNotEmpty())
    {
        request.password = motDePasse.getText();
        motDePasse.clear();
    }

    juce::WeakReference<FenetrePublication> self (this);
    PublishRuns::instance().start (
        std::move (request),
        [self] (const juce::String& text)
        {
            // Posted so that the window is touched on the message thread only, and the weak
            // reference is tested there, when the message is handled. The occupe test keeps a
            // progress text that arrives after the result from overwriting the final message.
            juce::MessageManager::callAsync ([self, text]
            {
                if (auto* w = self.get(); w != nullptr && w->occupe)
                {
                    w->message = text;
                    w->showState();
                }
            });
        },
        [self] (PublishRun::Outcome outcome)
        {
            juce::MessageManager::callAsync ([self, outcome = std::move (outcome)]
            {
                if (auto* w = self.get())
                    w->handleResult (outcome);
            });
        });
}

void FenetrePublication::handleResult (const PublishRun::Outcome& outcome)
{
    occupe = false;
    boutonPublier.setEnabled (controles[0].etat != 2);
    switch (outcome.end)
    {
        case PublishRun::End::success:
            EtatsDev::noterPublication (fichier);
            if (publie)
                publie();
            reussi = true;
            echec = false;
            message = outcome.message;
            motDePasse.setVisible (false);
            resized();
            showState();
            break;
        case PublishRun::End::password:
            // The field is shown before stopWith() releases the window; Return in it then starts a
            // new attempt through publier(). Focus is requested only when the window is on screen,
            // as JUCE requires.
            motDePasse.setVisible (true);
            resized();
            if (isShowing())
                motDePasse.grabKeyboardFocus();
            stopWith (outcome.message);
            break;
        case PublishRun::End::otherAuthor:
            // Asked, never assumed: only "Replace" publishes over the other developer's sound.
            otherAuthorName = outcome.author.isEmpty() ? juce::String ("another developer") : outcome.author;
            // The password field covers x 22 to 278 of the panel and "Replace" 172 to 282, so they
            // must not be visible together.
            motDePasse.setVisible (false);
            boutonRemplacer.setVisible (true);
            occupe = false;
            // A question rather than a failure, hence no stopWith(): echec stays false and the
            // text keeps its neutral colour.
            reussi = false;
            echec = false;
            message = outcome.message;
            showState();
            break;
        case PublishRun::End::stopped:
        case PublishRun::End::failure:
            stopWith (outcome.message);
            break;
    }
}

void FenetrePublication::rendreDemos()
{
    if (rendrePrise == nullptr)
        return;
    for (const int slot : aRendre)
        rendrePrise (fichier, slot);
    attente = 0;
    // The disabled state of this button doubles as the sign that a render is being watched: tick()
    // does nothing while it is enabled, unless a publish is pending.
    boutonRendre.setEnabled (false);
    message = "Rendering " + juce::String (aRendre.size()) + " demo preview(s)...";
    reussi = false;
    echec = false;
    showState();
}

bool FenetrePublication::frameTick()
{
    tick();
    return false;
}

// Watches the renders by running the checks again until no preview is missing. It stays out when a
// run is in progress (occupe without publierApres) and when nothing is being watched.
void FenetrePublication::tick()
{
    if (occupe && ! publierApres)
        return;
    if (boutonRendre.isEnabled() && ! publierApres)
        return;
    verifier();
    if (! aRendre.isEmpty())
    {
        // The counter is compared before it is incremented: the first 240 ticks see 0 to 239 and
        // go on waiting, the next sees 240 and gives up, about two minutes at 500 ms per tick.
        if (attente++ >= tickMax)
        {
            // Clearing the pending publish and enabling "Render" together end the watch; either
            // one left as it was would keep tick() running.
            publierApres = false;
            boutonRendre.setEnabled (true);
            stopWith ("The demo previews did not finish rendering.");
        }
        return;
    }
    boutonRendre.setEnabled (true);
    if (publierApres)
    {
        // publier() returns at once while occupe is set, so it must be cleared first. Clearing
        // publierApres lets the coming run be recognised as a run and not as a wait for previews.
        occupe = false;
        publierApres = false;
        publier();
    }
    else
    {
        message = "Demo previews ready.";
        showState();
    }
}

void FenetrePublication::showState()
{
    auto& p = getProperties();
    p.set ("message", message);
    p.set ("reussi", reussi);
    p.set ("echec", echec);
    p.set ("occupe", occupe);
    p.set ("autreAuteur", otherAuthorName);
    for (int i = 0; i < 4; ++i)
    {
        p.set ("controle" + juce::String (i + 1), controles[(size_t) i].texte);
        p.set ("etat" + juce::String (i + 1), controles[(size_t) i].etat);
    }
    repaint();
}

OpaqueCard::Card FenetrePublication::opaqueCard() const
{
    return { panelBounds().toFloat(), (float) cornerRadius };
}

void FenetrePublication::mouseDown (const juce::MouseEvent& e)
{
    // A click on the veil closes like "Close", but not while occupe is set, so a stray click
    // cannot dismiss the window during a run.
    if (! panelBounds().contains (e.getPosition()) && ! occupe && demandeFermeture)
        demandeFermeture();
}

void FenetrePublication::paint (juce::Graphics& g)
{
    const auto panel = panelBounds();
    {
        // The veil is blended over every pixel of the window: the panel's opaque fill covers its
        // inside but for the rounded corners, so the veil leaves that out.
        const juce::Graphics::ScopedSaveState keep (g);
        const auto [inside, radius] = opaqueCard();
        excludeRoundedInside (g, inside, radius);
        fillAllBlended (g, juce::Colours::black.withAlpha ((juce::uint8) 0x8C));
    }
    const float px = (float) panel.getX(), py = (float) panel.getY();
    g.setColour (panelFill);
    g.fillRoundedRectangle (px, py, (float) panelWidth, (float) panelHeight, (float) cornerRadius);
    g.setColour (outline);
    // A one-pixel line is centred on its path; the half-pixel inset keeps it inside the panel and
    // on whole pixels.
    g.drawRoundedRectangle (px + 0.5f, py + 0.5f, (float) panelWidth - 1.0f, (float) panelHeight - 1.0f, (float) cornerRadius, 1.0f);

    auto area = [&] (float x, float y, float w, float h) { return juce::Rectangle<float> (px + x, py + y, w, h); };
    g.setColour (titleText);
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText ("PUBLISH TO " + host.toUpperCase(), area (22, 18, 476, 14), juce::Justification::centredLeft, true);
    g.setColour (lightText);
    g.setFont (juce::Font (19.0f, juce::Font::bold));
    g.drawText (fichier.getFileNameWithoutExtension(), area (22, 32, 476, 28), juce::Justification::centredLeft, true);

    const auto square = area (22, 70, 110, 110);
    if (couverture.isValid())
    {
        if (couverture.getWidth() > 0 && couverture.getHeight() > 0)
        {
            juce::Graphics::ScopedSaveState state (g);
            juce::Path clip;
            clip.addRoundedRectangle (square, 6.0f);
            g.reduceClipRegion (clip);
            // The larger ratio fills the square and the clip cuts the excess. A 440 x 220 cover
            // gives max (0.25, 0.5) = 0.5, is drawn at 220 x 110 and loses 55 pixels on each side.
            const float s = std::max (110.0f / (float) couverture.getWidth(), 110.0f / (float) couverture.getHeight());
            const float w = (float) couverture.getWidth() * s, h = (float) couverture.getHeight() * s;
            g.drawImage (couverture, juce::Rectangle<float> (w, h).withCentre (square.getCentre()), juce::RectanglePlacement::stretchToFit);
        }
    }
    else
    {
        g.setColour (fieldFill);
        g.fillRoundedRectangle (square, 6.0f);
        g.setColour (grey);
        g.setFont (juce::Font (10.5f));
        g.drawText ("no cover", square, juce::Justification::centred, false);
    }

    auto rows = area (148, 70, 350, 120);
    static const juce::String marks[] = { juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x93")), "!",
                                            juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x95")) };
    const juce::Colour colours[] = { accent, warningMark, blockingMark };
    for (int i = 0; i < 4; ++i)
    {
        auto row = rows.removeFromTop (30.0f);
        // The level indexes two arrays of three entries, so a value outside 0 to 2 is clamped.
        const int etat = juce::jlimit (0, 2, controles[(size_t) i].etat);
        g.setColour (colours[etat]);
        g.setFont (juce::Font (14.0f, juce::Font::bold));
        g.drawText (marks[etat], row.removeFromLeft (20.0f), juce::Justification::centredLeft, false);
        // Keeps the text of the fourth row clear of "Render": the row ends at x 498, the button is
        // 70 wide and 6 pixels of gap remain.
        if (i == 3 && boutonRendre.isVisible())
            row.removeFromRight (76.0f);
        g.setColour (rowText);
        g.setFont (juce::Font (12.5f));
        g.drawFittedText (controles[(size_t) i].texte, row.toNearestInt(), juce::Justification::centredLeft, 2, 0.85f);
    }

    g.setFont (juce::Font (12.0f, reussi ? juce::Font::bold : juce::Font::plain));
    g.setColour (echec ? failureText : reussi ? accent : titleText);
    g.drawFittedText (message, area (22, 202, 476, 44).toNearestInt(), juce::Justification::topLeft, 3, 0.9f);
}

void FenetrePublication::resized()
{
    const auto panel = panelBounds();
    const int px = panel.getX(), py = panel.getY();
    motDePasse.setBounds (px + 22, py + 312, 256, 30);
    boutonPublier.setBounds (px + 290, py + 312, 110, 30);
    boutonFermer.setBounds (px + 408, py + 312, 90, 30);
    // Tied to the row layout in paint(): the fourth row covers y 160 to 190 of the panel, and this
    // button sits inside it at 163 to 187.
    boutonRendre.setBounds (px + 428, py + 163, 70, 24);
    boutonRemplacer.setBounds (px + 172, py + 312, 110, 30);
}

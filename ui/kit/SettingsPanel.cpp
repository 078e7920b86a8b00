/*
 * Lays a settings page over the whole editor and keeps at most one such page open. open() builds
 * the panel, hands it to a static owner, attaches it to the outermost editor and listens to that
 * host for its size and its deletion. Each commit method checks the typed text, writes the
 * setting, updates its note and then tells the listeners of changes(). resized() stacks the
 * sections from top to bottom in a content component that scrolls under a fixed title row.
 */
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/OutputStatus.h"
#include "ui/kit/ReglagePressionVue.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/style/Palette.h"
#include "online/ClientSite.h"
#include "core/settings/PluginSettings.h"
#include "core/system/ProcessusEnfant.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr const char* assistantKey = "assistantChemin";
constexpr int margin = 20, rowH = 26, gap = 8, widest = 640;

// The one owner of the panel; null means that none is open.
std::unique_ptr<SettingsPanel>& opened()
{
    static std::unique_ptr<SettingsPanel> panel;
    return panel;
}

void caption (juce::Label& l, const juce::String& text, const juce::String& name)
{
    l.setName (name);
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (11.0f, juce::Font::bold));
}

void note (juce::Label& l, const juce::String& name)
{
    l.setName (name);
    l.setFont (juce::Font (11.0f));
    l.setJustificationType (juce::Justification::topLeft);
    // At a scale of 1 JUCE does not squeeze the letters to fit, so a long note wraps within its
    // row instead.
    l.setMinimumHorizontalScale (1.0f);
}
} // namespace

SettingsPanel::SettingsPanel (const juce::String& f, int w, int h) : face (f), faceWidth (w), faceHeight (h)
{
    setName ("settingsPanel");
    setOpaque (true);
    setWantsKeyboardFocus (true);
    caption (title, "SETTINGS", "settingsTitle");
    title.setFont (juce::Font (15.0f, juce::Font::bold));
    caption (addressLabel, "ONLINE CATALOGUE ADDRESS", "addressLabel");
    caption (assistantLabel, "NAMING ASSISTANT (PROGRAM)", "assistantLabel");
    caption (controllerLabel, "CONTROLLER AND WINDOW", "controllerLabel");
    caption (devicesLabel, "AUDIO AND MIDI DEVICES", "devicesLabel");
    note (addressNote, "addressNote");
    note (assistantNote, "assistantNote");
    note (devicesNote, "devicesNote");

    address.setName ("catalogueAddress");
    address.setTextToShowWhenEmpty ("https://host:port", DS::TEXT_LO);
    address.setText (ClientSite::rootSetting(), juce::dontSendNotification);
    address.onReturnKey = [this] { commitAddress(); };
    saveAddressButton.setName ("saveAddressButton");
    saveAddressButton.setTooltip ("Keep this address and read the catalogue from it");
    saveAddressButton.onClick = [this] { commitAddress(); };
    addressNote.setText (address.isEmpty() ? "No address: the sound browser lists the sounds on this computer only."
                                           : "The sound browser reads the catalogue from this address.",
                         juce::dontSendNotification);

    assistant.setName ("assistantPath");
    assistant.setTextToShowWhenEmpty ("its usual places", DS::TEXT_LO);
    if (auto s = PluginSettings::loadXml(); s->hasAttribute (assistantKey))
        assistant.setText (s->getStringAttribute (assistantKey), juce::dontSendNotification);
    assistant.onReturnKey = [this] { commitAssistant(); };
    saveAssistantButton.setName ("saveAssistantButton");
    saveAssistantButton.setTooltip ("Keep this program as the naming assistant (empty: look at its usual places)");
    saveAssistantButton.onClick = [this] { commitAssistant(); };
    chooseAssistantButton.setName ("chooseAssistantButton");
    chooseAssistantButton.setTooltip ("Choose the naming assistant's program file");
    chooseAssistantButton.onClick = [this] { chooseAssistant(); };
    showAssistantState();

    calibrationButton.setName ("calibrationButton");
    calibrationButton.setTooltip ("Set how your controller's pressure and velocity reach the sound");
    calibrationButton.onClick = [this] { ReglagePressionVue::ouvrir (calibrationButton); };
    windowSizeButton.setName ("windowSizeButton");
    windowSizeButton.setTooltip ("The size of this window");
    windowSizeButton.onClick = [this]
    {
        // The menu can answer after the panel has closed, so the callback takes a copy of the face
        // and uses nothing of the panel.
        const auto ctx = face;
        MenuSeam::montrer (TailleFenetre::numberedMenu (face, faceWidth, faceHeight, this),
                           juce::PopupMenu::Options().withTargetComponent (&windowSizeButton),
                           [ctx] (int id) { TailleFenetre::chooseNumbered (ctx, id); });
    };
    closeButton.setName ("closeButton");
    closeButton.setTooltip ("Close the settings");
    // Closing deletes this button along with the panel, so the call is posted to run once the
    // click has been fully handled.
    closeButton.onClick = [] { juce::MessageManager::callAsync ([] { SettingsPanel::close(); }); };

    // Without a factory for the selector, devices stays null; the child list below and resized()
    // both test for that.
    if (auto& make = OutputStatus::instance().makeDeviceSelector)
    {
        devices = make();
        devices->setName ("deviceSelector");
        if (const auto& problem = OutputStatus::instance().problem(); problem.isNotEmpty())
            devicesNote.setText (problem + " On a machine without a sound card, start a JACK or PipeWire server, or pick an output below.",
                                 juce::dontSendNotification);
    }
    else
        devicesLabel.setText ("AUDIO AND MIDI DEVICES: none in this run", juce::dontSendNotification);

    for (auto* c : std::initializer_list<juce::Component*> { &addressLabel, &address, &saveAddressButton, &addressNote,
                                                            &assistantLabel, &assistant, &chooseAssistantButton, &saveAssistantButton,
                                                            &assistantNote, &controllerLabel, &calibrationButton, &windowSizeButton,
                                                            &devicesLabel, &devicesNote })
        content.addAndMakeVisible (c);
    if (devices != nullptr)
        content.addAndMakeVisible (*devices);
    viewport.setName ("settingsViewport");
    // The false keeps ownership here: content is a member of the panel, so the viewport must not
    // delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
    addAndMakeVisible (title);
    addAndMakeVisible (closeButton);
    restyle();
}

SettingsPanel::~SettingsPanel()
{
    // host is null once the host has announced its own deletion, so a component that is gone is
    // not touched here.
    if (host != nullptr)
        host->removeComponentListener (this);
}

// The returned pointer belongs to opened() and is valid until the panel closes or another one is
// opened. `from` must not sit inside the open panel, because close() deletes that panel before
// `from` is used.
SettingsPanel* SettingsPanel::open (juce::Component& from, const juce::String& face, int w, int h)
{
    close();
    // The outermost editor: the one that holds both faces.
    juce::Component* top = from.findParentComponentOfClass<juce::AudioProcessorEditor>();
    // Each search begins at the parent of top, so it cannot find top itself. With one editor
    // inside another, the first pass moves to the outer one and the second finds nothing and
    // stops.
    while (top != nullptr)
        if (auto* outer = top->findParentComponentOfClass<juce::AudioProcessorEditor>())
            top = outer;
        else
            break;
    // Outside any editor, the panel covers the top-level component instead.
    if (top == nullptr)
        top = from.getTopLevelComponent();
    auto& p = opened();
    p = std::make_unique<SettingsPanel> (face, w, h);
    p->host = top;
    top->addAndMakeVisible (*p);
    top->addComponentListener (p.get());
    // The listener reports only later size changes, so the first size is set by hand.
    p->setBounds (top->getLocalBounds());
    p->toFront (true);
    return p.get();
}

SettingsPanel* SettingsPanel::current() { return opened().get(); }

// Does nothing when no panel is open, so a posted close that arrives after the panel has gone has
// no effect.
void SettingsPanel::close()
{
    auto& p = opened();
    if (p == nullptr)
        return;
    if (auto* parent = p->getParentComponent())
        parent->removeChildComponent (p.get());
    p = nullptr;
}

// The broadcaster lives outside the panel, so listeners stay registered while panels come and go.
// Its messages arrive asynchronously, after the setting has been written.
juce::ChangeBroadcaster& SettingsPanel::changes()
{
    static juce::ChangeBroadcaster broadcaster;
    return broadcaster;
}

void SettingsPanel::componentMovedOrResized (juce::Component& c, bool, bool wasResized)
{
    // The panel fills the host's local area, so a move of the host alone changes nothing here.
    if (wasResized)
        setBounds (c.getLocalBounds());
}

void SettingsPanel::componentBeingDeleted (juce::Component& c)
{
    // The host goes: the place goes with it (after this call returns, not during it).
    c.removeComponentListener (this);
    // Cleared so that the destructor, which runs later from the message queue, does not reach for
    // the host.
    host = nullptr;
    if (opened().get() == this)
    {
        c.removeChildComponent (this);
        // release() gives up ownership without deleting, which leaves the posted call as the only
        // one to delete the panel. opened() is null from here on, so a close() in between cannot
        // delete it a second time.
        opened().release();
        juce::MessageManager::callAsync ([self = this] { delete self; });
    }
}

// Returns true only when the address was written. On a refusal the typed text stays in the field
// for correction, the note gives the reason and no change is sent.
bool SettingsPanel::commitAddress()
{
    const auto typed = address.getText().trim();
    // An empty address is a valid choice, meaning no online catalogue, so only a non-empty one is
    // checked.
    if (typed.isNotEmpty() && ! ClientSite::isValidRoot (typed))
    {
        addressNote.setText ("\"" + typed + "\" was not kept: an address is http:// or https://, a host and an optional port, with no path.",
                             juce::dontSendNotification);
        return false;
    }
    if (! ClientSite::setRoot (typed))
    {
        addressNote.setText ("\"" + typed + "\" was not kept: the settings file " + PluginSettings::getSettingsFile().getFullPathName()
                                 + " could not be written.",
                             juce::dontSendNotification);
        return false;
    }
    // The field now shows what the settings hold rather than the raw typed text.
    address.setText (ClientSite::rootSetting(), juce::dontSendNotification);
    addressNote.setText (typed.isEmpty() ? "Kept: no address, the sound browser lists the sounds on this computer only."
                                         : "Kept: the catalogue is read from this address now.",
                         juce::dontSendNotification);
    changes().sendChangeMessage();
    return true;
}

bool SettingsPanel::commitAssistant()
{
    const auto typed = assistant.getText().trim();
    if (typed.isNotEmpty())
    {
        // juce::File expects a full path, so a relative one is turned into the empty File, which
        // the first test below reports.
        const juce::File f = juce::File::isAbsolutePath (typed) ? juce::File (typed) : juce::File();
        // The order picks the message: a folder also fails existsAsFile(), so it has to be
        // recognised before that test.
        const juce::String why = f == juce::File() ? "it is not a full path"
                               : f.isDirectory()   ? "it is a folder"
                               : ! f.existsAsFile() ? "there is no such file"
                                                    : juce::String();
        if (why.isNotEmpty())
        {
            assistantNote.setText ("\"" + typed + "\" was not kept: " + why + ".", juce::dontSendNotification);
            return false;
        }
    }
    // An empty field removes the attribute instead of storing an empty text. The two differ:
    // without the attribute the usual places are searched, while a stored empty text is shown as
    // turned off.
    const bool written = typed.isEmpty() ? PluginSettings::modifier ([] (juce::XmlElement& e) { e.removeAttribute (assistantKey); })
                                         : PluginSettings::setValeur (assistantKey, typed);
    if (! written)
    {
        assistantNote.setText ("\"" + typed + "\" was not kept: the settings file " + PluginSettings::getSettingsFile().getFullPathName()
                                   + " could not be written.",
                               juce::dontSendNotification);
        return false;
    }
    showAssistantState();
    changes().sendChangeMessage();
    return true;
}

void SettingsPanel::showAssistantState()
{
    const auto used = ProcessusEnfant::assistant();
    const bool set = PluginSettings::loadXml()->hasAttribute (assistantKey);
    // The program actually found decides first. Only when there is none does the presence of the
    // attribute choose between the other two messages.
    assistantNote.setText (used.isNotEmpty() ? "Uses " + used + "."
                           : set             ? juce::String ("Turned off (an empty setting).")
                                             : juce::String ("Not found at its usual places: the assistant is not offered."),
                           juce::dontSendNotification);
}

void SettingsPanel::chooseAssistant()
{
    juce::Component::SafePointer<SettingsPanel> self (this);
    Dialogs::get().chooseFile (chooser, "Choose the naming assistant's program", juce::File (assistant.getText().trim()), "*",
                               false, [self] (juce::File f)
    {
        // An empty File leaves both the field and the setting as they were.
        if (self == nullptr || f == juce::File())
            return;
        self->assistant.setText (f.getFullPathName(), juce::dontSendNotification);
        // A chosen file goes through the same checks and the same write as a typed path, without a
        // press of the save button.
        self->commitAssistant();
    });
}

void SettingsPanel::restyle()
{
    // Every text in the strongest colour of the style: the notes are small.
    for (auto* l : { &title, &addressLabel, &assistantLabel, &controllerLabel, &devicesLabel, &addressNote, &assistantNote, &devicesNote })
        l->setColour (juce::Label::textColourId, DS::TEXT_HI);
    for (auto* e : { &address, &assistant })
    {
        e->setColour (juce::TextEditor::backgroundColourId, DS::BG2);
        e->setColour (juce::TextEditor::textColourId, DS::TEXT_HI);
        e->setColour (juce::TextEditor::outlineColourId, DS::BORDER);
        e->setFont (juce::Font (13.0f));
    }
    for (auto* b : { &closeButton, &saveAddressButton, &saveAssistantButton, &chooseAssistantButton, &calibrationButton, &windowSizeButton })
    {
        b->setColour (juce::TextButton::buttonColourId, DS::BG2);
        b->setColour (juce::TextButton::textColourOffId, DS::TEXT_HI);
    }
}

void SettingsPanel::paint (juce::Graphics& g)
{
    // The colours are read again at each paint, so an open panel follows a change of style. JUCE's
    // setColour reports a change only when the stored colour differs, so unchanged colours do not
    // ask for another paint.
    restyle();
    g.fillAll (DS::BG0);
    g.setColour (DS::BORDER);
    // Drawn just above the viewport, which resized() starts at 53; the two numbers must move
    // together.
    g.drawHorizontalLine (52, 0.0f, (float) getWidth());
}

void SettingsPanel::showDevices()
{
    // Relies on a finished layout. With the caption at 300 the view starts at 292; before any
    // layout the caption is at 0 and the view stays at the top.
    viewport.setViewPosition (0, juce::jmax (0, devicesLabel.getY() - gap));
}

bool SettingsPanel::keyPressed (const juce::KeyPress& k)
{
    if (k == juce::KeyPress::escapeKey)
    {
        juce::MessageManager::callAsync ([] { SettingsPanel::close(); });
        // Returning true marks Escape as used, so it does not travel on to the parent components
        // as other keys do.
        return true;
    }
    return false;
}

void SettingsPanel::resized()
{
    title.setBounds (margin, 14, 200, rowH);
    closeButton.setBounds (getWidth() - margin - 80, 14, 80, rowH);
    viewport.setBounds (getLocalBounds().withTrimmedTop (53));

    // The column is capped and centred. With an 8-pixel scroll bar, a viewport 900 wide leaves
    // 852, so w is 640 and x is 130; one 500 wide gives w = 452 and x = 24.
    const int w = juce::jmin (widest, viewport.getWidth() - 2 * margin - viewport.getScrollBarThickness());
    const int x = juce::jmax (margin, (viewport.getWidth() - w) / 2);
    int y = 14;
    const auto row = [&] (juce::Component& c, int h) { c.setBounds (x, y, w, h); y += h + 4; };
    // Buttons are placed from the right edge inwards, so the first in the list is the outermost,
    // and the editor takes the width that remains. A button whose best width is 40 gets 70, since
    // 40 + 16 is below the minimum.
    const auto field = [&] (juce::TextEditor& e, std::initializer_list<juce::TextButton*> buttons)
    {
        int right = x + w;
        for (auto* b : buttons)
        {
            const int bw = juce::jmax (70, b->getBestWidthForHeight (rowH) + 16);
            b->setBounds (right - bw, y, bw, rowH);
            right -= bw + gap;
        }
        e.setBounds (x, y, right - x, rowH);
        y += rowH + 4;
    };
    row (addressLabel, 18);
    field (address, { &saveAddressButton });
    row (addressNote, 32);
    y += gap;
    row (assistantLabel, 18);
    field (assistant, { &saveAssistantButton, &chooseAssistantButton });
    row (assistantNote, 32);
    y += gap;
    row (controllerLabel, 18);
    // Half the row less the gap limits both buttons on a narrow panel: at w = 300 each gets 146,
    // and 146 + 8 + 146 fills the row. At 640 they stop at 220 and 180.
    calibrationButton.setBounds (x, y, juce::jmin (220, (w - gap) / 2), rowH);
    windowSizeButton.setBounds (calibrationButton.getRight() + gap, y, juce::jmin (180, (w - gap) / 2), rowH);
    y += rowH + gap * 2;
    row (devicesLabel, 18);
    // The note takes up a row only when the constructor gave it a device problem to show.
    if (devicesNote.getText().isNotEmpty())
        row (devicesNote, 32);
    if (devices != nullptr)
    {
        // The selector takes its natural height from plenty of room.
        devices->setBounds (x, y, w, 4000);
        // The height is read back because the selector can resize itself during setBounds.
        y += devices->getHeight();
    }
    // Set last, once y holds the full height of the rows. The scroll bar's width is left out so
    // that the content fits beside it.
    content.setSize (viewport.getWidth() - viewport.getScrollBarThickness(), y + margin);
}

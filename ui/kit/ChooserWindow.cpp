/*
 * Runs one modal file chooser at a time around the framework's file browser and gives its result
 * to a callback. launch() puts the window in a single holder; Content turns the list's selection
 * or the typed text into files, checks them against the mode, and either shows a refusal and stays
 * open or finishes. Finishing and cancelling both take the callback out, close the window, then
 * call it, so it cannot run twice. close() gives up the holder's ownership at once but deletes the
 * window later, because the call usually comes from one of its own children.
 */
#include "ui/kit/ChooserWindow.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"

namespace
{
/** The chooser on screen; one still open when the application ends is closed with the
    framework's other windows, before the framework shuts down. */
struct Running : juce::DeletedAtShutdown
{
    ~Running() override
    {
        window.reset();
        // Cleared so that a later running() makes a new holder instead of using this deleted one.
        instance() = nullptr;
    }
    static Running*& instance()
    {
        static Running* r = nullptr;
        return r;
    }
    std::unique_ptr<ChooserWindow> window;
};

// Gives the holder's slot, making the holder on first use. The plain `new` has no delete here
// because DeletedAtShutdown objects are deleted by the framework at its end.
std::unique_ptr<ChooserWindow>& running()
{
    auto*& r = Running::instance();
    if (r == nullptr)
        r = new Running();
    return r->window;
}

int browserFlags (ChooserWindow::Mode mode)
{
    using B = juce::FileBrowserComponent;
    switch (mode)
    {
        case ChooserWindow::Mode::openFiles:  return B::openMode | B::canSelectFiles | B::canSelectMultipleItems;
        case ChooserWindow::Mode::openFolder: return B::openMode | B::canSelectDirectories;
        case ChooserWindow::Mode::save:       return B::saveMode | B::canSelectFiles;
        // Leaves the switch for the single-file flags below, which also serve as the fallback.
        case ChooserWindow::Mode::openFile:   break;
    }
    return B::openMode | B::canSelectFiles;
}

/** The shared look, with the list's rows and the title bar drawn in the palette (the framework
    draws the size and date in a fixed grey, and the title bar in its own dark scheme). */
class ChooserLook : public SynthLAF
{
public:
    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& size, const juce::String& time, bool isDirectory,
                             bool selected, int, juce::DirectoryContentsDisplayComponent&) override
    {
        using namespace SynthUI;
        // The colour the text will stand on, needed for the contrast of the name, size and date.
        // An unselected row fills nothing, so it counts on the list behind it being INSET.
        const auto ground = selected ? INSET.interpolatedWith (ACCENT, 0.3f) : INSET;
        if (selected)
        {
            g.setColour (ground);
            g.fillAll();
        }
        const int x = 32;
        if (icon != nullptr && icon->isValid())
            g.drawImageWithin (*icon, 2, 2, x - 4, height - 4, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);
        else if (auto* d = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
            d->drawWithin (g, { 2.0f, 2.0f, x - 4.0f, (float) height - 4.0f },
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        g.setColour (Contrast::readable (TEXT_HI, ground));
        g.setFont (juce::Font ((float) height * 0.7f));
        // Size and date appear only for files in rows wider than 450. At width 600 the name ends
        // at 420, the size is right-aligned up to 472 and the date runs from 480 to 592. Otherwise
        // the name gets the whole row.
        const int nameRight = width > 450 && ! isDirectory ? juce::roundToInt ((float) width * 0.7f) : width;
        g.drawFittedText (filename, x, 0, nameRight - x, height, juce::Justification::centredLeft, 1);
        if (nameRight < width)
        {
            const int dateX = juce::roundToInt ((float) width * 0.8f);
            g.setFont (juce::Font (juce::jmax (11.0f, (float) height * 0.5f)));
            g.setColour (Contrast::readable (TEXT_MID, ground));
            g.drawFittedText (size, nameRight, 0, dateX - nameRight - 8, height, juce::Justification::centredRight, 1);
            g.drawFittedText (time, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
        }
    }

    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image*, bool) override
    {
        using namespace SynthUI;
        g.setColour (INSET);
        g.fillAll();
        g.setColour (BORDER);
        g.fillRect (0, h - 1, w, 1);
        g.setColour (Contrast::readable (TEXT_HI, INSET));
        g.setFont (juce::Font ((float) h * 0.6f, juce::Font::bold));
        g.drawText (window.getName(), titleSpaceX + 4, 0, titleSpaceW - 8, h, juce::Justification::centredLeft, true);
    }
};

// Finds the first immediate child of type T, or null. The browser gives no access to its file
// field, path box and list, so they are reached by type.
template <typename T>
T* directChild (juce::Component& parent)
{
    for (auto* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            return t;
    return nullptr;
}
} // namespace

class ChooserWindow::Content : public juce::Component
{
public:
    Content (ChooserWindow& w, const juce::File& start, const juce::String& pattern, Mode m,
             std::function<void (juce::Array<juce::File>)> d)
        : window (w), mode (m), done (std::move (d)),
          filter (m == Mode::openFolder ? juce::String() : (pattern.isEmpty() ? juce::String ("*") : pattern), "*", {}),
          files (browserFlags (m), start, &filter, nullptr)
    {
        setName ("chooserContent");
        files.setName ("chooserBrowser");
        okButton.setName ("chooserOk");
        cancelButton.setName ("chooserCancel");
        whyLine.setName ("chooserWhy");
        addAndMakeVisible (files);
        addAndMakeVisible (okButton);
        addAndMakeVisible (cancelButton);
        addAndMakeVisible (whyLine);
        okButton.setButtonText (mode == Mode::save ? "Save" : mode == Mode::openFolder ? "Choose" : "Open");
        okButton.setTooltip (mode == Mode::save ? "Save under the name in the file field"
                                                : "Open what the file field names (or what is selected in the list)");
        cancelButton.setTooltip ("Close without choosing");
        okButton.onClick = [this] { accept (false); };
        cancelButton.onClick = [this] { window.closeButtonPressed(); };
        whyLine.setFont (juce::Font (14.0f));
        if (auto* field = directChild<juce::TextEditor> (files))
        {
            field->setName ("chooserFile");
            field->setReadOnly (false);   // the browser makes it read-only when several files can be chosen
            field->setTooltip ("Type a name or a full path; Return opens it");
            // The flag tells accept() that Return asked, not the button; it is looked at in folder
            // mode only.
            field->onReturnKey = [this] { accept (true); };
        }
        if (auto* path = directChild<juce::ComboBox> (files))
        {
            path->setName ("chooserPath");
            path->setTooltip ("The folder shown; type a folder's path to go there");
        }
        for (auto* c : files.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (c))
                b->setTooltip ("Go to the folder above");
    }

    void resized() override
    {
        auto area = getLocalBounds().reduced (8);
        auto buttons = area.removeFromBottom (30);
        okButton.setBounds (buttons.removeFromRight (96));
        buttons.removeFromRight (10);
        cancelButton.setBounds (buttons.removeFromRight (96));
        buttons.removeFromRight (10);
        whyLine.setBounds (buttons);
        area.removeFromBottom (8);
        files.setBounds (area);
    }

    void paint (juce::Graphics& g) override { g.fillAll (SynthUI::CARD); }

    // The label keeps its own copy of the colour, so the window calls this once at the start and
    // again from its style callback. The ground needs only the repaint, since paint() reads CARD
    // each time.
    void colour()
    {
        whyLine.setColour (juce::Label::textColourId, Contrast::readable (SynthUI::TEXT_HI, SynthUI::CARD));
        repaint();
    }

    juce::TextEditor& field()
    {
        auto* f = directChild<juce::TextEditor> (files);
        jassert (f != nullptr);
        return *f;
    }

    /** What the file field and the list name: the list's selection while the field shows it, else
        the one file typed (a name in the folder shown, or a full path). */
    juce::Array<juce::File> named()
    {
        juce::Array<juce::File> listed;
        juce::StringArray names;
        const auto root = files.getRoot();
        if (auto* list = directChild<juce::DirectoryContentsDisplayComponent> (files))
            for (int i = 0; i < list->getNumSelectedFiles(); ++i)
            {
                const auto f = list->getSelectedFile (i);
                // Keeps only entries of the kind the mode asks for: a folder selected in a file
                // mode is left out, and so is a file in folder mode.
                if (f.isDirectory() == (mode == Mode::openFolder))
                {
                    listed.add (f);
                    names.add (f.getRelativePathFrom (root));
                }
            }
        const auto text = field().getText().trim();
        // With nothing typed, folder mode answers the folder shown; the other modes answer the
        // selection, which may be empty and is then refused by accept().
        if (text.isEmpty())
            return mode == Mode::openFolder ? juce::Array<juce::File> { root } : listed;
        // The browser writes its selection into the field joined by ", ". With a.wav and b.wav
        // selected, the text "a.wav, b.wav" means both files; once it is edited to c.wav, the
        // typed name wins over the selection.
        if (! listed.isEmpty() && text == names.joinIntoString (", "))
            return listed;
        auto typed = text.unquoted();
        // Only the tilde is replaced: "~/Music" becomes the home path followed by "/Music". A name
        // such as "~old" is left as typed.
        if (typed == "~" || typed.startsWith ("~/"))
            typed = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + typed.substring (1);
        return { juce::File::isAbsolutePath (typed) ? juce::File (typed) : root.getChildFile (typed) };
    }

    // Checks what is named and ends in one of four ways: a refusal with the window still open, a
    // move into a folder, a question before replacing, or finish().
    void accept (bool fromReturn)
    {
        auto chosen = named();
        whyLine.setText ({}, juce::dontSendNotification);
        if (chosen.isEmpty())
            return refuse (mode == Mode::save ? "Type a name for the file first." : "Choose a file in the list or type its name first.");
        const auto first = chosen.getFirst();
        // In the file modes a lone folder is entered, not answered: typing Drums where such a
        // folder exists lists its contents. The field is emptied so that the old name is not
        // looked for inside the new folder.
        if (chosen.size() == 1 && first.isDirectory() && (mode != Mode::openFolder || (fromReturn && first != files.getRoot())))
        {
            if (mode == Mode::openFolder)   // Return on a typed folder chooses it
                return finish (chosen);
            files.setRoot (first);
            field().clear();
            return;
        }
        if (mode == Mode::save)
        {
            // Saving does not create folders here, so the parent must already exist.
            if (! first.getParentDirectory().isDirectory())
                return refuse ("There is no folder " + first.getParentDirectory().getFullPathName() + ".");
            if (first.exists())
            {
                // The question is asynchronous: accept() returns at once and the chooser may be
                // gone before the reply. The safe pointer covers that, and `chosen` is captured by
                // copy. Cancel gives 0 and leaves the chooser open for another name.
                juce::Component::SafePointer<Content> self (this);
                juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, "File already exists",
                                                    "There is already a file called " + first.getFullPathName()
                                                        + ".\n\nReplace it?",
                                                    "Replace", "Cancel", &window,
                                                    juce::ModalCallbackFunction::create ([self, chosen] (int r)
                                                    {
                                                        if (r != 0 && self != nullptr)
                                                            self->finish (chosen);
                                                    }));
                return;
            }
            return finish (chosen);
        }
        // All or nothing: one missing entry among several refuses the whole choice, and the
        // message names the first one that failed.
        for (const auto& f : chosen)
        {
            if (mode == Mode::openFolder ? ! f.isDirectory() : ! f.existsAsFile())
                return refuse ("There is no " + juce::String (mode == Mode::openFolder ? "folder " : "file ")
                               + f.getFullPathName() + ".");
        }
        finish (chosen);
    }

    void refuse (const juce::String& why) { whyLine.setText (why, juce::dontSendNotification); }

    void finish (juce::Array<juce::File> chosen)
    {
        // The callback is moved out and `done` emptied before closing, so a later cancel() finds
        // nothing to call. It runs after close(), when the holder is already free, so it may
        // launch another chooser without destroying this one while its code is still running.
        auto answer = std::move (done);
        done = nullptr;
        window.close();
        if (answer)
            answer (chosen);
    }

    void cancel()
    {
        // Same order as finish(), with an empty array as the sign of cancelling.
        auto answer = std::move (done);
        done = nullptr;
        window.close();
        if (answer)
            answer ({});
    }

    ChooserWindow& window;
    const Mode mode;
    std::function<void (juce::Array<juce::File>)> done;
    // Must stay declared before `files`, which is built with a pointer to it and must be destroyed
    // first.
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent files;
    juce::TextButton okButton, cancelButton { "Cancel" };
    juce::Label whyLine;
};

ChooserWindow::ChooserWindow (const juce::String& title, const juce::File& start, const juce::String& pattern, Mode mode,
                              std::function<void (juce::Array<juce::File>)> done)
    : juce::DocumentWindow (title, SynthUI::CARD, juce::DocumentWindow::closeButton, true),
      look (std::make_unique<ChooserLook>())
{
    // Set before the content is made, so that the children take this look from their parent.
    // Without the native title bar, the look draws that bar too.
    setLookAndFeel (look.get());
    setUsingNativeTitleBar (false);
    content = new Content (*this, start, pattern, mode, std::move (done));
    // The window now owns the content and deletes it; the `content` member is only a typed pointer
    // to it. False keeps the window from taking the content's size.
    setContentOwned (content, false);
    setColour (juce::DocumentWindow::textColourId, SynthUI::TEXT_HI);
    content->colour();
    // Colours set on components are copies, so the callback sets them again from the palette. The
    // window's address is the key that the destructor uses to unsubscribe.
    StyleRegistre::abonner (this, [this]
    {
        setBackgroundColour (SynthUI::CARD);
        setColour (juce::DocumentWindow::textColourId, SynthUI::TEXT_HI);
        content->colour();
        repaint();
    });
    setResizable (true, false);
    setResizeLimits (420, 320, 4000, 4000);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                            ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                            : juce::Rectangle<int> (0, 0, 1000, 700);
    // Keeps 40 pixels free in each direction on small screens: a usable area of 700 by 500 gives
    // 660 by 460, while a large one gives 760 by 560.
    centreWithSize (juce::jmin (760, screen.getWidth() - 40), juce::jmin (560, screen.getHeight() - 40));
}

ChooserWindow::~ChooserWindow()
{
    // The order matters: first no style callback can reach the content any more, then the content
    // goes while its look still exists, and last the window lets go of the look before that member
    // is destroyed.
    StyleRegistre::desabonner (this);
    clearContentComponent();
    setLookAndFeel (nullptr);
}

void ChooserWindow::launch (const juce::String& title, const juce::File& start, const juce::String& pattern, Mode mode,
                            std::function<void (juce::Array<juce::File>)> done)
{
    running().reset();   // a new chooser closes the old one without answering it
    // The constructor is private, so std::make_unique could not call it.
    running().reset (new ChooserWindow (title, start, pattern, mode, std::move (done)));
    auto& w = *running();
    w.setVisible (true);
    // Takes the keyboard focus, with no modal callback and no deletion on dismissal: the holder or
    // close() deletes the window, and a second owner would delete it twice.
    w.enterModalState (true, nullptr, false);
    w.toFront (true);
    // Done once the window is visible, as a hidden component cannot take the focus; typing then
    // goes straight to the file name.
    w.fileField().grabKeyboardFocus();
}

void ChooserWindow::close()
{
    exitModalState (0);
    setVisible (false);
    // True only for the chooser still in the holder, so a second close() does not post a second
    // deletion. After the release current() is null at once, while the object lives until the
    // message loop runs the posted call.
    if (running().get() == this)
    {
        auto* self = running().release();
        juce::MessageManager::callAsync ([self] { delete self; });
    }
}

ChooserWindow* ChooserWindow::current() { return running().get(); }

juce::FileBrowserComponent& ChooserWindow::browser() { return content->files; }
juce::TextEditor& ChooserWindow::fileField() { return content->field(); }
juce::String ChooserWindow::why() const { return content->whyLine.getText(); }

// The title bar's button, Cancel and Escape all meet here, so each gives the same single empty
// answer.
void ChooserWindow::closeButtonPressed()
{
    content->cancel();
}

bool ChooserWindow::keyPressed (const juce::KeyPress& k)
{
    if (k == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    return juce::DocumentWindow::keyPressed (k);
}

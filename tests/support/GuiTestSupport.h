#pragma once
// Support for the editor tests that run under Xvfb (the processor and its editor in a real window
// are support/EditorHarness.h): components painted into images with pixel probes, mouse and key events sent through
// the window's peer, the message loop run for a time or until a condition, menu inspection, and
// an answerer for the Dialogs seam.
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/Dialogs.h"
#include "support/TestSupport.h"
#include <functional>
#include <memory>
#include <vector>

namespace guitest
{
/** True when a display is available (tests skip without one). */
bool hasDisplay();
/** Makes harmless X errors (a window-manager atom missing on a bare Xvfb) non-fatal; call before
    making a window outside the editor harness. */
void tolerateXErrors();

/** A plain desktop window holding any component (for clicks through a peer). */
class TestWindow : public juce::DocumentWindow
{
public:
    explicit TestWindow (juce::Component& content, int w, int h);
    ~TestWindow() override;
    void closeButtonPressed() override {}
};

/** Paints the component (and its children) into an image at the given scale. */
juce::Image paint (juce::Component&, float scale = 1.0f);

/** One change of what a kept picture shows, named for the failure message: tests apply a table
    of them in turn and compare each paint with a fresh one. */
struct Change
{
    const char* what;
    std::function<void()> apply;
};

/** The number of pixels that differ at all between two images of the same size. */
int differingPixels (const juce::Image& a, const juce::Image& b);

/** The share (0..1) of the image's pixels whose red, green and blue are each within 11 of `c`. */
double shareNear (const juce::Image&, juce::Colour c);

/** True when every channel (A, R, G, B) differs by at most tolerance. */
bool near (juce::Colour actual, juce::Colour expected, int tolerance = 2);
/** A readable text of a colour for failure messages. */
std::string hex (juce::Colour);
/** What a slider's value box shows ("(no value box)" when it has none). */
juce::String valueBoxText (juce::Slider&);

/** Runs the message loop for ms milliseconds. */
void runFor (int ms);
/** Runs the message loop until condition() holds or maxMs passed; returns condition(). */
bool runUntil (const std::function<bool()>& condition, int maxMs = 3000);
/** Runs the message loop until condition() holds, at most maxMs; the result fails with a message
    naming what it waited for (see testsupport::waitFor). Thread: message. */
::testing::AssertionResult waitFor (const char* what, const std::function<bool()>& condition, int maxMs = 20000);

/** Presses and releases the left button at the component's centre (or local point) through its
    window's peer. */
bool click (juce::Component&, juce::Point<int> local = { -1, -1 });
/** Presses the left button (and keeps it down) / releases it, through the peer. */
void press (juce::Component&, juce::Point<int> local);
void release (juce::Component&, juce::Point<int> local);

/** One item of a menu as the user sees it. */
struct MenuItem
{
    juce::String text;
    int id = 0;
    bool ticked = false, enabled = false;
    bool hasAction = false;
};
std::vector<MenuItem> items (const juce::PopupMenu&);
/** Runs the action of the item with the given text; false when there is none. */
bool choose (const juce::PopupMenu&, const juce::String& text);

/** Answers the Dialogs seam while alive and records what was asked. */
class FakeDialogs : public Dialogs
{
public:
    FakeDialogs();
    ~FakeDialogs() override;
    void okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done) override;
    void message (const juce::String& title, const juce::String& text) override;
    void information (const juce::String& title, const juce::String& text) override;
    void namePrompt (const juce::String& title, const juce::String& initial, std::function<void (bool, juce::String)> done) override;
    void confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                  std::function<void (bool)> done) override;
    void namePromptAt (juce::Component& anchor, const juce::String& title, const juce::String& initial,
                       std::function<void (bool, juce::String)> done) override;
    /** Answers with `file` (an empty File when answer is false); the text recorded is the pattern,
        the folder the chooser would open in is kept in lastStart. */
    void chooseFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                     const juce::String& pattern, bool folder, std::function<void (juce::File)> done) override;
    /** Answers with `files` when it holds any, else as chooseFile does. */
    void chooseFiles (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                      const juce::String& pattern, std::function<void (juce::Array<juce::File>)> done) override;
    /** Answers as chooseFile does; the proposed file is kept in lastStart. */
    void chooseSaveFile (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& proposed,
                         const juce::String& pattern, std::function<void (juce::File)> done) override;

    struct Asked { juce::String kind, title, text; };
    std::vector<Asked> asked;
    bool answer = true;
    juce::String name;
    juce::File file;
    juce::Array<juce::File> files;
    /** The okText of the last confirm and the anchor of the last namePromptAt. */
    juce::String lastOkText;
    juce::Component* lastAnchor = nullptr;
    juce::File lastStart;
};

/** The first component named `name` of type T below `root`, showing or not (depth first). */
template <typename T = juce::Component>
T* child (juce::Component& root, const juce::String& name)
{
    for (auto* c : root.getChildren())
    {
        if (c->getName() == name)
            if (auto* t = dynamic_cast<T*> (c))
                return t;
        if (auto* t = child<T> (*c, name))
            return t;
    }
    return nullptr;
}

/** The node named `name` in a tree written by the application's --dump-tree (depth first; a void
    var when there is none). */
juce::var treeNode (const juce::var& tree, const juce::String& name);

/** A batch run of the application: its exit code, what it printed and its tree dump. */
struct BatchRun { int code = -1; juce::String out; juce::var tree; };
/** Runs `binary` with these arguments plus --dump-tree (a temporary file) and, with `quit`,
    --quit (without it the arguments end the run themselves, e.g. with --screenshot). */
BatchRun runBatch (const juce::String& binary, const juce::StringArray& args, bool quit = true);

/** Records every sound delivered beside `binary` (its `Sons` folder) as handled at an earlier
    start, in this home's sons-livres.xml: a run of the application then installs none of them, as
    for a player who removed them. */
void deliveredSoundsHandled (const juce::String& binary);
} // namespace guitest

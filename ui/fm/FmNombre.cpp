/*
 * Edits one number that it does not store: each paint, press and menu asks getValue again, and
 * changes leave only through onChange. A press records the value and height from which every later
 * drag event is computed. A field with choices opens a menu instead and takes neither drags nor
 * typing. Typing uses a text box made on demand by openEditor and taken down by finishEditing,
 * which is reached from Return, Escape or loss of focus.
 */
#include "ui/fm/FmNombre.h"
#include "ui/kit/MenuSeam.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
Nombre::Nombre() = default;

// Destroying a focused box can make it lose focus, which would call finishEditing on a field that
// is itself being destroyed.
Nombre::~Nombre()
{
    if (textEditor != nullptr)
        textEditor->onFocusLost = nullptr;
}

void Nombre::mouseEnter (const juce::MouseEvent&) { hovered = true; repaint(); }
void Nombre::mouseExit (const juce::MouseEvent&) { hovered = false; repaint(); }

float Nombre::clampValue (float v) const noexcept
{
    return v < minimum ? minimum : std::min (v, maximum);
}

// Working from the press, not from the previous event, keeps rounding from piling up. From 50, 7
// px up at speed 0.5 gives 53.5, so 54; with shift it gives 50.35, so 50.
float Nombre::draggedValue (float dy, bool shift) const noexcept
{
    const double d = (double) dy * dragSpeed * (shift ? 0.1 : 1.0);
    return clampValue ((float) arrondiLoin (valueAtPress + d));
}

// With the default range "42abc" gives 42, "abc" gives 0, and "-12" gives -12, which is then
// raised to 0.
float Nombre::typedValue (const juce::String& text) const noexcept
{
    // A C-style integer: leading blanks, an optional sign, the digits up to the first other character.
    auto t = text.trimStart();
    bool negative = false;
    if (t.startsWithChar ('-') || t.startsWithChar ('+'))
    {
        negative = t.startsWithChar ('-');
        t = t.substring (1);
    }
    juce::int64 n = 0;
    for (auto c : t)
    {
        if (c < '0' || c > '9')
            break;
        // Capping after every digit keeps n far from overflow however long the text is.
        n = std::min<juce::int64> (n * 10 + (c - '0'), 1000000000);
    }
    return clampValue ((float) (negative ? -n : n));
}

// The index goes out as it is; minimum and maximum do not apply to choices.
void Nombre::choisir (int index)
{
    if (onChange)
        onChange ((float) index);
    repaint();
}

juce::String Nombre::texte() const
{
    const float v = lire();
    auto t = formatter ? formatter (v) : juce::String (FmUI::arrondiLoin (v));
    if (! choices.isEmpty())
        t += juce::String::fromUTF8 (" \xe2\x96\xbe");
    return t;
}

void Nombre::mouseDown (const juce::MouseEvent& e)
{
    // A right-click records no starting point, which is why mouseDrag ignores drags made with that
    // button.
    if (e.mods.isPopupMenu())
    {
        if (onRightClick)
            onRightClick();
        return;
    }
    if (! choices.isEmpty())
    {
        juce::PopupMenu menu;
        const int courant = FmUI::arrondiLoin (lire());
        // Item numbers start at 1 because a JUCE menu answers 0 when it is dismissed; picking the
        // third choice returns 3 and calls choisir (2).
        for (int i = 0; i < choices.size(); ++i)
            menu.addItem (i + 1, choices[i], true, i == courant);
        // The answer arrives later, when the field may already be gone; the pointer is then null
        // and the choice is dropped.
        juce::Component::SafePointer<Nombre> self (this);
        MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (this), [self] (int r)
        {
            if (r > 0 && self != nullptr)
                self->choisir (r - 1);
        });
        return;
    }
    valueAtPress = lire();
    yAtPress = (float) e.position.y;
}

void Nombre::mouseDrag (const juce::MouseEvent& e)
{
    if (! choices.isEmpty() || ! onChange || e.mods.isPopupMenu())
        return;
    // Screen heights grow downward, so press minus current makes an upward drag positive.
    onChange (draggedValue (yAtPress - (float) e.position.y, e.mods.isShiftDown()));
    repaint();
}

void Nombre::mouseDoubleClick (const juce::MouseEvent&)
{
    if (choices.isEmpty() && onChange)
        openEditor();
}

void Nombre::openEditor()
{
    if (! choices.isEmpty() || ! onChange)
        return;
    textEditor = std::make_unique<juce::TextEditor>();
    auto& ed = *textEditor;
    ed.setBounds (getLocalBounds());
    ed.setJustification (juce::Justification::centred);
    ed.setFont (PhysiqueUI::mono (12.0f));
    ed.setColour (juce::TextEditor::backgroundColourId, SynthUI::INSET);
    ed.setColour (juce::TextEditor::textColourId, SynthUI::TEXT_HI);
    ed.setColour (juce::TextEditor::outlineColourId, SynthUI::ACCENT);
    ed.setColour (juce::TextEditor::focusedOutlineColourId, SynthUI::ACCENT);
    // The box starts from the plain whole number even when a formatter shows something else, since
    // typedValue can only read digits.
    ed.setText (juce::String (FmUI::arrondiLoin (lire())), false);
    ed.selectAll();
    ed.onReturnKey = [this] { finishEditing (true); };
    ed.onFocusLost = [this] { finishEditing (true); };
    ed.onEscapeKey = [this] { finishEditing (false); };
    addAndMakeVisible (ed);
    ed.grabKeyboardFocus();
}

// Return, Escape and loss of focus can follow one another for the same box. Releasing textEditor
// first makes any later call return at once, so a text is committed at most once.
void Nombre::finishEditing (bool garder)
{
    if (textEditor == nullptr)
        return;
    // The box is removed after its own callback has returned.
    std::shared_ptr<juce::TextEditor> box (textEditor.release());
    // Removing the box takes its focus away; with the callbacks cleared, that no longer leads back
    // here.
    box->onFocusLost = nullptr;
    box->onReturnKey = nullptr;
    box->onEscapeKey = nullptr;
    if (garder && onChange)
        onChange (typedValue (box->getText()));
    juce::Component::SafePointer<Nombre> self (this);
    // The lambda shares ownership of the box, which keeps it alive until the message loop runs
    // this. If the field has gone by then, the box is simply freed with the lambda.
    juce::MessageManager::callAsync ([self, box]
    {
        if (self != nullptr)
        {
            self->removeChildComponent (box.get());
            self->repaint();
        }
    });
}

void Nombre::paint (juce::Graphics& g)
{
    // The half-pixel inset puts the 1 px border on whole pixels, and the max keeps a field without
    // size from giving a negative rectangle.
    const auto r = juce::Rectangle<float> (0.5f, 0.5f, std::max (0.0f, (float) getWidth() - 1.0f),
                                           std::max (0.0f, (float) getHeight() - 1.0f));
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (hovered ? SynthUI::BORDER.brighter (0.4f) : SynthUI::BORDER);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setFont (PhysiqueUI::mono (12.0f));
    g.setColour (isEnabled() ? SynthUI::TEXT_HI : SynthUI::TEXT_LO);
    g.drawText (texte(), getLocalBounds(), juce::Justification::centred, false);
    if (isModulated && isModulated())
    {
        g.setColour (SynthUI::ACCENT);
        g.fillEllipse ((float) getWidth() - 9.5f, 3.5f, 5.0f, 5.0f);
    }
}
} // namespace FmUI

/*
 * Lets a caller read and drive a live component tree: dump turns it into nested JSON-like objects,
 * trouver resolves a path to one component, and cliquer, menu and pressKey act on it. Input goes
 * through the component's peer, so it takes the same route as real mouse and key events, and a
 * component with no peer cannot receive it. Menus are captured through MenuSeam instead of being
 * read from the screen. Failures come back as a false result or an error text.
 */
#include "ui/inspect/ComponentTree.h"
#include "core/modulation/MacroManager.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/sampler/SampleTable.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/sampler/LoopFinderView.h"
#include "ui/modulation/LfoPreview.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/zones/RangeBar.h"
#include "ui/physical/capture/PuitsSon.h"
#include "ui/kit/MenuSeam.h"
#include <typeinfo>
#include "effects/FxSlotParams.h"

namespace ComponentTree
{
namespace
{
// The first matching cast decides, so a class deriving from one of these types reports that type's
// text. A slider gives its value formatted as it displays it; an unlisted type gives an empty
// string.
juce::String textOf (juce::Component& c)
{
    if (auto* b = dynamic_cast<juce::Button*> (&c)) return b->getButtonText();
    if (auto* l = dynamic_cast<juce::Label*> (&c)) return l->getText();
    if (auto* t = dynamic_cast<juce::TextEditor*> (&c)) return t->getText();
    if (auto* cb = dynamic_cast<juce::ComboBox*> (&c)) return cb->getText();
    if (auto* s = dynamic_cast<juce::Slider*> (&c)) return s->getTextFromValue (s->getValue());
    if (auto* r = dynamic_cast<RangeBar*> (&c)) return r->getText();
    if (auto* w = dynamic_cast<PuitsSon*> (&c)) return w->getNomSon();
    return {};
}

// Converts through the whole parent chain, transforms included. A top-level component starts at 0,
// 0 because its screen position is left out.
juce::Rectangle<int> boundsInWindow (juce::Component& c)
{
    auto* top = c.getTopLevelComponent();
    if (top == &c)
        return c.getLocalBounds();
    return top->getLocalArea (&c, c.getLocalBounds());
}

// Searches every depth, parents before children, and continues below a match, so nested components
// sharing a name are all collected. isShowing is false under a hidden ancestor, which excludes
// whole hidden branches.
void collecter (juce::Component& root, const juce::String& name, juce::Array<juce::Component*>& out)
{
    for (auto* child : root.getChildren())
    {
        if (child->getName() == name && child->isShowing())
            out.add (child);
        collecter (*child, name, out);
    }
}
} // namespace

// Calls itself for each child, hidden ones included, with "visible" telling them apart. The
// DynamicObject is reference counted and the var returned at the end takes hold of it.
juce::var dump (juce::Component& c)
{
    auto* node = new juce::DynamicObject();
    // This is the raw typeid name, not demangled as the inspector's rows are.
    node->setProperty ("class", juce::String (typeid (c).name()));
    node->setProperty ("name", c.getName());
    node->setProperty ("text", textOf (c));
    const auto b = boundsInWindow (c);
    juce::Array<juce::var> bounds { b.getX(), b.getY(), b.getWidth(), b.getHeight() };
    node->setProperty ("bounds", bounds);
    node->setProperty ("visible", c.isShowing());
    node->setProperty ("enabled", c.isEnabled());
    node->setProperty ("alpha", c.getAlpha());
    // The key is absent when there is no tooltip, unlike "toggle", which is present for every
    // component and void for those that are not buttons.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&c))
        if (const auto tip = client->getTooltip(); tip.isNotEmpty())
            node->setProperty ("tooltip", tip);
    if (auto* button = dynamic_cast<juce::Button*> (&c))
        node->setProperty ("toggle", button->getToggleState());
    else
        node->setProperty ("toggle", juce::var());
    auto* props = new juce::DynamicObject();
    const auto& p = c.getProperties();
    for (int i = 0; i < p.size(); ++i)
    {
        const auto key = p.getName (i).toString();
        // JUCE stores colours set with setColour as properties with this prefix; they would bury
        // the component's own state.
        if (! key.startsWith ("jcclr_"))
            props->setProperty (key, p.getValueAt (i));
    }
    node->setProperty ("props", juce::var (props));
    // A preview may have no data yet, in which case both keys are left out.
    if (auto* preview = dynamic_cast<LfoPreview*> (&c); preview != nullptr && preview->data != nullptr)
    {
        const int n = preview->data->pointCount();
        node->setProperty ("numPoints", n);
        juce::Array<juce::var> pts;
        for (int i = 0; i < n; ++i)
            pts.add (juce::Array<juce::var> { preview->data->points[(size_t) i].t.load(),
                                              preview->data->points[(size_t) i].v.load() });
        node->setProperty ("points", pts);
    }
    if (auto* row = dynamic_cast<FxSlotRowEditor*> (&c))
        node->setProperty ("type", row->params.type.load());
    if (auto* env = dynamic_cast<ADSREditor*> (&c))
    {
        node->setProperty ("mode", env->titleText());
        node->setProperty ("detail", env->texteDetail());
        const auto a = env->layout.curveArea;
        node->setProperty ("curveArea", juce::Array<juce::var> { a.getX(), a.getY(), a.getWidth(), a.getHeight() });
    }
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        node->setProperty ("value", slider->getValue());
    if (auto* page = dynamic_cast<SamplerEditor*> (&c))
    {
        node->setProperty ("zoneCaption", page->getZoneCaption());
        node->setProperty ("selectedZone", page->getSelectedZone());
        node->setProperty ("zoneCount", page->zoneCount());
    }
    if (auto* finder = dynamic_cast<LoopFinderView*> (&c))
    {
        node->setProperty ("sampleIndex", finder->sampleIndex);
        node->setProperty ("loopStart", finder->loopStart);
        node->setProperty ("loopEnd", finder->loopEnd);
        node->setProperty ("quality", finder->quality);
        node->setProperty ("searching", finder->isSearching());
    }
    if (auto* table = dynamic_cast<SampleTable*> (&c))
    {
        juce::Array<juce::var> rows;
        for (const auto& row : table->rowTexts())
            rows.add (row);
        node->setProperty ("rows", rows);
    }
    // These casts are separate ifs, so one component can fill several blocks. setProperty replaces
    // an existing key, so a later "value" wins over an earlier one.
    if (auto* knob = dynamic_cast<ModulatableSlider*> (&c))
    {
        node->setProperty ("paramId", knob->paramId);
        node->setProperty ("value", knob->getValue());
        node->setProperty ("macro", MacroManager::get().getMacroForSlider (knob->macroHandle()));
        juce::Array<juce::var> rings;
        for (const auto& r : knob->depthRings.rings)
        {
            auto* ring = new juce::DynamicObject();
            ring->setProperty ("label", juce::String (r.label));
            ring->setProperty ("radius", r.radius);
            // A ring without an amount to read reports depth 0.
            ring->setProperty ("depth", r.amount != nullptr ? r.amount->load() : 0.0f);
            rings.add (juce::var (ring));
        }
        node->setProperty ("rings", rings);
    }
    juce::Array<juce::var> children;
    for (auto* child : c.getChildren())
        children.add (dump (*child));
    node->setProperty ("children", children);
    return juce::var (node);
}

// Each segment is searched at any depth below the previous match, so intermediate parents can be
// left out: "panel/gain" finds a showing "gain" anywhere under "panel". The root's own name is
// never tested.
Lookup trouver (juce::Component& root, const juce::String& path)
{
    auto segments = juce::StringArray::fromTokens (path, "/", {});
    // Doubled or outer slashes do not count: "/panel//gain" resolves like "panel/gain", and "/"
    // alone is reported as empty.
    segments.removeEmptyStrings();
    if (segments.isEmpty())
        return { nullptr, "empty component name" };
    juce::Component* current = &root;
    for (int i = 0; i < segments.size(); ++i)
    {
        juce::Array<juce::Component*> found;
        collecter (*current, segments[i], found);
        if (found.isEmpty())
            return { nullptr, "no showing component named \"" + segments.joinIntoString ("/", 0, i + 1) + "\"" };
        // Uniqueness is required of the last segment. An earlier one with several matches
        // continues from the first in tree order, without trying the others.
        if (found.size() > 1 && i == segments.size() - 1)
            return { nullptr, juce::String (found.size()) + " showing components are named \"" + segments[i]
                                  + "\": give a path (parent/" + segments[i] + ")" };
        current = found.getFirst();
    }
    return { current, {} };
}

void sendMouse (juce::ComponentPeer& peer, juce::Point<float> pos, juce::ModifierKeys buttons)
{
    const auto now = juce::Time::currentTimeMillis();
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, buttons,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
}

// Returns false when the component is on no window. True means the events were sent, not that the
// component reacted.
bool cliquer (juce::Component& c, juce::Point<int> local, juce::ModifierKeys mods)
{
    auto* peer = c.getPeer();
    if (peer == nullptr)
        return false;
    // One negative coordinate is enough to choose the centre; menu passes -1, -1 for this.
    if (local.x < 0 || local.y < 0)
        local = c.getLocalBounds().getCentre();
    auto* top = c.getTopLevelComponent();
    // Peer coordinates are the top-level component's, in logical pixels.
    const auto pos = top->getLocalPoint (&c, local).toFloat();
    // A move without buttons, then a press, then a release at the same point. JUCE derives the
    // press and release from the change in button state, and the first move puts the mouse over
    // the target. Keyboard modifiers in mods are dropped.
    sendMouse (*peer, pos, juce::ModifierKeys());
    sendMouse (*peer, pos, mods.withOnlyMouseButtons());
    sendMouse (*peer, pos, juce::ModifierKeys());
    return true;
}

// Returns the menu's lines and, when chosenId is above 0, also picks that item. With 0 or less it
// lists without choosing. An unknown id sets erreur but still returns the lines, so the caller can
// see what was available.
juce::StringArray menu (juce::Component& c, int chosenId, juce::String& erreur)
{
    if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
    {
        // A combo that shows its own popup through MenuSeam ("menuParSeam") is opened as a user
        // opens it, so the lines carry its tick and a choice goes through its own result handler.
        if ((bool) c.getProperties()["menuParSeam"])
            return menuOpenedBy ([combo] { combo->showPopup(); }, "\"" + c.getName() + "\"", chosenId, erreur);
        // An ordinary combo is read from its own menu, so nothing has to open.
        auto* root = combo->getRootMenu();
        const auto lines = MenuSeam::lignes (*root);
        if (chosenId > 0)
        {
            // Checked first because setSelectedId with an unknown id would blank the combo's text.
            // The synchronous notification runs the listeners before this returns.
            if (MenuSeam::trouver (*root, chosenId) == nullptr)
                erreur = "no item " + juce::String (chosenId);
            else
                combo->setSelectedId (chosenId, juce::sendNotificationSync);
        }
        return lines;
    }
    // Knobs and components marked "menuDroit" open their menu with the right button.
    const bool rightClick = dynamic_cast<juce::Slider*> (&c) != nullptr || (bool) c.getProperties()["menuDroit"];
    // If the component has no peer the click is not sent, and the call ends with the "opens no
    // menu" error.
    return menuOpenedBy ([&c, rightClick]
    {
        cliquer (c, { -1, -1 }, rightClick ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
    }, "\"" + c.getName() + "\"", chosenId, erreur);
}

// The menu must be opened while open() is running: the interceptor is in place just for that call,
// and a menu opened on a later message would not be seen here.
juce::StringArray menuOpenedBy (const std::function<void()>& open, const juce::String& what, int chosenId,
                                 juce::String& erreur)
{
    juce::PopupMenu shown;
    std::function<void (int)> done;
    bool seen = false;
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> d)
    {
        // Copied because the menu passed in belongs to the caller, whereas the lines and the
        // chosen item are read after open() has returned.
        shown = m;
        done = std::move (d);
        seen = true;
    });
    open();
    // Removed before anything else, since the interceptor refers to this function's local
    // variables and must not outlive them.
    MenuSeam::intercepter ({});
    if (! seen)
    {
        erreur = what + " opens no menu";
        return {};
    }
    // Read before the choice is applied, so the lines show the ticks as they were when the menu
    // opened.
    const auto lines = MenuSeam::lignes (shown);
    if (chosenId > 0)
    {
        auto* item = MenuSeam::trouver (shown, chosenId);
        if (item == nullptr)
            erreur = "no item " + juce::String (chosenId);
        else
        {
            // An item may carry its own action, and the opener may have given a result handler;
            // whichever exist are run, the action first.
            if (item->action)
                item->action();
            if (done)
                done (chosenId);
        }
    }
    return lines;
}

// Returns whether the key was consumed, or false when there is no peer.
bool pressKey (juce::Component& c, const juce::KeyPress& key)
{
    auto* peer = c.getPeer();
    if (peer == nullptr)
        return false;
    // The peer sends keys to the focused component, so focus moves here first. A focused child
    // counts as focus and keeps it, so a text editor inside the component still receives the key.
    // A component that does not want focus leaves it where it was.
    if (c.getWantsKeyboardFocus() && ! c.hasKeyboardFocus (true))
        c.grabKeyboardFocus();
    return peer->handleKeyPress (key);
}
} // namespace ComponentTree

/*
 * Shows a component tree as rows in a separate window and draws an outline over the inspected
 * root. Mouse events reach MouseWatch, which converts them to root coordinates for outlineAt; a
 * selected row goes straight to outline. Both paths end in outline, which records the component
 * and updates the Contour, a child of the root that stays hidden until setInspection turns it on.
 * The rows are a snapshot taken by montrer, so later changes to the tree appear at its next call.
 */
#include "ui/inspect/ComponentInspector.h"
#include <cxxabi.h>
#include <cstdlib>

namespace
{
// Taking typeid of a reference gives the object's dynamic class, so a derived component shows its
// own name. When demangling fails, the raw name is used.
juce::String classNameOf (const juce::Component& c)
{
    const char* raw = typeid (c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle (raw, nullptr, nullptr, &status);
    juce::String name (status == 0 && demangled != nullptr ? demangled : raw);
    // __cxa_demangle allocates with malloc, so the buffer is released with free, once the String
    // has copied it; free accepts null.
    std::free (demangled);
    return name;
}
} // namespace

/** The outline over the root: passes every click through, paints around one component. */
class ComponentInspector::Contour : public juce::Component
{
public:
    Contour()
    {
        setName ("inspecteurContour");
        setInterceptsMouseClicks (false, false);
    }

    // Copies the area and text now, so paint never touches the target, which may be deleted
    // meanwhile. A null target leaves an empty zone and paint draws nothing.
    void showOn (juce::Component& root, juce::Component* target)
    {
        setBounds (root.getLocalBounds());
        zone = target != nullptr ? ComponentInspector::areaIn (*target, root) : juce::Rectangle<int>();
        texte = target != nullptr ? ComponentInspector::ligne (*target, root) : juce::String();
        toFront (false);
        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        if (zone.isEmpty())
            return;
        g.setColour (juce::Colours::magenta);
        g.drawRect (zone, 2);
        const juce::Font font (13.0f);
        const int w = font.getStringWidth (texte) + 8;
        // The label sits 18 pixels above the zone, or below it when that would leave the top: a
        // zone at y 10 with height 40 gives -8, so the label moves to 50.
        auto etiquette = juce::Rectangle<int> (zone.getX(), zone.getY() - 18, w, 18);
        if (etiquette.getY() < 0)
            etiquette.setY (zone.getBottom());
        // Moves the label back inside the root when the zone touches an edge, the bottom one
        // included.
        etiquette = etiquette.constrainedWithin (getLocalBounds());
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRect (etiquette);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (texte, etiquette.reduced (4, 0), juce::Justification::centredLeft, false);
    }

    juce::Rectangle<int> zone;
    juce::String texte;
};

/** Follows the mouse over the root's window. */
class ComponentInspector::MouseWatch : public juce::MouseListener
{
public:
    explicit MouseWatch (ComponentInspector& o) : owner (o) {}
    void mouseMove (const juce::MouseEvent& e) override { suivre (e); }
    void mouseDrag (const juce::MouseEvent& e) override { suivre (e); }

private:
    void suivre (const juce::MouseEvent& e)
    {
        // Events from components outside the root are ignored, since their positions mean nothing
        // in its coordinates.
        if (e.eventComponent == nullptr || ! (e.eventComponent == &owner.root || owner.root.isParentOf (e.eventComponent)))
            return;
        owner.outlineAt (owner.root.getLocalPoint (e.eventComponent, e.getPosition()));
    }
    ComponentInspector& owner;
};

/** One row of the list: a component and its children. */
class ComponentInspector::Element : public juce::TreeViewItem
{
public:
    // Builds the whole subtree recursively; the TreeViewItem owns its sub-items. The text is fixed
    // here, whereas the component is held by a SafePointer, as the row may outlive it.
    Element (ComponentInspector& o, juce::Component& c) : owner (o), component (&c), texte (ligne (c, o.root))
    {
        // The contour is itself a child of the root and would otherwise be listed among the
        // inspected components.
        for (auto* child : c.getChildren())
            if (child != o.contour.get())
                addSubItem (new Element (o, *child));
    }
    bool mightContainSubItems() override { return getNumSubItems() > 0; }
    juce::String getUniqueName() const override { return texte; }
    void paintItem (juce::Graphics& g, int width, int height) override
    {
        if (isSelected())
            g.fillAll (juce::Colours::darkslateblue);
        // Grey marks a component that is deleted or not showing at the time of painting.
        g.setColour (component != nullptr && component->isShowing() ? juce::Colours::white : juce::Colours::grey);
        g.setFont (13.0f);
        g.drawText (texte, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
    }
    void itemSelectionChanged (bool on) override
    {
        // Deselection is ignored, so the outline stays until another choice replaces it. A deleted
        // component gives null here, which clears the outline.
        if (on)
            owner.outline (component.getComponent());
    }
    void lignes (juce::StringArray& out, int depth) const
    {
        // Depth-first, parent before children: a row at depth 2 starts with four spaces.
        out.add (juce::String::repeatedString ("  ", depth) + texte);
        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* e = dynamic_cast<const Element*> (getSubItem (i)))
                e->lignes (out, depth + 1);
    }

private:
    ComponentInspector& owner;
    juce::Component::SafePointer<juce::Component> component;
    juce::String texte;
};

class ComponentInspector::Fenetre : public juce::DocumentWindow
{
public:
    explicit Fenetre (ComponentInspector& o)
        : juce::DocumentWindow ("Inspector", juce::Colours::black, juce::DocumentWindow::closeButton, true), owner (o)
    {
        setName ("inspecteurComposants");
        setUsingNativeTitleBar (true);
        setResizable (true, false);
    }
    void closeButtonPressed() override
    {
        // Inspection stops before the window hides, so no outline is left on the root. onClose
        // runs last and inside this window's own method, so destroying the inspector from within
        // it would destroy the window while it is still executing.
        owner.setInspection (false);
        setVisible (false);
        if (owner.onClose)
            owner.onClose();
    }

private:
    ComponentInspector& owner;
};

ComponentInspector::ComponentInspector (juce::Component& r) : root (r)
{
    contour = std::make_unique<Contour>();
    root.addChildComponent (*contour);
    mouseWatch = std::make_unique<MouseWatch> (*this);
    tree = std::make_unique<juce::TreeView> ("inspecteurArbre");
    tree->setColour (juce::TreeView::backgroundColourId, juce::Colour (0xff202428));
    tree->setDefaultOpenness (true);
    window = std::make_unique<Fenetre> (*this);
    // The tree stays owned by the inspector, and the window merely displays it.
    window->setContentNonOwned (tree.get(), false);
    window->setSize (520, 640);
}

ComponentInspector::~ComponentInspector()
{
    // Detaches the mouse listener while both it and the root exist. The root must therefore
    // outlive the inspector.
    setInspection (false);
    // A TreeView does not own its root item, so the items are deleted explicitly, before the tree
    // goes.
    tree->deleteRootItem();
    window = nullptr;
    if (contour->getParentComponent() != nullptr)
        contour->getParentComponent()->removeChildComponent (contour.get());
}

juce::DocumentWindow& ComponentInspector::getWindow() noexcept
{
    return *window;
}

void ComponentInspector::montrer()
{
    // setRootItem does not delete the previous item, so it is deleted first to avoid a leak at
    // each refresh.
    tree->deleteRootItem();
    tree->setRootItem (new Element (*this, root));
    if (! window->isVisible())
    {
        const auto area = root.getScreenBounds();
        // Aligns the right edges of the window and the root: with a window 520 wide, a root ending
        // at 1600 gives x 1080, and one ending at 400 gives -120, raised to 0. A window already
        // visible keeps the place the user gave it.
        window->setTopLeftPosition (area.getRight() > 0 ? juce::jmax (0, area.getRight() - window->getWidth()) : 0, area.getY());
        window->setVisible (true);
    }
    window->toFront (false);
}

void ComponentInspector::setInspection (bool on)
{
    // Keeps adding and removing the listener paired, one for one.
    if (on == inspection)
        return;
    inspection = on;
    // The true asks for events from all nested children too, not just the root's own.
    if (on)
        root.addMouseListener (mouseWatch.get(), true);
    else
    {
        root.removeMouseListener (mouseWatch.get());
        outline (nullptr);
    }
    contour->setVisible (on);
}

void ComponentInspector::outlineAt (juce::Point<int> p)
{
    if (! inspection)
        return;
    // A point outside the root finds nothing, and the null result clears the outline.
    auto* c = root.getComponentAt (p);
    // The outline lets clicks through, so it is never the component found.
    outline (c == contour.get() ? nullptr : c);
}

void ComponentInspector::outline (juce::Component* c)
{
    outlined = c;
    contour->showOn (root, c);
}

juce::String ComponentInspector::ligne (juce::Component& c, juce::Component& r)
{
    const auto b = areaIn (c, r);
    return classNameOf (c) + " \"" + c.getName() + "\" " + juce::String (b.getX()) + " " + juce::String (b.getY()) + " "
           + juce::String (b.getWidth()) + " " + juce::String (b.getHeight());
}

// The root is measured by its local bounds, so its row starts at 0 0 wherever it sits in its
// parent.
juce::Rectangle<int> ComponentInspector::areaIn (juce::Component& c, juce::Component& r)
{
    // Bounds in the parent with the component's own transform, then up to the root.
    return &c == &r ? c.getLocalBounds() : r.getLocalArea (c.getParentComponent(), c.getBoundsInParent());
}

// Empty until montrer has built the rows.
juce::StringArray ComponentInspector::lignes() const
{
    juce::StringArray out;
    if (auto* e = dynamic_cast<const Element*> (tree->getRootItem()))
        e->lignes (out, 0);
    return out;
}

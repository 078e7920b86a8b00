#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The development inspector of a component tree: a window listing the tree under its root (one
    row per component: class, name, bounds in the root's coordinates) and, while inspection is on,
    an outline over the root around the component under the mouse, with its class and name. A
    row chosen in the list outlines its component too. The owner builds it once and deletes it
    when onClose runs (its close button). Thread: message. */
class ComponentInspector
{
public:
    explicit ComponentInspector (juce::Component& root);
    ~ComponentInspector();

    /** Shows the window (re-reading the tree) and brings it to the front. */
    void montrer();
    /** Switches the outline of the component under the mouse on or off. */
    void setInspection (bool on);
    bool inspectionActive() const noexcept { return inspection; }

    /** The component outlined now (null when none). */
    juce::Component* outlinedComponent() const noexcept { return outlined.getComponent(); }
    /** Outlines the deepest showing component at a point of the root (what a mouse move does). */
    void outlineAt (juce::Point<int> rootPosition);

    /** The rows of the list, indented two spaces per level: "Class \"name\" x y w h". */
    juce::StringArray lignes() const;
    /** The area a component covers, in the root's coordinates (transforms included). */
    static juce::Rectangle<int> areaIn (juce::Component& c, juce::Component& root);
    /** The text of one component's row (without indentation). */
    static juce::String ligne (juce::Component& c, juce::Component& root);

    /** The inspector's window. */
    juce::DocumentWindow& getWindow() noexcept;

    /** Called by the close button; the owner deletes the inspector on a later turn. */
    std::function<void()> onClose;

private:
    class Fenetre;
    class Contour;
    class MouseWatch;
    class Element;

    void outline (juce::Component* c);

    juce::Component& root;
    bool inspection = false;
    juce::Component::SafePointer<juce::Component> outlined;
    std::unique_ptr<Contour> contour;
    std::unique_ptr<MouseWatch> mouseWatch;
    std::unique_ptr<juce::TreeView> tree;
    std::unique_ptr<Fenetre> window;

    JUCE_DECLARE_NON_COPYABLE (ComponentInspector)
};

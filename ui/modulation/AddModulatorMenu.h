#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

/** The searchable catalogue of modulator kinds that "+ Add Modulator..." shows in a call-out box:
    categories of items in three columns under a search field. Items without an action are drawn
    dimmed and ignore clicks. Thread: message. */
class AddModulatorMenu : public juce::Component
{
public:
    struct Item
    {
        juce::String label;
        std::function<void()> action;
    };

    struct Category
    {
        juce::String name;
        std::vector<Item> items;
    };

    class Row : public juce::Component
    {
    public:
        Row (const Item&);
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        bool enabled;
        std::function<void()> action;
        juce::String text;
    };

    struct CategoryRows
    {
        std::unique_ptr<juce::Label> header;
        std::vector<std::unique_ptr<Row>> rows;
    };

    explicit AddModulatorMenu (std::vector<Category>);
    ~AddModulatorMenu() override;

    /** Rebuilds the headers and rows from the search text and resizes the catalogue. */
    void rebuildRows();
    void paint (juce::Graphics&) override;
    void resized() override;

    std::vector<Category> categories;
    std::vector<int> columnOf;
    std::vector<CategoryRows> categoryRows;
    juce::Label searchLabel;
    juce::TextEditor searchBox;

private:
    /** Gives the search field the keyboard focus shortly, trying again while it has not taken it. */
    static void focusSearchSoon (juce::Component::SafePointer<AddModulatorMenu>, int tries);
};

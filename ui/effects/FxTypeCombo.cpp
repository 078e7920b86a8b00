#include "ui/effects/FxTypeCombo.h"
#include "effects/FxSlotType.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"
#include <cstring>

FxTypeCombo::FxTypeCombo() : juce::ComboBox (juce::String())
{
    // Its popup goes through MenuSeam: batch runs and tests open it through showPopup.
    getProperties().set ("menuParSeam", true);

    // The menu carries no maximum column count: the item marks alone end the five columns.
    auto ajouter = [this] (int type, const char* name, const char* subtitle, bool endsColumn)
    {
        juce::PopupMenu::Item item (name);
        item.itemID = type + 1;
        item.isEnabled = true;
        item.isTicked = false;
        item.shortcutKeyDescription = subtitle;
        item.shouldBreakAfter = endsColumn;
        getRootMenu()->addItem (std::move (item));
    };

    const auto& order = fxSlotTypeMenuOrder();
    const char* section = "";
    for (size_t i = 0; i < order.size(); ++i)
    {
        const int type = order[i];
        const auto& info = fxSlotTypeInfo (type);
        if (std::strcmp (info.section, section) != 0)
        {
            if (*section == 0)
                addSeparator();   // only between "None" and the first section
            section = info.section;
            addSectionHeading (section);
        }
        const bool lastOfSection = i + 1 == order.size()
                                    || std::strcmp (fxSlotTypeInfo (order[i + 1]).section, section) != 0;
        const bool endsColumn = lastOfSection
                                  && (std::strcmp (section, "Delay") == 0 || std::strcmp (section, "Modulation") == 0
                                      || std::strcmp (section, "Stereo") == 0 || std::strcmp (section, "Dynamics") == 0);
        ajouter (type, info.name, info.subtitle, endsColumn);
    }
}

FxTypeCombo::~FxTypeCombo()
{
    // An open popup is closed while planche, its look, still exists.
    if (isPopupActive())
        hidePopup();
}

void FxTypeCombo::showPopup()
{
    if (lookutil::inactif (*this))
    {
        // A click that was waiting for this call left the popup marked active; clear the mark
        // so the combo opens again once it is enabled.
        if (isPopupActive())
            hidePopup();
        return;
    }

    juce::PopupMenu shown (*getRootMenu());
    const int choisi = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator it (shown, true); it.next();)
    {
        auto& item = it.getItem();
        if (item.itemID != 0)
            item.isTicked = item.itemID == choisi;
    }
    shown.setLookAndFeel (&planche);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withInitiallySelectedItem (choisi)
                             .withMinimumWidth (getWidth())
                             .withStandardItemHeight (28);

    MenuSeam::montrer (shown, options, [sp = juce::Component::SafePointer<FxTypeCombo> (this)] (int result)
    {
        if (sp == nullptr)
            return;
        if (sp->isPopupActive())
            sp->hidePopup();   // clears the mark, dismisses open menus, repaints
        if (result != 0)
            sp->setSelectedId (result, juce::sendNotificationAsync);
    });
}

void FxTypeCombo::PlancheLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                 bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                 const juce::String& text, const juce::String& shortcutKeyText,
                                                 const juce::Drawable* icon, const juce::Colour* textColour)
{
    SynthLAF::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, {}, icon,
                                 textColour);
    if (isSeparator || shortcutKeyText.isEmpty())
        return;

    g.setFont (juce::Font (12.0f, juce::Font::plain));
    g.setColour (isHighlighted ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.drawText (shortcutKeyText,
                juce::Rectangle<int> (area.getX() + 12, area.getY(), juce::jmax (0, area.getWidth() - 24),
                                      juce::jmax (0, area.getHeight())),
                juce::Justification::centredRight, false);
}

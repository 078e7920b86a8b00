// The one place the pack key lives. The fixed key never changes once packs exist: packs made
// with another key cannot be read. Neither key is ever logged, printed or packed.
#include "library/OvakpackFormat.h"
#include "core/settings/PluginSettings.h"

namespace
{
constexpr size_t keyBytes = 27;
constexpr juce::uint8 mask = 0xa5;

// The fixed key, kept masked so the program never holds it whole outside cipherKey's result.
constexpr juce::uint8 fixedKeyMasked[keyBytes] = {
    'T' ^ mask, 'a' ^ mask, 'c' ^ mask, 't' ^ mask, 'i' ^ mask, 'v' ^ mask, 'a' ^ mask, 'n' ^ mask, 'e' ^ mask,
    '-' ^ mask, 'O' ^ mask, 'n' ^ mask, 'd' ^ mask, 'a' ^ mask, 'v' ^ mask, 'e' ^ mask, 'l' ^ mask, 'l' ^ mask,
    '-' ^ mask, 'p' ^ mask, 'a' ^ mask, 'c' ^ mask, 'k' ^ mask, '-' ^ mask, 'v' ^ mask, '1' ^ mask, '!' ^ mask
};

bool keyFromSetting (juce::MemoryBlock& key)
{
    const auto root = PluginSettings::loadXml();
    const auto text = root->getStringAttribute ("packKey").trim();
    if (text.length() != (int) keyBytes * 2 || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    key.setSize (keyBytes);
    for (size_t i = 0; i < keyBytes; ++i)
        key[i] = (char) text.substring ((int) i * 2, (int) i * 2 + 2).getHexValue32();
    return true;
}
} // namespace

juce::MemoryBlock OvakpackFormat::detail::cipherKey()
{
    juce::MemoryBlock key;
    if (keyFromSetting (key))
        return key;
    key.setSize (keyBytes);
    for (size_t i = 0; i < keyBytes; ++i)
        key[i] = (char) (fixedKeyMasked[i] ^ mask);
    return key;
}

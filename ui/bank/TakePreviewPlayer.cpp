/*
 * Starts and stops one WAV on a shared audition player and polls it every 100 ms, so that a sound
 * that ends or loses its ownership goes through the same stop() and the same notification as a
 * click.
 */
#include "ui/bank/TakePreviewPlayer.h"
#include "instrument/EcouteHote.h"

bool TakePreviewPlayer::isPlaying() const
{
    return player != nullptr && player->getOwner() == this && player->isPlaying();
}

bool TakePreviewPlayer::isPlaying (const juce::File& wav) const
{
    return isPlaying() && currentFile.getFullPathName().equalsIgnoreCase (wav.getFullPathName());
}

void TakePreviewPlayer::togglePlay (const juce::File& wav)
{
    if (isPlaying (wav))
    {
        stop();
        return;
    }
    // Stopping first means that a file that can't be read leaves nothing of this owner playing.
    stop();
    if (player == nullptr)
        return;
    if (formats.getNumKnownFormats() == 0)
        formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
    if (reader == nullptr || ! player->jouer (this, std::move (reader)))
        return;
    currentFile = wav;
    startTimer (100);
    if (onStateChange)
        onStateChange();
}

void TakePreviewPlayer::stop()
{
    stopTimer();
    // Worked out before the player stops and currentFile is cleared, since those steps would turn
    // it false.
    const bool notify = isPlaying() || currentFile != juce::File();
    if (player != nullptr && player->getOwner() == this)
        player->stop();
    currentFile = juce::File();
    if (notify && onStateChange)
        onStateChange();
}

void TakePreviewPlayer::timerCallback()
{
    if (! isPlaying())
        stop();
}

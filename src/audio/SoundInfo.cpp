/*
 * Sends its clip through its event and ignores the returned source.
 */
#include "src/audio/SoundInfo.h"

void SoundInfo::Play() {
    if (toPlay && soundEvent)
        soundEvent->Raise(toPlay.Get());
}

/*
 * Playback is left to the Audio object; no window state is involved.
 */
#include "AnimationWindow.h"
#include "Audio.h"

namespace Vantor {

void AnimationWindow::play_audio(Audio& audio, int loops) {
    audio.play(loops);
}

}  // namespace Vantor

/*
 * Starts a single fade to full opacity when the object awakes.
 */
#include "UIOther/LogoFade.h"

#include "engine/tween/Shortcuts.h"

void LogoFade::Awake() {
    engine::DOFade(logo.get(), 1, FadeTime);
}

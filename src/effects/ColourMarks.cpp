/*
 * Reads the colour-blind setting on each enable and switches every non-null mark to match.
 */
#include "effects/ColourMarks.h"

#include "platform/engine/GameObject.h"
#include "state/Settings.h"

void ColourMarks::OnEnable() {
    const bool show = Settings::isColourBlindHelp();
    for (GameObject* mark : marks)
        if (mark) mark->SetActive(show);
}

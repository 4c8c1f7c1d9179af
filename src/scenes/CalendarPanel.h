#pragma once

class DailyRewardsInterface;
class PopupPanel;

// The seven-day calendar the main menu carries: its own canvas above the hub, holding the
// calendar object (always active, so the badge is right before the panel is opened) and
// the hidden panel with the day tiles, the countdown, the result card and the debug buttons.
namespace Scenes {

struct CalendarParts {
    DailyRewardsInterface* calendar = nullptr;
    PopupPanel* panel = nullptr;
};

// Built before the hub, so the calendar has its tiles when the hub first asks it.
CalendarParts AuthorCalendar();

}  // namespace Scenes

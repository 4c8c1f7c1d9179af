#pragma once

class LeftSideBarItem;
class PopupPanel;

// The inbox the main menu carries: its own canvas above the hub, holding the inbox manager
// (always active, so the inbox button's badge is right before the panel is opened) and the
// hidden panel with one gift message per toy and one for the runner.
//
// "Inbox/Manager/Panel/Card/List/<key>" per message, with "Claim", "Off", "Reward/Amount",
// "Task", "Bar" and "Bar/Progress"; "Inbox/Manager/Panel/Card/Close".
namespace Scenes {

// `button` gets the badge; the returned panel is what the button opens.
PopupPanel* AuthorInbox(LeftSideBarItem* button);

}  // namespace Scenes

#pragma once

// The script commands for local notifications and for going to a screen:
//   expect notification ID DATA   notification ID is scheduled or shown and carries DATA
//   expect notification ID none   no notification ID is scheduled or shown
//   expect toast ID|none          the toast at the top shows notification ID, or none shows
//   notification tap              the player taps the toast that shows
//   load SCENE                    the scene loader opens SCENE (as a menu button would)
void RegisterNotificationScriptCommands();

#pragma once

// The script commands for the ad networks:
//   ad fill mediation|second on|off   make a network fill its requests or not
//   ad finish                         let the showing video run to its end and close it
//   ad close                          close the showing ad now (a video closed early pays nothing)
//   ad show interstitial|rewarded     ask the ad manager to show one, as a screen would
//   ad review                         dismiss the review card
//   expect ad none|interstitial|rewarded|banner
//   expect reward granted|none        whether a video the script asked for earned its reward (then
//   paid)
void RegisterAdScriptCommands();

#pragma once

class GameObject;

// Authors the ad manager's object into the scene being built: "AdManager" with the ad
// manager, both network adapters, the remote settings and the mediation network's start-up
// component, with their field values. Every scene that can be started on its own calls it;
// the first such object survives scene loads and later copies are removed on the first
// access to AdManager::Instance().
GameObject* AuthorAdManager();

/*
 * Builds the home screen: a canvas that carries the HomeScreen component.
 */
#include "ads/AdManagerObject.h"
#include "menus/HomeScreen.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

void Scenes::BuildHomeScreen() {
    AuthorAdManager();
    auto* canvas = Ui::MakeScreen("Canvas", false);
    canvas->AddComponent<HomeScreen>();
}

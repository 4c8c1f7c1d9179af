/*
 * Builds the opening screen. The sound, analytics, connectivity and ad objects are authored before
 * the canvas, and the Splash component on the canvas carries the screen's behaviour; the logo,
 * title, tagline and version are plain pictures and text that nothing here refers to again.
 */
#include "ads/AdManagerObject.h"
#include "menus/Splash.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

void Scenes::BuildSplash() {
    Common::AuthorSoundManager();
    Common::AuthorAnalytics();
    Common::AuthorConnectivity();
    AuthorAdManager();
    auto* canvas = MakeScreen("Canvas");
    canvas->AddComponent<Splash>();
    MakeImage(canvas, "Logo", "logo_stack", Anchor::Center, {0, 90}, {300, 300});
    MakeTitle(canvas, "Title", "PopStack", Anchor::Center, {0, -110}, 76);
    MakeLabel(canvas, "Tagline", "Pop, press and stack!", 30, Anchor::Center, {0, -190}, {460, 50},
              C(Palette::kTextLight));
    MakeLabel(canvas, "Version", "v1.0", 22, Anchor::Bottom, {0, 40}, {200, 36},
              C(Palette::WithAlpha(Palette::kTextLight, 200)));
}

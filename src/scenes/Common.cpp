#include "scenes/Common.h"

#include "effects/FadeOutFadeInEffect.h"
#include "effects/FadeOutFadeInTextEffect.h"
#include "feedback/FireBaseSignInHandler.h"
#include "feedback/SoundManager.h"
#include "menus/NetworkPanel.h"
#include "notifications/Demo.h"
#include "notifications/NotificationOpener.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "scenes/UiKit.h"

namespace Common {

GameObject* AuthorSoundManager() {
    auto* o = GameObject::Create("SoundManager");
    auto* sm = o->AddComponent<SoundManager>();
    auto source = [&](const char* name, bool loop) {
        auto* child = GameObject::Create(name, o);
        auto* s = child->AddComponent<AudioSource>();
        s->loop(loop);
        return s;
    };
    sm->loop = source("Loop", true);
    sm->audio1Shot = source("OneShot", false);
    sm->Other1Shot = source("OtherOneShot", false);
    sm->loopsounds = {GetClip("music_loop", 12.0f)};
    sm->clicksounds = {GetClip("click_0", 0.08f), GetClip("click_1", 0.08f),
                       GetClip("click_2", 0.08f)};
    // Effect sounds by the index their callers use.
    sm->OtherSounds = {
        GetClip("chime_reward", 0.8f),   // 0 inbox gift claimed
        GetClip("chime_coin", 0.6f),     // 1
        GetClip("whoosh", 0.6f),         // 2 the wheel starts
        GetClip("buzz_refusal", 0.4f),   // 3 inbox claim refused
        GetClip("spin_tick", 0.05f),     // 4
        GetClip("chime_coin", 0.6f),     // 5 daily gift claimed
        GetClip("chime_success", 1.0f),  // 6
        GetClip("pop_2", 0.15f),         // 7 an element grows
        GetClip("buzz_refusal", 0.4f),   // 8 refused for lack of spins or gifts
        GetClip("chime_success", 1.0f),  // 9 level complete, a good spot
        GetClip("buzz_refusal", 0.4f),   // 10 a bad spot
    };
    sm->PlayLoopSoundOnAwake = true;
    sm->PlayLoopSoundRandom = false;
    sm->initialLoopSoundIndex = 0;
    return o;
}

GameObject* AuthorAnalytics() {
    auto* o = GameObject::Create("Analytics");
    o->AddComponent<FireBaseSignInHandler>();
    return o;
}

GameObject* AuthorNotifications() {
    auto* o = GameObject::Create("Notifications");
    o->AddComponent<NotificationSchedule>();
    o->AddComponent<NotificationReciveChecking>();
    o->AddComponent<Demo>();
    o->AddComponent<NotificationOpener>();
    return o;
}

GameObject* AuthorConnectivity() {
    using namespace Ui;
    auto* canvas = GameObject::Create("Connectivity");
    canvas->AddComponent<Canvas>()->sortingOrder(50);
    DontDestroyOnLoad(canvas);
    canvas->AddComponent<NetworkPanel>();
    // The notice is the panel's first child. It has a strip of its own along the top edge of
    // the screen, above every screen's top bar (which starts 24 units down), so it covers no
    // control and no label anywhere, and it lets every press through to the screen below.
    auto* notice = MakeImage(canvas, "Notice", "", Anchor::Top, {0, -11}, {540, 22},
                             C(Palette::WithAlpha(Palette::kTextDark, 225)));
    notice->raycastTarget(false);
    Text* text =
        MakeLabel(notice->gameObject(), "Text", "No internet connection", 16, Anchor::Center,
                  {0, 0}, {520, 22}, C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    // It fades in each time it shows (a third of a second) and is clear again once hidden.
    notice->color(C(Palette::WithAlpha(Palette::kTextDark, 0)));
    text->color(Color(1, 1, 1, 0));
    auto* fade = notice->gameObject()->AddComponent<FadeOutFadeInEffect>();
    fade->isSIsAudtoFadeInFadeOut = true;
    fade->IncreseSpeed = 0.045f;
    auto* textFade = text->gameObject()->AddComponent<FadeOutFadeInTextEffect>();
    textFade->isAudtoFadeInFadeOut = true;
    textFade->IncreseSpeed = 0.045f;
    notice->gameObject()->SetActive(false);
    return canvas;
}

}  // namespace Common

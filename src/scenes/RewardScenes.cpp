/*
 * Registers the reward screens' builders by scene name and supplies the parts those screens share.
 * Each part is assembled under a parent the caller passes in, and the caller gets back the object
 * or component it has to drive later.
 */
#include "scenes/RewardScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "rewards/CoinFlight.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace Scenes {

void RegisterRewardScenes() {
    SceneManager::Register("Spin", BuildSpin);
    SceneManager::Register("DailyReward", BuildDailyReward);
    SceneManager::Register("RewardedVideo", BuildRewardedVideo);
}

namespace RewardParts {

GameObject* MakeCounterHolder(GameObject* parent, const std::string& name, const std::string& icon,
                              glm::vec2 anchor, glm::vec2 pos) {
    GameObject* holder = MakeObject(parent, name, anchor, pos, {190, 64});
    MakeCounterPill(holder, "Pill", icon, Anchor::Center, {0, 0});
    return holder;
}

GameObject* MakeModal(GameObject* canvas, const std::string& name, glm::vec2 cardSize,
                      GameObject** card) {
    Image* dim = MakeImage(canvas, name, "", Anchor::Center, {0, 0}, {540, 960},
                           Color(0.1f, 0.05f, 0.2f, 0.55f));
    // Stretching lets the dim follow its parent's size instead of staying at 540 by 960.
    dim->transform().Stretch();
    Image* c = MakePanel(dim->gameObject(), "Card", Anchor::Center, {0, 20}, cardSize);
    *card = c->gameObject();
    // Hidden with its card inside, so whatever the caller adds to the card appears when the
    // returned dim is activated.
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

GameObject* MakeBurst(GameObject* parent, const std::string& name, glm::vec2 pos) {
    GameObject* o = MakeObject(parent, name, Anchor::Center, pos, {10, 10});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startColor(C(Palette::kGold));
    ps->duration(1.4f);
    ps->burstCount(40);
    return o;
}

CoinFlight* MakeCoinFlight(GameObject* parent, Transform* pill, bool plus) {
    GameObject* layer = MakeObject(parent, "Flight", Anchor::Center, {0, 0}, {540, 960});
    layer->transform().Stretch();
    auto* flight = layer->AddComponent<CoinFlight>();
    flight->coin = GetSprite("coin");
    flight->bump = pill;
    flight->target = pill->Find("Icon");
    // The result of Find is used at once, so `pill` must already have a child named "Count" that
    // carries a Text.
    flight->label = pill->Find("Count")->gameObject()->GetComponent<Text>();
    if (!plus) return flight;
    // Starts empty and inactive; the flight gets the pointer below. With `plus` false the function
    // has already returned, leaving that field as the component set it.
    Text* label = MakeLabel(layer, "Plus", "", 56, Anchor::TopLeft, {0, 0}, {320, 80},
                            C(Palette::kGold), TextAnchor::MiddleCenter, true);
    label->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 200)));
    label->raycastTarget(false);
    label->gameObject()->SetActive(false);
    flight->plus = label;
    return flight;
}

}  // namespace RewardParts
}  // namespace Scenes

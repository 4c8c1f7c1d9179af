#include "menus/NetworkPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/services/GameConfig.h"
#include "platform/services/WebRequest.h"

void NetworkPanel::Start() {
    StartCoroutine(Probe());
}

Routine NetworkPanel::Probe() {
    for (;;) {
        co_await Wait::Seconds(1.0f);
        std::shared_ptr<WebRequest> request =
            WebClient::Get(GameConfig::Get().connectivityProbeUrl);
        co_await Wait::Request(request);
        isInternetWorking_ = request->result() == WebResult::Success;
        // A notice left up after the network came back would tell the player something false.
        ShowNotice(!isInternetWorking_);
        request.reset();
    }
}

void NetworkPanel::ShowNotice(bool show) {
    if (transform().childCount() == 0) return;
    GameObject* notice = transform().GetChild(0)->gameObject();
    if (notice->activeSelf() != show) notice->SetActive(show);
}

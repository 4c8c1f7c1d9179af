#include "menus/NetworkPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/services/ConnectivityProbe.h"
#include "state/Settings.h"

void NetworkPanel::Start() {
    StartCoroutine(Probe());
}

Routine NetworkPanel::Probe() {
    for (;;) {
        co_await Wait::Seconds(1.0f);
        // Nothing is probed before consent, nor without a probe address: the notice then says
        // nothing, since nothing is known.
        std::shared_ptr<WebRequest> request =
            Settings::mayUseNetwork() ? StartConnectivityProbe() : nullptr;
        if (!request) {
            ShowNotice(false);
            continue;
        }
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

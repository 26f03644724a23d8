/*
 * Gates the platform's calls on two flags: Configure records whether both credentials are present,
 * and Init later publishes that from a worker. Configure must come first, since Init takes the
 * result and the latency when called.
 */
#include "engine/services/SocialPlatform.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerTasks.h"
#include "engine/services/EventLog.h"

namespace lf {

void SocialPlatform::Configure(const std::string& appId, const std::string& clientToken, float latency) {
    hasCredentials_ = !appId.empty() && !clientToken.empty();
    latency_ = latency;
}

void SocialPlatform::Init(InitDone onInitComplete, HideGame onHideGame) {
    onHideGame_ = std::move(onHideGame);
    // Copied now so the worker does not read the plain, unsynchronised member.
    const bool isOk = hasCredentials_;
    tasks_.Start(latency_, [this, isOk, queue = queue_, done = std::move(onInitComplete)] {
        // Set before posting, so the callback sees the outcome; it runs without credentials too
        // and must ask IsInitialized().
        isInitialized_ = isOk;
        if (done) queue->Post(done);
    });
}

void SocialPlatform::ActivateApp() {
    if (!isInitialized_) return;
    log_.Write(kServiceName, "activate_app");
}

void SocialPlatform::ShowOwnScreen() {
    if (!isInitialized_ || isOwnScreenShown_) return;
    isOwnScreenShown_ = true;
    if (onHideGame_) onHideGame_(false);
}

void SocialPlatform::CloseOwnScreen() {
    if (!isOwnScreenShown_) return;
    isOwnScreenShown_ = false;
    if (onHideGame_) onHideGame_(true);
}

}  // namespace lf

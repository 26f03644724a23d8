#include "FuzzContext.h"
#include "FuzzFile.h"
#include "engine/core/WorkerTasks.h"
#include "engine/services/LocalRemoteConfig.h"

// The document remote configuration fetches: a fetch and an activation over
// it, then the typed reads the game makes. A document it cannot use fails
// the fetch; nothing may escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::Once();
    lf::RemoteConfigSettings settings;
    settings.document = lf::fuzz::FuzzFile::Write(data, size, "remote_values.json").string();
    settings.latency = 0;
    settings.fetchLatency = 0;
    lf::WorkerTasks tasks;
    lf::LocalRemoteConfig service(settings, tasks, [] { return int64_t{1}; });
    service.SetDefaultsAsync({{"int_grace_level", int64_t{3}, 0, INT64_MAX - 1}, {"is_int_in_stage", false}}, {});
    service.FetchAsync(0, {});
    service.ActivateAsync({});
    tasks.ReleaseDue(0);
    for (const char* key : {"int_grace_level", "is_int_in_stage", "other"}) {
        const lf::RemoteConfigValue value = service.GetValue(key);
        (void)value.LongValue();
        (void)value.BooleanValue();
        (void)value.DoubleValue();
        (void)value.StringValue();
    }
    return 0;
}

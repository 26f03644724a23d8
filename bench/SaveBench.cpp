// Cost of writing the save file: every change of level, money or a setting
// rewrites, re-enciphers and re-encodes the whole record, and the game flow's
// start-up sets several properties in a row.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/TextFile.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveJsonFormat.h"
#include "game/persistence/SaveSystem.h"

namespace {

using namespace lf;

// The properties the game flow's start-up writes one after another.
constexpr int kStartupWrites = 6;

// mkdtemp writes the chosen name over the six X characters, so the pattern has to be a writable
// string of our own. On failure the path returned is empty.
std::filesystem::path MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lashfall-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// A loaded store over a fresh data directory with `entries` item entries.
class StoreFixture {
public:
    explicit StoreFixture(int entries)
        : settings_(Assets::Load<SaveSettings>("config/save.json")), dir_(MakeDataDir()) {
        // The data path is set before the store exists, so that loading and saving stay inside the
        // temporary directory.
        AppInfo::SetPersistentDataPath(dir_);
        store_ = &scene_.CreateObject("SaveSystem").AddComponent<SaveSystem>();
        store_->settings = settings_;
        store_->Load();
        // Values repeat after seven entries and every third flag is true: Item_9 holds 2 and true.
        // This final save also leaves a file for BM_DecodeOnly to read.
        for (int i = 0; i < entries; ++i) store_->parameters.Add({"Item_" + std::to_string(i), i % 7, i % 3 == 0});
        store_->SaveJson();
    }
    ~StoreFixture() {
        std::error_code ec;
        // The error code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(dir_, ec);
        AppInfo::ResetPersistentDataPath();
    }
    SaveSystem& store() { return *store_; }

private:
    Asset<SaveSettings> settings_;  // first: a missing content folder leaves no directory behind
    std::filesystem::path dir_;
    Scene scene_;
    SaveSystem* store_ = nullptr;
};

void BM_SaveJson(benchmark::State& state) {
    StoreFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Changes the record before each save, so no save repeats the one before it.
        ++fixture.store().save.money;
        fixture.store().SaveJson();
    }
    // Read after the timed loop, so it costs the result nothing and gives the size of the last
    // file written.
    state.counters["fileBytes"] =
        static_cast<double>(TextFile::Read(fixture.store().SaveFilePath()).size());
}
// The run with no entries shows the fixed cost of a save; the difference to the one with 200 is
// what the entries add.
BENCHMARK(BM_SaveJson)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_StartupBurst(benchmark::State& state) {
    StoreFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kStartupWrites; ++i) {
            ++fixture.store().save.money;
            fixture.store().SaveJson();
        }
    }
    // One iteration is the whole burst, so divide the reported time by this counter to get the
    // time of a single write.
    state.counters["writes"] = kStartupWrites;
}
BENCHMARK(BM_StartupBurst)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same record without the disk: JSON, UTF-16, DES and Base64 only.
void BM_EncodeOnly(benchmark::State& state) {
    StoreFixture fixture(static_cast<int>(state.range(0)));
    SaveSystem& store = fixture.store();
    // Done once, outside the loop, so its cost stays out of the timing.
    store.WriteSave();
    const SaveCipher cipher(store.secret, store.addSecret);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.Encrypt(SaveJsonFormat::Write(store.save)));
}
BENCHMARK(BM_EncodeOnly)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state) {
    StoreFixture fixture(static_cast<int>(state.range(0)));
    SaveSystem& store = fixture.store();
    // The file is read once beforehand and the cipher takes the store's own secrets, leaving just
    // decryption and parsing in the loop.
    const std::string text = TextFile::Read(store.SaveFilePath());
    const SaveCipher cipher(store.secret, store.addSecret);
    for (auto _ : state) benchmark::DoNotOptimize(SaveJsonFormat::Read(cipher.Decrypt(text)));
}
BENCHMARK(BM_DecodeOnly)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    lf::Log::SetQuiet(true);
    // Has to come before a fixture loads its settings, which are of one of these types.
    lf::RegisterPersistenceTypes();
    lf::Assets::SetContentRoot(lf::Assets::FindContentRoot(std::filesystem::absolute(argv[0]), LASHFALL_SOURCE_CONTENT_DIR));
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over ends the run with status
    // 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const lf::ContentError& e) {
        std::fprintf(stderr, "SaveBench: %s (set LASHFALL_CONTENT_DIR to the content folder)\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

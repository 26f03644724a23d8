// Starts the game again and again over one save file and kills it with
// SIGKILL at random moments of its start-up write burst (the first frame
// rewrites the whole file once per property the game flow sets). After each
// kill the file must still decipher and hold the seeded record: the atomic
// replace leaves either the old file or the new one, never a torn mix.
//
//   save_crash_test LASHFALL CONTENT_DIR KILLS [SEED]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/TextFile.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/SaveJsonFormat.h"
#include "game/persistence/SaveSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace lf;

struct Options {
    std::string game;
    std::string content;
    int kills = 0;
    unsigned seed = 1;
};

SaveData SeededRecord() {
    SaveData save;
    save.nameSave = "1.5";
    save.level = 7;
    save.levelId = 7;
    save.money = 4321;
    save.hapticType = 1;
    save.isSound = true;
    save.parameters = {{"Seed_Item", 3, true}};
    return save;
}

// The game may add entries for its own items; the seeded ones must stay.
bool HoldsSeed(const SaveData& save) {
    const SaveData seed = SeededRecord();
    if (save.level != seed.level || save.money != seed.money || save.nameSave != seed.nameSave) return false;
    return !save.parameters.empty() && save.parameters.front() == seed.parameters.front();
}

// One run of the game, its log read on a thread so that the game never
// blocks on a full pipe; `loaded` is set when the store has read the file.
class GameRun {
public:
    GameRun(const Options& o, const std::filesystem::path& dataDir) {
        int fds[2];
        if (::pipe(fds) != 0) std::exit(2);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 2);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::close(fds[0]);
            const std::string data = dataDir.string();
            ::execl(o.game.c_str(), o.game.c_str(), "--headless", "--frames", "2", "--seed", "1", "--content-dir",
                    o.content.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] { Drain(fd); });
    }
    ~GameRun() {
        if (pid_ > 0) Kill();
        if (reader_.joinable()) reader_.join();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // False when the game ended without loading.
    bool WaitLoaded() const {
        while (!loaded_ && !ended_) std::this_thread::sleep_for(std::chrono::microseconds(50));
        return loaded_;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Reap();
    }
    int Reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (reader_.joinable()) reader_.join();
        return status;
    }

private:
    void Drain(int fd) {
        std::string seen;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            if (!loaded_) {
                seen.append(buffer, static_cast<size_t>(n));
                if (seen.find("Logic.LoadJson") != std::string::npos) loaded_ = true;
            }
        }
        ::close(fd);
        ended_ = true;
    }
    pid_t pid_ = -1;
    std::thread reader_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> ended_{false};
};

class CrashTest {
public:
    explicit CrashTest(Options o) : o_(std::move(o)), random_(o_.seed) {
        const auto settings = SaveSettings::Load(std::filesystem::path(o_.content) / "config/save.json", "config/save.json");
        cipher_.emplace(settings->secret, settings->addSecret);
        char pattern[] = "/tmp/lashfall-crash-XXXXXX";
        if (!::mkdtemp(pattern)) std::exit(2);
        dir_ = pattern;
    }
    ~CrashTest() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    CrashTest(const CrashTest&) = delete;
    CrashTest& operator=(const CrashTest&) = delete;

    int Run() {
        TextFile::CreateDirectories(SaveFile().parent_path());
        TextFile::WriteAtomic(SaveFile(), cipher_->Encrypt(SaveJsonFormat::Write(SeededRecord())));
        const double burst = BurstSeconds();
        int corrupt = 0;
        int midWrite = 0;
        for (int k = 0; k < o_.kills; ++k) {
            corrupt += KillOnce(burst) ? 0 : 1;
            midWrite += std::filesystem::exists(TempFile()) ? 1 : 0;
        }
        const bool finalOk = FinishCleanly();
        std::printf("kills: %d, corrupt files: %d, killed mid-write (temporary left): %d, burst %.1f ms%s\n", o_.kills,
                    corrupt, midWrite, burst * 1000, finalOk ? "" : ", FINAL RUN FAILED");
        return corrupt == 0 && finalOk ? 0 : 1;
    }

private:
    std::filesystem::path SaveFile() const { return dir_ / "Save" / "Save.save"; }
    std::filesystem::path TempFile() const { return dir_ / "Save" / "Save.save.tmp"; }

    bool FileHoldsSeed() const {
        try {
            return HoldsSeed(SaveJsonFormat::Read(cipher_->Decrypt(TextFile::Read(SaveFile()))));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "corrupt: %s\n", e.what());
            return false;
        }
    }

    // From the load to the end of the run: the window the kills aim at.
    double BurstSeconds() {
        GameRun run(o_, dir_);
        if (!run.WaitLoaded()) std::exit(2);
        const auto loaded = Clock::now();
        run.Reap();
        return std::chrono::duration<double>(Clock::now() - loaded).count();
    }

    bool KillOnce(double burst) {
        std::uniform_real_distribution<double> at(0, burst);
        GameRun run(o_, dir_);
        if (!run.WaitLoaded()) return FileHoldsSeed();
        std::this_thread::sleep_for(std::chrono::duration<double>(at(random_)));
        run.Kill();
        return FileHoldsSeed();
    }

    // A run that is not killed removes what a killed write left.
    bool FinishCleanly() {
        GameRun run(o_, dir_);
        run.WaitLoaded();
        const int status = run.Reap();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !std::filesystem::exists(TempFile()) && FileHoldsSeed();
    }

    Options o_;
    std::mt19937 random_;
    std::optional<SaveCipher> cipher_;
    std::filesystem::path dir_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s LASHFALL CONTENT_DIR KILLS [SEED]\n", argv[0]);
        return 2;
    }
    Options o{argv[1], argv[2], std::atoi(argv[3]), argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u};
    return CrashTest(o).Run();
}

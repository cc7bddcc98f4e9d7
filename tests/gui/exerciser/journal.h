#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace exerciser {

// The last actions taken, kept ready to print from a crash or a hang: the
// text a signal handler or the watchdog thread writes is prepared after every
// change, never built while the program is failing.
class Journal {
public:
    static constexpr std::size_t Kept = 50;

    explicit Journal(std::uint64_t seed, int seconds) : seed_(seed), seconds_(seconds) {}

    // Starts the entry of the next action; a crash during it shows it last.
    void begin(const QString& description);
    // Says what the action is doing, as far as it got.
    void describe(const QString& description);
    // Adds what the action turned out to do to its entry.
    void complete(const QString& outcome);

    [[nodiscard]] long count() const { return count_; }
    [[nodiscard]] QString last() const { return recent_.empty() ? QString() : recent_.back(); }
    [[nodiscard]] std::uint64_t seed() const { return seed_; }

    // The failure report: what failed, the seed, the last actions, how to replay.
    [[nodiscard]] std::string report(const QString& what) const;

    // The report prepared for a failure that cannot build one itself.
    void writePrepared(const char* what) const noexcept;

private:
    void prepare();

    std::uint64_t seed_;
    int seconds_;
    long count_ = 0;
    std::deque<QString> recent_;
    mutable std::mutex preparedMutex_;
    std::string prepared_;
};

} // namespace exerciser

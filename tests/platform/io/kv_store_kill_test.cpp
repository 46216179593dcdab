// Crash safety of the key-value store: a child process commits values in a loop and is killed at
// random moments; every value it acknowledged must be in the database afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/io/kv_store.h"
#include "support/trace_capture.h"

namespace fs = std::filesystem;

namespace {

// The child: opens the store, then from `first` on commits, for each i, the number i under
// "n<i>", a list under "l<i>" and the last index under "last", and writes i to the pipe once the
// flush has reported success. Never returns.
[[noreturn]] void childLoop(const fs::path& db, int first, int ackFd) {
  plat::setTraceToStderr(false);
  plat::KvStore store(db);
  auto obj = store.open("progress");
  for (int i = first;; ++i) {
    obj->set("n" + std::to_string(i), double(i));
    obj->set("l" + std::to_string(i), plat::KvList{std::to_string(i), "x"});
    obj->set("last", double(i));
    if (!obj->flush()) ::_exit(3);
    if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(4);
  }
}

TEST(KvStoreKill, AcknowledgedCommitsSurviveSigkill) {
  char tmpl[] = "/tmp/kv_kill_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const fs::path db = fs::path(tmpl) / "store.sqlite";
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 30000);

  int next = 0;        // first index the next child writes
  int lastAcked = -1;  // highest index any child acknowledged
  const int rounds = 60;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      childLoop(db, next, fds[1]);
    }
    ::close(fds[1]);
    // Every other round waits for a first commit, so that kills land mid-loop often even on a
    // busy machine; the others may land anywhere, opening the database included.
    if (round % 2 == 0) {
      int first;
      if (::read(fds[0], &first, sizeof first) == sizeof first)
        lastAcked = std::max(lastAcked, first);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "round " << round << ": the child ended on its own (exit " << WEXITSTATUS(status) << ")";
    // Drain every acknowledgement the child managed to send before it died.
    int i;
    while (::read(fds[0], &i, sizeof i) == sizeof i) lastAcked = std::max(lastAcked, i);
    ::close(fds[0]);

    // Reopen after the kill: everything acknowledged is there.
    plat::testing::TraceCapture cap;
    plat::KvStore store(db);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAside().empty()) << "round " << round << ": the kill corrupted the file";
    auto obj = store.open("progress");
    auto last = obj->getNumber("last");
    if (lastAcked >= 0) {
      ASSERT_TRUE(last.has_value()) << "round " << round;
      EXPECT_GE(*last, lastAcked) << "round " << round;
    }
    int upto = last ? static_cast<int>(*last) : -1;
    for (int k = 0; k <= upto; ++k) {
      ASSERT_EQ(obj->getNumber("n" + std::to_string(k)), double(k))
          << "round " << round << ": index " << k << " of " << upto << " lost";
      ASSERT_EQ(obj->getList("l" + std::to_string(k)), (plat::KvList{std::to_string(k), "x"}));
    }
    next = upto + 1;
  }
  EXPECT_GE(lastAcked, rounds / 2) << "the children should have committed many values in all";
  fs::remove_all(tmpl);
}

}  // namespace

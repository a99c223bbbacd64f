// The fuzz target's reader over the seed corpus and deterministic mutations of it: no crash, no
// hang and no allocation beyond a fixed bound (the run happens in a child process with a
// limited address space and an alarm).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../fuzz/czytnik.h"
#include "../../fuzz/mutacje.h"

namespace {

long pamiecWirtualna()
{
    std::ifstream s("/proc/self/statm");
    long strony = 0;
    s >> strony;
    return strony * sysconf(_SC_PAGESIZE);
}

} // namespace

TEST(CzytnikFuzz, SeedCorpusAndMutationsReadSafely)
{
    const QList<QByteArray> z = qor::fuzz::Ziarna(QStringLiteral(OKREVIA_SOURCE_DIR "/fuzz/corpus"));
    ASSERT_GE(z.size(), 10) << "seed corpus missing";
    qor::RejestrujTypyPodstawowe();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // At most 512 MB more than the process holds now; a 2 GB claim would fail here.
        rlimit r{};
        r.rlim_cur = r.rlim_max = rlim_t(pamiecWirtualna() + (512L << 20));
        setrlimit(RLIMIT_AS, &r);
        alarm(120);
        long ile = 0;
        for (const QByteArray& s : z)
            qor::fuzz::Mutacje(s, [&](const QByteArray& m) {
                qor::fuzz::CzytajWszystko(reinterpret_cast<const uint8_t*>(m.constData()), size_t(m.size()));
                ++ile;
            });
        _exit(ile > 10000 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died with signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CzytnikFuzz, ClaimOfAHugeTextIsRefusedWithoutAllocating)
{
    // 20 bytes claiming 2 GB, read in a child that may not take 256 MB more.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit r{};
        r.rlim_cur = r.rlim_max = rlim_t(pamiecWirtualna() + (256L << 20));
        setrlimit(RLIMIT_AS, &r);
        qor::tQorStream s(QByteArray::fromHex("FFFFFFFFFF7F") + QByteArray(14, 'a'));
        try {
            s.ReadText();
        } catch (const qor::EReadError&) {
            _exit(0);
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

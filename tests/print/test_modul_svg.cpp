// The SVG documents through the module libokrevia_svg.so: what the painter draws and what the
// description says reach the document; without the module (a copy of this program in a folder of
// its own, where no module lies beside it) nothing is drawn and the reason names the module.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "print/modul_svg.h"
#include "support/aplikacja_gui_testowa.h"

namespace {

using qor::svg::OpisRysunku;

TEST(ModulSvg, RysujeDokumentZOpisemIZTymCoNamalowano)
{
    if (qEnvironmentVariableIsSet("OKREVIA_TEST_BEZ_MODULU_SVG")) GTEST_SKIP() << "the copy without the module";
    qor::test::ZapewnijAplikacjeGui();
    bool malowal = false;
    QByteArray dokument;
    QString blad;
    const OpisRysunku opis{QSize(200, 120), QRect(0, 0, 400, 240), 96, QStringLiteral("Mapa i podgląd"), QStringLiteral("źródła: GUS")};
    ASSERT_TRUE(qor::RysujSvg(
        opis,
        [&](QPainter& p) {
            malowal = p.isActive();
            p.fillRect(QRect(10, 10, 50, 30), QColor(0x12, 0x34, 0x56));
        },
        &dokument, &blad))
        << blad.toStdString();
    EXPECT_TRUE(malowal) << "the painter was active on the generator";
    EXPECT_TRUE(blad.isEmpty());
    EXPECT_TRUE(dokument.contains("<svg")) << dokument.constData();
    EXPECT_TRUE(dokument.trimmed().endsWith("</svg>")) << "the document is whole";
    EXPECT_TRUE(dokument.contains("viewBox=\"0 0 400 240\"")) << dokument.constData();
    EXPECT_TRUE(dokument.contains("#123456")) << "the fill drawn";
    EXPECT_TRUE(dokument.contains(QStringLiteral("<title>Mapa i podgląd</title>").toUtf8())) << dokument.constData();
    EXPECT_TRUE(dokument.contains(QStringLiteral("<desc>źródła: GUS</desc>").toUtf8())) << dokument.constData();
}

TEST(ModulSvg, BezModuluNicNieRysujeAPowodNazywaModul)
{
    if (!qEnvironmentVariableIsSet("OKREVIA_TEST_BEZ_MODULU_SVG")) {
        // This very test again, run from a copy of the program in an empty folder.
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString kopia = tmp.filePath(QStringLiteral("bez_modulu"));
        ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), kopia));
        QFile::setPermissions(kopia, QFile::ReadOwner | QFile::ExeOwner);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OKREVIA_TEST_BEZ_MODULU_SVG"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(kopia, {QStringLiteral("--gtest_filter=ModulSvg.BezModuluNicNieRysujeAPowodNazywaModul")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString wyjscie = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << wyjscie.toStdString();
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << wyjscie.toStdString();
        return;
    }
    qor::test::ZapewnijAplikacjeGui();
    bool malowal = false;
    QByteArray dokument("poprzedni");
    QString blad;
    EXPECT_FALSE(qor::RysujSvg(OpisRysunku{QSize(10, 10), QRect(0, 0, 10, 10), 96, {}, {}}, [&](QPainter&) { malowal = true; },
                               &dokument, &blad));
    EXPECT_FALSE(malowal);
    EXPECT_EQ(dokument, QByteArray("poprzedni")) << "the caller's document is left alone";
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Brak modułu SVG libokrevia_svg.so ("))) << blad.toStdString();
    // The loader's reason, about the folder it looked in first.
    EXPECT_TRUE(blad.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/libokrevia_svg.so"))) << blad.toStdString();
}

} // namespace

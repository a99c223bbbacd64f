// qor drukuj, qor drukarki, qor arkusz: the print engine from the command line, checked on the PDF
// with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

namespace {

class QorDruk : public qor::test::SrodowiskoTestowe {
protected:
    QString tekstPdf(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
};

TEST_F(QorDruk, DrukujPlikWCp1250IUtf8)
{
    if (!qor::test::JestQor()) GTEST_SKIP() << "qor not built";
    QFile f(sciezka(QStringLiteral("list.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<titlefont>Zawiadomienie\n<textfont>Zażółć gęślą jaźń.\n<newpage>\nDruga strona\n");
    f.close();
    const QString pdf = sciezka(QStringLiteral("list.pdf"));
    const auto w = qor::test::UruchomQor({QStringLiteral("drukuj"), f.fileName(), QStringLiteral("--pdf"), pdf, QStringLiteral("--tytul"),
                                          QStringLiteral("Próba")});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("stron: 2"));
    const QString t = tekstPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Zażółć gęślą jaźń."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Druga strona")));

    // The same text in Windows-1250.
    QFile g(sciezka(QStringLiteral("cp1250.txt")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1.\r\n");
    g.close();
    ASSERT_EQ(qor::test::UruchomQor({QStringLiteral("drukuj"), g.fileName(), QStringLiteral("--pdf"), pdf}).kod, 0);
    EXPECT_TRUE(tekstPdf(pdf).contains(QStringLiteral("Zażółć gęślą jaźń.")));
}

TEST_F(QorDruk, BledyArgumentowIPliku)
{
    if (!qor::test::JestQor()) GTEST_SKIP() << "qor not built";
    EXPECT_EQ(qor::test::UruchomQor({QStringLiteral("drukuj"), sciezka(QStringLiteral("x.txt"))}).kod, 2);
    const auto brak = qor::test::UruchomQor({QStringLiteral("drukuj"), sciezka(QStringLiteral("brak.txt")), QStringLiteral("--pdf"),
                                             sciezka(QStringLiteral("x.pdf"))});
    EXPECT_EQ(brak.kod, 3);
    EXPECT_TRUE(brak.bledy.contains(QStringLiteral("nie można odczytać pliku")));
    // An output folder that does not exist: a Polish message with the path, no file.
    QFile f(sciezka(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\n");
    f.close();
    const auto zly = qor::test::UruchomQor({QStringLiteral("drukuj"), f.fileName(), QStringLiteral("--pdf"),
                                            sciezka(QStringLiteral("nie/ma/x.pdf"))});
    EXPECT_EQ(zly.kod, 3);
    EXPECT_TRUE(zly.bledy.contains(QStringLiteral("Nie udało się zapisać wydruku do pliku."))) << zly.bledy.toStdString();
    EXPECT_FALSE(QFile::exists(sciezka(QStringLiteral("nie/ma/x.pdf"))));
}

TEST_F(QorDruk, DrukarkiIArkusz)
{
    if (!qor::test::JestQor()) GTEST_SKIP() << "qor not built";
    const auto d = qor::test::UruchomQor({QStringLiteral("drukarki")});
    ASSERT_EQ(d.kod, 0) << d.bledy.toStdString();
    EXPECT_TRUE(d.wyjscie.contains(QStringLiteral("PDF\tmoże drukować w kolorze,  papier 210x297 mm"))) << d.wyjscie.toStdString();
    const QString pdf = sciezka(QStringLiteral("arkusz.pdf"));
    ASSERT_EQ(qor::test::UruchomQor({QStringLiteral("arkusz"), QStringLiteral("--pdf"), pdf}).kod, 0);
    EXPECT_TRUE(tekstPdf(pdf).contains(QStringLiteral("magenta")));
}

// --podglad: the preview's pages as PNG files named in page order, as many as the PDF has, each
// the A4 sheet at 96 dpi with the page's text on it; the folder is made when missing.
TEST_F(QorDruk, PodgladJakoPlikiPng)
{
    if (!qor::test::JestQor()) GTEST_SKIP() << "qor not built";
    QFile f(sciezka(QStringLiteral("dlugi.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 130; ++i) f.write(QStringLiteral("Wiersz numer %1 <b>pogrubiony</b>\n").arg(i).toUtf8());
    f.close();
    const QString pdf = sciezka(QStringLiteral("dlugi.pdf")), folder = sciezka(QStringLiteral("podglad/stron"));
    const auto w = qor::test::UruchomQor({QStringLiteral("drukuj"), f.fileName(), QStringLiteral("--pdf"), pdf, QStringLiteral("--podglad"),
                                          folder});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const int stron =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    ASSERT_GE(stron, 3);
    const QStringList pliki = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList oczekiwane;
    for (int i = 1; i <= stron; ++i) oczekiwane << QStringLiteral("strona-%1.png").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(pliki, oczekiwane);
    EXPECT_TRUE(w.wyjscie.contains(QStringLiteral("stron podglądu: %1").arg(stron))) << w.wyjscie.toStdString();
    for (const QString& p : pliki) {
        QImage obraz(QDir(folder).filePath(p));
        ASSERT_EQ(obraz.size(), QSize(794, 1123)) << p.toStdString();
        int ciemne = 0;
        for (int y = 0; y < obraz.height(); y += 2)
            for (int x = 0; x < obraz.width(); x += 2)
                if (qGray(obraz.pixel(x, y)) < 100) ++ciemne;
        EXPECT_GT(ciemne, 100) << p.toStdString() << " shows text";
    }
    // Only the preview, no PDF; a --podglad without its folder is a usage error.
    const QString tylko = sciezka(QStringLiteral("tylko"));
    const auto t = qor::test::UruchomQor({QStringLiteral("drukuj"), f.fileName(), QStringLiteral("--podglad"), tylko});
    ASSERT_EQ(t.kod, 0) << t.bledy.toStdString();
    EXPECT_EQ(QDir(tylko).entryList(QDir::Files).size(), stron);
    EXPECT_EQ(qor::test::UruchomQor({QStringLiteral("drukuj"), f.fileName(), QStringLiteral("--podglad")}).kod, 2);
}

} // namespace
